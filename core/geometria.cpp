// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "geometria.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::Geometria {

namespace {

// Zero along an axis on which the point lies within the frame.
double distancia(Ponto p, const Retangulo& r) {
    const double dx = std::max({r.minX() - p.x, p.x - r.maxX(), 0.0});
    const double dy = std::max({r.minY() - p.y, p.y - r.maxY(), 0.0});
    return std::hypot(dx, dy);
}

}  // namespace

std::optional<std::size_t> tela(Ponto contendo, std::span<const Retangulo> em) {
    if (em.empty()) return std::nullopt;
    for (std::size_t i = 0; i < em.size(); ++i) {
        if (em[i].contemMeioAberto(contendo)) return i;
    }
    // The platform reports cursors just off every screen (between displays of different
    // heights, or kept from a display since removed); they still belong somewhere.
    std::size_t melhor = 0;
    double menor = distancia(contendo, em[0]);
    for (std::size_t i = 1; i < em.size(); ++i) {
        const double d = distancia(contendo, em[i]);
        if (d < menor) {
            melhor = i;
            menor = d;
        }
    }
    return melhor;
}

}  // namespace tarvelo::Geometria
