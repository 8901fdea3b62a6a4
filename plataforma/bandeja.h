// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QWindow>

#include <optional>

namespace tarvelo {

// The desktop's system tray as far as it shows what its panel looks like, so that our icon
// can be drawn to read on it. Answers are read when asked; nothing is watched.
class Bandeja {
public:
    virtual ~Bandeja() = default;
    // The colour the tray asks its icons to be drawn in (the foreground colour an XEmbed tray
    // publishes); none when it publishes none, or no such tray runs.
    virtual std::optional<QColor> corDosIcones() = 0;
    // What the screen shows where the icon window `janela` sits, once a tray has taken it
    // in; none before that, or when it cannot be read.
    virtual std::optional<QImage> fundoDoIcone(WId janela) = 0;
};

}  // namespace tarvelo
