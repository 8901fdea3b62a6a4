// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Dates as ISO-8601 text, the form the preferences file keeps them in.

#include "instante.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarvelo {

// UTC, "2026-12-16T09:55:04Z", with the fewest fractional digits (at most nine) that read back as the
// same instant. Instants outside the years 0000 to 9999 are clamped to them; not a number gives the epoch.
std::string paraIso8601(Instante instante);

// Reads "YYYY-MM-DDTHH:MM:SS", optional fractional seconds, then "Z" or a "±HH:MM" offset.
// Anything else, including a day that does not exist, gives none.
std::optional<Instante> deIso8601(std::string_view texto);

}  // namespace tarvelo
