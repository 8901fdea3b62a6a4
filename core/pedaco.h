// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "instante.h"

#include <cstdint>
#include <string>

namespace tarvelo {

// One chunk of the keystroke balloon: a shortcut with its repeat count, or a run of typed text.
struct Pedaco {
    std::string texto;
    std::int64_t vezes = 1;  // stays 1 for text
    Instante ate;            // when the chunk disappears
    bool ehTexto = false;
    bool cortado = false;    // text was dropped at the front; stays so for the chunk's life

    friend bool operator==(const Pedaco&, const Pedaco&) = default;

    std::string rotulo() const {
        std::string r = cortado ? "…" + texto : texto;
        if (vezes >= 2) r += " ×" + std::to_string(vezes);
        return r;
    }
};

}  // namespace tarvelo
