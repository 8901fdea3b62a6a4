// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/armazem.h"

#include <string>
#include <string_view>

namespace tarvelo {

// The first placement of a status item: next to the clock on the very first run, and
// never again, so a place the user later drags it to survives. For status areas that keep
// item positions by name; the Linux trays (XEmbed, StatusNotifierItem) keep none, so the
// application does not call it there.
namespace PosicaoNaBarra {

// The preferred-position value that puts an item at the clock's end of the bar.
inline constexpr double pertoDoRelogio = 1.0;

// Where the remembered position of the item with this autosave name is kept.
std::string chave(std::string_view item);

// Writes the position once, before the item exists, and marks the store under `marca`.
void preparar(std::string_view item, std::string_view marca, Armazem& defaults);

}  // namespace PosicaoNaBarra

}  // namespace tarvelo
