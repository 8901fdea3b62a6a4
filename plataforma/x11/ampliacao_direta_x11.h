// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plataforma/ampliacao_direta.h"
#include "plataforma/x11/conexao_x11.h"

#include <QElapsedTimer>
#include <QRect>
#include <QTimer>

#include <xcb/damage.h>
#include <xcb/render.h>
#include <xcb/xfixes.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tarvelo::x11 {

// The picture in a pixmap of the window's depth, shown through RENDER with a scaling
// transform and the nearest filter, from a private connection that wakes the main loop only
// while following: its errors (the window gone) are read, without waiting, at the next request.
// Following, the windows under the zoom's are redirected (automatically: the server keeps
// drawing them on the screen itself) and each carries a Damage object; at most once a frame,
// the part that changed is drawn again from their pixmaps, bottom to top, over what the
// screen shows where no window is; and only the window pixels that show that part are
// composed again. When one opaque window, with none above it, holds all that changed (a
// video under the zoom), those pixels are scaled straight from its pixmap, and the picture
// is drawn there only when it is read next.
class AmpliacaoDiretaX11 final : public AmpliacaoDireta {
public:
    AmpliacaoDiretaX11();
    ~AmpliacaoDiretaX11() override;

    bool carregar(QWidget& janela, const QImage& imagem) override;
    bool mostrar(QWidget& janela, const QRectF& fonte) override;
    bool mostrarParte(QWidget& janela, const QRectF& fonte, const QRect& parte) override;
    void soltar() override;
    bool acompanhar(QWidget& janela, std::function<void(const QRect&)> mudou) override;
    void parar() override;
    bool acompanhando() const override { return acompanhando_; }
    QImage ler() override;
    // The watch's clock: runs only between a change and its redraw.
    const QTimer& proximoQuadro() const { return proximo_; }

    // The shortest time between two redraws while following, in milliseconds.
    static constexpr int intervaloDoQuadro = 16;

private:
    // A window under the zoom, watched for changes while following.
    struct Vigiada {
        xcb_window_t janela;
        xcb_damage_damage_t dano;
        // Its outer corner (border included) in the picture's pixels, and its outer size.
        std::int16_t x, y;
        std::uint16_t largura, altura;
        std::uint16_t borda;
        xcb_render_pictformat_t formato;
        bool comAlfa;
    };
    // Watches every window shown under ours on its screen, bottom to top, in place of those before.
    void vigiar();
    // Finds what shows where no window is, for the redraws to draw first.
    void escolherFundo();
    void esquecer();
    void agendar();
    // Draws the watched windows into the picture, in stacking order.
    void redesenhar();
    // Draws every watched window, bottom to top, into the picture where its clip lets it.
    void comporJanelas();
    // The window that alone shows `caixa` of the picture and may be scaled from straight, or none.
    const Vigiada* sozinhaEm(const QRect& caixa) const;
    // Draws into the picture what was shown straight from a window and not drawn there yet.
    void atualizarPendente();
    // Frees what the last frame shown straight named on the server.
    void soltarRestos();
    // Shows `fonte` over the window, or only over its part that shows `parte` of the picture.
    bool compor(QWidget& janela, const QRectF& fonte, const QRect* parte);
    bool conectar();
    // Takes what the server sent: an error about the picture means it is no longer good; while
    // following, the changes under the window.
    void escoar();
    // Whether an error is about what this picture is made of (not a watched window gone).
    bool ehNosso(const xcb_generic_error_t& erro) const;
    // The RENDER format of a visual, or none.
    xcb_render_pictformat_t formatoDe(xcb_visualid_t visual);

    std::unique_ptr<ConexaoX11> conexao_;
    bool indisponivel_ = false;
    xcb_window_t janela_ = XCB_NONE;
    xcb_pixmap_t pixmap_ = XCB_NONE;
    xcb_render_picture_t origem_ = XCB_NONE;
    xcb_render_picture_t destino_ = XCB_NONE;

    bool acompanhando_ = false;
    bool arvoreMudou_ = false;
    std::uint8_t eventoDeDano_ = 0;
    // The picture's own, untransformed, to draw the windows into.
    xcb_render_picture_t tela_ = XCB_NONE;
    // What the screen shows where no window is: without a compositor, a window of ours
    // under all the others holding the root window's background; with one, the wallpaper
    // named on the root window, if any.
    xcb_window_t fundo_ = XCB_NONE;
    xcb_render_picture_t papelDeParede_ = XCB_NONE;
    // Where the picture's top-left pixel is on the root window.
    std::int16_t x_ = 0, y_ = 0;
    std::vector<Vigiada> vigiadas_;
    // What changed since the last redraw, in the picture's pixels, and one window's part of
    // it; the whole picture is redrawn after the windows themselves changed.
    xcb_xfixes_region_t sujo_ = XCB_NONE;
    xcb_xfixes_region_t parte_ = XCB_NONE;
    bool tudo_ = true;
    // The box around it, as the damage reports told it: what is shown again, without asking
    // the server for the region.
    QRect caixa_;
    // The part of the picture shown straight from a window but not drawn into it yet.
    QRect pendente_;
    // While a frame shown straight is handed over: that window's picture, and where it lies
    // in the picture (where it alone shows).
    xcb_render_picture_t atalho_ = XCB_NONE;
    QRect atalhoEm_;
    // The pixmap and picture of the last one, freed with the next requests.
    std::pair<xcb_pixmap_t, xcb_render_picture_t> restos_{XCB_NONE, XCB_NONE};
    std::function<void(const QRect&)> mudou_;
    QTimer proximo_;
    QElapsedTimer desdeOQuadro_;
    xcb_render_pictformat_t formato_ = XCB_NONE;
    std::uint16_t largura_ = 0, altura_ = 0;
    Resposta<xcb_render_query_pict_formats_reply_t> formatos_;
};

}  // namespace tarvelo::x11
