// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/pacote.h"

#include <QColor>
#include <QIcon>
#include <QString>

#include <optional>

namespace tarvelo {

// The tray mark: full strength while the highlight is on, dimmed while it is off, so the
// state shows at a glance; the description says the same in words. While the timer runs,
// a ring around the mark shows it: not every tray can show a text beside an icon, but
// every tray shows the icon.
namespace IconeBarra {

// The timer's ring, read like a clock hand sweeping clockwise from the top: a count-up
// fills the turn behind the hand, a count-down shows what is left ahead of it. The part
// not drawn shows as a dim groove.
struct Anel {
    // Of the whole turn, 0 to 1.
    double fracao = 0;
    // The drawn part ends at the top instead of starting there.
    bool restante = false;
    QColor cor;
    friend bool operator==(const Anel&, const Anel&) = default;
};

// The ring's colour when the timer has no colour of its own: the mark's white.
QColor corComum();

struct Imagem {
    // Drawn from the vector artwork at whatever size the tray asks for.
    QIcon icone;
    double opacidade = 1;
    QString descricao;
};

Imagem imagem(bool ligado, const Pacote& pacote, const std::optional<Anel>& anel = std::nullopt);
// The description alone.
QString descricao(bool ligado, const Pacote& pacote);

}  // namespace IconeBarra

}  // namespace tarvelo
