// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/x11/ampliacao_direta_x11.h"

#include "plataforma/x11/conexao_x11.h"
#include "prefs/diario.h"

#include <QImage>
#include <QRectF>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace tarvelo::x11 {

namespace {

xcb_render_fixed_t fixo(double v) { return static_cast<xcb_render_fixed_t>(std::lround(v * 65536)); }

}  // namespace

AmpliacaoDiretaX11::AmpliacaoDiretaX11() = default;

AmpliacaoDiretaX11::~AmpliacaoDiretaX11() {
    soltar();
    // Closing the connection frees whatever it still held on the server.
    conexao_.reset();
}

bool AmpliacaoDiretaX11::carregar(QWidget& janela, const QImage& imagem) {
    soltar();
    if (indisponivel_ || imagem.isNull()) return false;
    // Never made here: a window without its native one is not on the screen.
    const auto id = static_cast<xcb_window_t>(janela.internalWinId());
    if (id == XCB_NONE) return false;
    if (!conexao_ && !conectar()) return false;
    xcb_connection_t* c = conexao_->xcb();
    Resposta<xcb_get_geometry_reply_t> geometria(xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr));
    Resposta<xcb_get_window_attributes_reply_t> atributos(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr));
    // After a reply every error of before has come: the last picture's, whose window may be
    // gone, are dropped here and not taken for this one's.
    escoar();
    if (!conexao_) return false;
    if (!geometria || !atributos || !pixelsComoOsNossos(xcb_get_setup(c), atributos->visual, geometria->depth))
        return false;
    const xcb_render_pictformat_t formato = formatoDe(atributos->visual);
    if (formato == XCB_NONE) return false;
    if (imagem.width() > 0x7fff || imagem.height() > 0x7fff) return false;

    // Opaque words whatever the window's depth: a window of depth 32 takes the alpha byte too.
    const QImage pixels = imagem.convertToFormat(QImage::Format_RGB32);
    const auto largura = static_cast<std::uint16_t>(pixels.width());
    const auto altura = static_cast<std::uint16_t>(pixels.height());
    pixmap_ = xcb_generate_id(c);
    xcb_create_pixmap(c, geometria->depth, pixmap_, id, largura, altura);
    const xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, pixmap_, 0, nullptr);
    // In strips that fit a request: a whole screen is far more than one may carry.
    const std::size_t bytesPorLinha = std::size_t(pixels.bytesPerLine());
    const std::size_t maximo = std::size_t(xcb_get_maximum_request_length(c)) * 4 - 64;
    const int linhasPorFaixa = int(std::max<std::size_t>(1, maximo / bytesPorLinha));
    for (int y = 0; y < pixels.height(); y += linhasPorFaixa) {
        const int linhas = std::min(linhasPorFaixa, pixels.height() - y);
        xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap_, gc, largura, static_cast<std::uint16_t>(linhas), 0,
                      static_cast<std::int16_t>(y), 0, geometria->depth,
                      static_cast<std::uint32_t>(bytesPorLinha * std::size_t(linhas)), pixels.constScanLine(y));
    }
    xcb_free_gc(c, gc);
    origem_ = xcb_generate_id(c);
    xcb_render_create_picture(c, origem_, pixmap_, formato, 0, nullptr);
    static constexpr char perto[] = "nearest";
    xcb_render_set_picture_filter(c, origem_, sizeof perto - 1, perto, 0, nullptr);
    destino_ = xcb_generate_id(c);
    const std::uint32_t semRecorte = XCB_SUBWINDOW_MODE_INCLUDE_INFERIORS;
    xcb_render_create_picture(c, destino_, id, formato, XCB_RENDER_CP_SUBWINDOW_MODE, &semRecorte);
    // One round trip, once per zoom: whatever failed on the way shows up before the first frame.
    Resposta<xcb_get_input_focus_reply_t> sincronia(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    janela_ = id;
    escoar();
    return janela_ != XCB_NONE;
}

