// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ponto.h"

namespace tarvelo {

// Where the keystroke balloon sits, as fractions of a screen's visible area:
// `fx` places its horizontal centre, `fy` its bottom edge (y up).
struct PosicaoBalao {
    double fx = 0.5;
    double fy = 0.1;

    friend bool operator==(const PosicaoBalao&, const PosicaoBalao&) = default;

    // The balloon frame of this size for this position inside `area`.
    Retangulo quadro(Dimensao tamanho, Retangulo area) const;
    // The position a balloon frame has inside `area`.
    static PosicaoBalao de(Retangulo quadro, Retangulo area);
    // The frame moved as little as it takes to lie wholly inside `area`; one larger than the
    // area lies flush with its left (bottom) edge.
    static Retangulo dentro(Retangulo quadro, Retangulo area);
};

}  // namespace tarvelo
