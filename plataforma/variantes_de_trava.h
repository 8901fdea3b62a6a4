// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace tarvelo {

// X counts NumLock and CapsLock as modifiers: a combination taken without them does not
// fire while either is on. So each combination is taken four times, once per variant.
namespace VariantesDeTrava {

// Bits of a variant.
inline constexpr std::uint8_t numLock = 1;
inline constexpr std::uint8_t capsLock = 2;
// The order in which the variants are taken: none, NumLock, CapsLock, both.
inline constexpr std::array<std::uint8_t, 4> todas{0, numLock, capsLock, numLock | capsLock};

// Takes every variant in order through `tomar` (0, or a failure status). At the first
// failure, gives back through `soltar` the variants already taken, newest first, and
// answers that failure: a combination is held whole or not at all.
int tomarTodas(const std::function<int(std::uint8_t variante)>& tomar,
               const std::function<void(std::uint8_t variante)>& soltar);

}  // namespace VariantesDeTrava

}  // namespace tarvelo
