// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "enums.h"
#include "ponto.h"

#include <cstddef>
#include <optional>
#include <span>

namespace tarvelo {

// The shape of the cursor highlight and the lookup of the screen under a point.
namespace Geometria {

// Radius of ring and disc; the spotlight's clear hole is three times as wide.
constexpr double raio(Estilo estilo, Tamanho tamanho) {
    double base = 0;
    switch (tamanho) {
    case Tamanho::pequeno: base = 22; break;
    case Tamanho::medio: base = 32; break;
    case Tamanho::grande: base = 46; break;
    }
    return estilo == Estilo::holofote ? base * 3 : base;
}

// Line width of the ring and of the click ripple.
constexpr double traco(Tamanho tamanho) {
    switch (tamanho) {
    case Tamanho::pequeno: return 3;
    case Tamanho::medio: return 4;
    case Tamanho::grande: return 5;
    }
    return 4;
}

// Alpha of the black around the spotlight.
inline constexpr double escurecimentoHolofote = 0.55;
inline constexpr double opacidadeDisco = 0.35;

// Index of the screen frame holding `contendo`. Frames are half-open, so a point on a
// shared edge belongs to the screen that starts there. A point off every screen lands
// on the nearest one (the earlier on a tie); only an empty list gives no index.
std::optional<std::size_t> tela(Ponto contendo, std::span<const Retangulo> em);

// The point relative to the frame's lower-left corner.
constexpr Ponto local(Ponto ponto, Retangulo quadro) {
    return {ponto.x - quadro.minX(), ponto.y - quadro.minY()};
}

}  // namespace Geometria

}  // namespace tarvelo