bool AmpliacaoDiretaX11::mostrar(QWidget& janela, const QRectF& fonte) {
    if (janela_ == XCB_NONE || static_cast<xcb_window_t>(janela.internalWinId()) != janela_) return false;
    escoar();
    if (janela_ == XCB_NONE || fonte.isEmpty()) return false;
    const qreal escala = janela.devicePixelRatioF();
    const int largura = int(std::lround(janela.width() * escala));
    const int altura = int(std::lround(janela.height() * escala));
    if (largura <= 0 || altura <= 0) return false;
    // The transform takes each pixel of the window to the point of the picture it shows.
    const double sx = fonte.width() / largura;
    const double sy = fonte.height() / altura;
    const xcb_render_transform_t transformacao{fixo(sx), 0, fixo(fonte.x()), 0, fixo(sy), fixo(fonte.y()), 0, 0, fixo(1)};
    xcb_connection_t* c = conexao_->xcb();
    xcb_render_set_picture_transform(c, origem_, transformacao);
    xcb_render_composite(c, XCB_RENDER_PICT_OP_SRC, origem_, XCB_NONE, destino_, 0, 0, 0, 0, 0, 0,
                         static_cast<std::uint16_t>(largura), static_cast<std::uint16_t>(altura));
    xcb_flush(c);
    return true;
}

void AmpliacaoDiretaX11::soltar() {
    if (!conexao_) return;
    xcb_connection_t* c = conexao_->xcb();
    if (destino_ != XCB_NONE) xcb_render_free_picture(c, destino_);
    if (origem_ != XCB_NONE) xcb_render_free_picture(c, origem_);
    if (pixmap_ != XCB_NONE) xcb_free_pixmap(c, pixmap_);
    xcb_flush(c);
    destino_ = origem_ = XCB_NONE;
    pixmap_ = XCB_NONE;
    janela_ = XCB_NONE;
}

bool AmpliacaoDiretaX11::conectar() {
    QString erro;
    std::unique_ptr<ConexaoX11> conexao = ConexaoX11::abrir(erro);
    if (conexao) {
        xcb_connection_t* c = conexao->xcb();
        const xcb_query_extension_reply_t* render = xcb_get_extension_data(c, &xcb_render_id);
        // Transforms and filters came with RENDER 0.6.
        Resposta<xcb_render_query_version_reply_t> versao(
            render != nullptr && render->present != 0
                ? xcb_render_query_version_reply(c, xcb_render_query_version(c, 0, 11), nullptr)
                : nullptr);
        if (versao && (versao->major_version > 0 || versao->minor_version >= 6)) {
            conexao_ = std::move(conexao);
            return true;
        }
        erro = QStringLiteral("o servidor X não tem RENDER 0.6");
    }
    qCWarning(diario, "ampliação pelo servidor indisponível: %s", qPrintable(erro));
    indisponivel_ = true;
    return false;
}

void AmpliacaoDiretaX11::escoar() {
    if (conexao_->comErro()) {
        qCWarning(diario, "ampliação pelo servidor indisponível: a conexão com o servidor X caiu");
        janela_ = XCB_NONE;
        conexao_.reset();
        destino_ = origem_ = XCB_NONE;
        pixmap_ = XCB_NONE;
        indisponivel_ = true;
        return;
    }
    while (xcb_generic_event_t* evento = conexao_->proximoEvento()) {
        // Only errors come here; the window is gone or no longer what it was.
        if (evento->response_type == 0) janela_ = XCB_NONE;
        std::free(evento);
    }
}

xcb_render_pictformat_t AmpliacaoDiretaX11::formatoDe(xcb_visualid_t visual) {
    xcb_connection_t* c = conexao_->xcb();
    Resposta<xcb_render_query_pict_formats_reply_t> formatos(
        xcb_render_query_pict_formats_reply(c, xcb_render_query_pict_formats(c), nullptr));
    if (!formatos) return XCB_NONE;
    for (auto tela = xcb_render_query_pict_formats_screens_iterator(formatos.get()); tela.rem > 0;
         xcb_render_pictscreen_next(&tela)) {
        for (auto d = xcb_render_pictscreen_depths_iterator(tela.data); d.rem > 0; xcb_render_pictdepth_next(&d)) {
            for (auto v = xcb_render_pictdepth_visuals_iterator(d.data); v.rem > 0; xcb_render_pictvisual_next(&v)) {
                if (v.data->visual == visual) return v.data->format;
            }
        }
    }
    return XCB_NONE;
}

}  // namespace tarvelo::x11
