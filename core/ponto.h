// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>

namespace tarvelo {

// Global points: origin at the bottom-left of the primary screen, y grows upward.
struct Ponto {
    double x = 0;
    double y = 0;
    friend bool operator==(const Ponto&, const Ponto&) = default;
};

struct Dimensao {
    double largura = 0;
    double altura = 0;
    friend bool operator==(const Dimensao&, const Dimensao&) = default;
};

// A rectangle in the y-up space: (x, y) is its lower-left corner.
struct Retangulo {
    double x = 0;
    double y = 0;
    double largura = 0;
    double altura = 0;

    friend bool operator==(const Retangulo&, const Retangulo&) = default;

    constexpr double minX() const { return x; }
    constexpr double minY() const { return y; }
    constexpr double maxX() const { return x + largura; }
    constexpr double maxY() const { return y + altura; }
    constexpr double midX() const { return x + largura / 2; }
    constexpr double midY() const { return y + altura / 2; }
    constexpr Ponto origem() const { return {x, y}; }
    constexpr Dimensao dimensao() const { return {largura, altura}; }

    // Half-open: a point on the right or top edge lies outside.
    constexpr bool contemMeioAberto(Ponto p) const {
        return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY();
    }
    // Closed, as the platform's rectangle containment for grown boxes.
    constexpr bool contem(Ponto p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    // Grown by d on every side (a negative d shrinks it).
    constexpr Retangulo crescido(double d) const {
        return {x - d, y - d, largura + 2 * d, altura + 2 * d};
    }
    constexpr bool vazio() const { return largura <= 0 || altura <= 0; }
};

}  // namespace tarvelo
