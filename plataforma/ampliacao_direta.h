// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QImage;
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
    // Lets go of the picture on the server.
    virtual void soltar() = 0;
};

}  // namespace tarvelo
