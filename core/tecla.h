// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "modificadores.h"

#include <cstdint>
#include <string>
#include <utility>

namespace tarvelo {

// One key press as the keyboard listener reports it. Texts are UTF-8.
struct Tecla {
    std::uint16_t codigo = 0;            // macOS virtual key code; the listener maps its own keys to these
    Modificadores modificadores;
    std::string base;                    // the key's character without modifiers; empty when the layout has none
    std::string digitado;                // what the press typed, modifiers applied
    bool repeticao = false;              // carried along, but a repeat reads like a fresh press

    friend bool operator==(const Tecla&, const Tecla&) = default;
};

// What a key press shows in the balloon: a shortcut or special-key label, typed text, or nothing.
struct Leitura {
    enum class Caso { nada, atalho, texto };

    Caso caso = Caso::nada;
    std::string valor;  // empty for `nada`

    static Leitura nada() { return {}; }
    static Leitura atalho(std::string s) { return {Caso::atalho, std::move(s)}; }
    static Leitura texto(std::string s) { return {Caso::texto, std::move(s)}; }

    friend bool operator==(const Leitura&, const Leitura&) = default;
};

}  // namespace tarvelo
