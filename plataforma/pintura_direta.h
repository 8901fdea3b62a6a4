// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QPainter;
class QRect;
class QWidget;

namespace tarvelo {

// Part of a window painted and put on the screen without Qt's backing store. Before Qt paints
// over the shared image it last handed the display server, it waits for the server to be done
// with it: a round trip, and a wake-up of two threads, at every paint of a window repainted many
// times a second. Here the server reads one image while the next is painted in another, and
// nothing is waited for.
//
// Qt's own copy of the window is not updated: a window painted this way must be repainted
// Qt's way whenever Qt shows that copy again (when the window is exposed).
class PinturaDireta {
public:
    virtual ~PinturaDireta() = default;
    // Paints `area` (the window's logical pixels) with `desenhar`, handed a painter in the
    // window's coordinates over a transparent picture of the area, and puts it on the window.
    // False, with nothing painted, when it cannot (no native window, a server without shared
    // images, the images still in use): the caller then paints Qt's way.
    virtual bool pintar(QWidget& janela, const QRect& area, const std::function<void(QPainter&)>& desenhar) = 0;
};

}  // namespace tarvelo
