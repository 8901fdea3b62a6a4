// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plataforma/ampliacao_direta.h"

#include <xcb/render.h>
#include <xcb/xcb.h>

#include <memory>

namespace tarvelo::x11 {

class ConexaoX11;

// The picture in a pixmap of the window's depth, shown through RENDER with a scaling
// transform and the nearest filter, from a private connection that never wakes the main loop:
// its errors (the window gone) are read, without waiting, at the next request.
class AmpliacaoDiretaX11 final : public AmpliacaoDireta {
public:
    AmpliacaoDiretaX11();
    ~AmpliacaoDiretaX11() override;

    bool carregar(QWidget& janela, const QImage& imagem) override;
    bool mostrar(QWidget& janela, const QRectF& fonte) override;
    void soltar() override;

private:
    bool conectar();
    // Takes the server's errors: any of them means the window's picture is no longer good.
    void escoar();
    // The RENDER format of a visual, or none.
    xcb_render_pictformat_t formatoDe(xcb_visualid_t visual);

    std::unique_ptr<ConexaoX11> conexao_;
    bool indisponivel_ = false;
    xcb_window_t janela_ = XCB_NONE;
    xcb_pixmap_t pixmap_ = XCB_NONE;
    xcb_render_picture_t origem_ = XCB_NONE;
    xcb_render_picture_t destino_ = XCB_NONE;
};

}  // namespace tarvelo::x11
