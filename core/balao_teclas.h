// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "enums.h"
#include "instante.h"
#include "pacote.h"
#include "pedaco.h"
#include "tecla.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tarvelo {

// What the keystroke balloon shows: the last few readings, with repeated shortcuts counted
// and consecutive typed text run together, each chunk expiring a while after its last change.
class BalaoTeclas {
public:
    static constexpr double naTela = 1.5;           // seconds a chunk stays after its last change
    static constexpr std::size_t maxPedacos = 3;
    static constexpr std::size_t maxCaracteres = 30;  // user-perceived characters in one text chunk

    friend bool operator==(const BalaoTeclas&, const BalaoTeclas&) = default;

    // Oldest first.
    const std::vector<Pedaco>& pedacos() const { return pedacos_; }
    std::vector<std::string> rotulos() const;
    bool vazio() const { return pedacos_.empty(); }

    // Reads the key press and folds it in; false when it shows nothing (and nothing changed).
    bool tecla(const Tecla& tecla, Modo modo, Instante agora, const Pacote& pacote);
    // Drops the chunks whose time is up (at or before `agora`); true when any went.
    bool tique(Instante agora);
    void limpar() { pedacos_.clear(); }

private:
    std::vector<Pedaco> pedacos_;
};

}  // namespace tarvelo
