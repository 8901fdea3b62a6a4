// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPoint>

#include <string_view>

namespace tarvelo {

// A desktop that shows the keystroke balloon itself, above every window and never in the
// way of the pointer (GNOME Shell, through our extension): there an X window of ours under
// the pointer takes now and then the enters and clicks meant for the native window below,
// even with an empty input region. We still paint the balloon; the desktop only shows the
// picture. Points are Qt global points, as the X windows use.
class BalaoNoDesktop {
public:
    virtual ~BalaoNoDesktop() = default;
    // Who shows it, as `tarvelo --estado` names it.
    virtual std::string_view nome() const = 0;
    // Shows `imagem` (premultiplied ARGB) with its top-left corner at `lugar`, at
    // `opacidade`, or replaces what shows.
    virtual void mostrar(const QImage& imagem, QPoint lugar, double opacidade) = 0;
    // What shows, at another opacity (a fade).
    virtual void definirOpacidade(double opacidade) = 0;
    // Safe when nothing shows.
    virtual void esconder() = 0;
};

}  // namespace tarvelo
