// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/pacote.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QString>

#include <optional>

namespace tarvelo {

// The tray mark: full strength while the highlight is on, dimmed while it is off, so the
// state shows at a glance; the description says the same in words. While the timer runs,
// a ring around the mark shows it: not every tray can show a text beside an icon, but
// every tray shows the icon.
namespace IconeBarra {

// The panel the icon sits on, as far as the tray lets us know.
enum class Fundo {
    // Not known (a StatusNotifierItem host, or not yet measured): a light mark with a dark
    // outline that stays at full strength while the mark is dimmed, which reads on both.
    desconhecido,
    // A dark panel: the same light mark.
    escuro,
    // A light panel: a dark mark.
    claro,
};
// Its name in the report: "desconhecido", "escuro", "claro".
QString nome(Fundo fundo);
// A panel whose tray asks for icons of this colour: dark icons mean a light panel.
Fundo pelaCorDosIcones(const QColor& cor);
// A panel judged by the pixels around the icon: the corners of its square, which the mark
// and its ring always leave clear. None for an empty image.
std::optional<Fundo> pelaImagem(const QImage& emVolta);

// The timer's ring, read like a clock hand sweeping clockwise from the top: a count-up
// fills the turn behind the hand, a count-down shows what is left ahead of it. The part
// not drawn shows as a dim groove, and the track has an opaque dark edge either side, so
// that the phase colours stand out on light and dark panels alike.
struct Anel {
    // Of the whole turn, 0 to 1.
    double fracao = 0;
    // The drawn part ends at the top instead of starting there.
    bool restante = false;
    // None: the mark's own colour (white, or near-black on a light panel).
    std::optional<QColor> cor;
    friend bool operator==(const Anel&, const Anel&) = default;
};

// The mark's colour, which a ring without a colour of its own takes.
QColor corDaMarca(Fundo fundo);

struct Imagem {
    // Drawn from the vector artwork at whatever size the tray asks for.
    QIcon icone;
    double opacidade = 1;
    QString descricao;
};

Imagem imagem(bool ligado, const Pacote& pacote, const std::optional<Anel>& anel = std::nullopt,
              Fundo fundo = Fundo::desconhecido);
// The description alone.
QString descricao(bool ligado, const Pacote& pacote);

}  // namespace IconeBarra

}  // namespace tarvelo
