// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QImage;
class QRect;
class QRectF;
class QWidget;

namespace tarvelo {

// A still picture kept by the display server and shown magnified on a window there: once the
// picture is up, a pan or a step of the factor is one request of ours, and the scaling is the
// server's, instead of a whole screen scaled and sent at every frame.
//
// As with direct paints, Qt's own copy of the window is not updated: the window must be
// repainted Qt's way whenever Qt shows that copy again (when the window is exposed).
class AmpliacaoDireta {
public:
    virtual ~AmpliacaoDireta() = default;
    // Hands `imagem` (device pixels) to the server for `janela`, in place of any picture it held.
    // False when it cannot (no native window, a server without RENDER, pixels of another
    // kind): the window is then painted Qt's way.
    virtual bool carregar(QWidget& janela, const QImage& imagem) = 0;
    // Shows the part `fonte` of the picture (in its pixels) over the whole window, pixels kept
    // square and sharp. False, with nothing shown, when the picture is not that window's or
    // the server refused it since: the caller then paints Qt's way.
    virtual bool mostrar(QWidget& janela, const QRectF& fonte) = 0;
    // The same, but only the part of the window that shows `parte` of the picture (in its
    // pixels) is drawn again: the rest must show `fonte` already. A change in a corner costs
    // that corner, not the screen.
    virtual bool mostrarParte(QWidget& janela, const QRectF& fonte, const QRect& parte) = 0;
    // Lets go of the picture on the server; stops following.
    virtual void soltar() = 0;

    // Live: from now on the picture follows what the windows under `janela` show, redrawn on
    // the server whenever one of them changes, at most once per display frame; `mudou` comes on
    // the main thread after each redraw with the part of the picture redrawn (its pixels), for
    // the caller to show again. Nothing runs while nothing under the window changes. False when the server cannot (no
    // Composite or Damage, no picture of that window): the picture stays still.
    virtual bool acompanhar(QWidget& janela, std::function<void(const QRect&)> mudou) = 0;
    // Still again: the picture keeps what it showed last.
    virtual void parar() = 0;
    // Whether it follows now.
    virtual bool acompanhando() const = 0;
    // The picture as the server holds it now (what following made of it), in the pixels it
    // was handed in; null when there is none.
    virtual QImage ler() = 0;
};

}  // namespace tarvelo
