// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

namespace tarvelo::x11 {

// The key code a Tecla carries for the key at this physical place, from its Linux input
// (evdev) code, which is the X keycode minus 8. None for keys that have no counterpart
// (Print Screen, Scroll Lock, Pause, media and vendor keys): they show by their layout
// character only.
std::optional<std::uint16_t> codigoDaTecla(std::uint32_t evdev);

}  // namespace tarvelo::x11
