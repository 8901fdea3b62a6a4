// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a helper of ours inside the desktop (a KWin script, a GNOME Shell extension) tells us
// over the session bus: one short line of text per message, so that every desktop's helper
// speaks the same words and only this reads them.
//
//   "mexeu X Y"               the pointer is at (X, Y)
//   "clicou X Y esquerdo"     a button went down there ("esquerdo" or "direito")
//
// Positions are the compositor's global logical points (origin at the top-left, y down),
// integers or decimals. Anything else, extra words or values out of range included, is no
// message.

#include "core/enums.h"

#include <optional>
#include <string_view>
#include <variant>

namespace tarvelo {

struct PonteiroMexeu {
    double x = 0;
    double y = 0;
    friend bool operator==(const PonteiroMexeu&, const PonteiroMexeu&) = default;
};

struct PonteiroClicou {
    double x = 0;
    double y = 0;
    Botao botao = Botao::esquerdo;
    friend bool operator==(const PonteiroClicou&, const PonteiroClicou&) = default;
};

using MensagemDaSessao = std::variant<PonteiroMexeu, PonteiroClicou>;

// Longer lines are refused unread: no message of ours comes near it.
inline constexpr std::size_t maximoDaMensagem = 96;
// Coordinates beyond this are no desktop's.
inline constexpr double maximoDaCoordenada = 1'000'000;

std::optional<MensagemDaSessao> lerMensagemDaSessao(std::string_view texto);

}  // namespace tarvelo
