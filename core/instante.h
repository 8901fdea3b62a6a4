// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <compare>

namespace tarvelo {

// A point in time as seconds since the Unix epoch. The core never reads a clock:
// every instant comes in as an argument named `agora`.
struct Instante {
    double segundos = 0;

    friend bool operator==(const Instante&, const Instante&) = default;
    friend auto operator<=>(const Instante&, const Instante&) = default;

    constexpr Instante operator+(double s) const { return {segundos + s}; }
    constexpr Instante operator-(double s) const { return {segundos - s}; }
    // Elapsed seconds between two instants (negative when the clock went back).
    constexpr double operator-(Instante outro) const { return segundos - outro.segundos; }
};

}  // namespace tarvelo
