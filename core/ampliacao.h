// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "instante.h"
#include "ponto.h"

#include <array>

namespace tarvelo {

// The arithmetic of the zoom: its factors, the eased change from one factor to the next and
// the part of the screen a factor and a pointer show.
namespace Ampliacao {

inline constexpr double fatorMinimo = 1.25;
inline constexpr double fatorInicial = 2;
inline constexpr double fatorMaximo = 8;
// Each wheel notch or +/- goes one step: roughly the same ratio apart, so every step
// looks alike however deep the zoom already is.
inline constexpr std::array<double, 9> passos{1.25, 1.5, 2, 2.5, 3, 4, 5, 6, 8};
// How long one change of factor is eased over, in seconds.
inline constexpr double duracaoDaTransicao = 0.15;

// A stored factor that is not a number or lies outside the range gives the initial one.
double fatorValido(double guardado);

// `n` steps up (n > 0) or down from `atual`; a factor between two steps counts as the
// step below it going up and the step above it going down. Stops at the ends.
double passar(double atual, int n);

// One eased change of factor, started at `inicio`.
struct Transicao {
    double de = fatorInicial;
    double para = fatorInicial;
    Instante inicio;

    friend bool operator==(const Transicao&, const Transicao&) = default;

    // Ease-out, evenly in the logarithm of the factor: the picture grows at the same
    // apparent speed whether it goes from 2x to 2.5x or from 6x to 8x. Before the start
    // it is `de`, after the end exactly `para`.
    double fator(Instante agora) const;
    bool terminou(Instante agora) const;
};

// The part of `tela` shown over the whole screen at `fator` with the pointer at `ponteiro`,
// as a magnifier does it: the point under the pointer is the very point of the screen that
// lies there, so moving the pointer across the screen pans from edge to edge and reaches
// each edge exactly, never beyond. A pointer off the screen counts as on its nearest edge;
// a factor below 1 counts as 1. The mapping is the same whether y grows up or down, so
// any frame whose axes are the screen's will do.
Retangulo regiao(Ponto ponteiro, double fator, Retangulo tela);

// Where a point of the screen shows on the zoomed picture of `regiao` over `tela`.
Ponto naTela(Ponto ponto, Retangulo regiao, Retangulo tela);

}  // namespace Ampliacao

}  // namespace tarvelo
