// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ampliacao.h"
#include "armazem.h"
#include "enums.h"
#include "posicao_balao.h"

#include <cstdint>

namespace tarvelo {

// Every user choice. The delegate holds the only live copy and saves it after each change.
struct Preferencias {
    Estilo estilo = Estilo::anel;
    Tamanho tamanho = Tamanho::medio;
    CorClaranto cor = CorClaranto::amarelo;
    bool mostrarCliques = true;
    bool sumirParado = false;
    Ferramenta ferramenta = Ferramenta::caneta;
    CorClaranto corDesenho = CorClaranto::vermelho;
    bool apagarSozinho = true;
    std::int64_t minutosCronometro = 10;
    bool cronometroNaTela = true;
    Modo modoTeclas = Modo::atalhos;
    PosicaoBalao posicaoTeclas{};
    // The zoom factor last used.
    double fatorAmpliacao = Ampliacao::fatorInicial;
    // Whether the zoomed picture follows the screen from the moment the zoom opens.
    bool ampliacaoAoVivo = false;

    friend bool operator==(const Preferencias&, const Preferencias&) = default;

    // Never fails: a missing or unreadable key gives its default.
    static Preferencias load(const Armazem& defaults);
    // Writes every key as it is; the load rules correct odd values at the next start.
    void save(Armazem& defaults) const;
};

}  // namespace tarvelo
