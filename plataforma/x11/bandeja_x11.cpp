// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/x11/bandeja_x11.h"

#include "plataforma/x11/conexao_x11.h"
#include "prefs/diario.h"

#include <cstring>
#include <string>

namespace tarvelo::x11 {

namespace {

xcb_atom_t atomo(xcb_connection_t* c, const std::string& nome) {
    Resposta<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(nome.size()), nome.c_str()), nullptr));
    return r ? r->atom : XCB_NONE;
}

const xcb_format_t* formatoDe(const xcb_setup_t* setup, std::uint8_t profundidade) {
    for (xcb_format_iterator_t it = xcb_setup_pixmap_formats_iterator(setup); it.rem > 0; xcb_format_next(&it)) {
        if (it.data->depth == profundidade) return it.data;
    }
    return nullptr;
}

}  // namespace

BandejaX11::BandejaX11() = default;
BandejaX11::~BandejaX11() = default;

bool BandejaX11::conectar() {
    if (conexao_) return true;
    if (tentou_) return false;
    tentou_ = true;
    QString erro;
    conexao_ = ConexaoX11::abrir(erro);
    if (!conexao_) {
        qCWarning(diario, "bandeja: %s", qPrintable(erro));
        return false;
    }
    // n is the X screen number, which is not a Qt screen index.
    selecao_ = atomo(conexao_->xcb(), "_NET_SYSTEM_TRAY_S" + std::to_string(conexao_->numeroDaTela()));
    cores_ = atomo(conexao_->xcb(), "_NET_SYSTEM_TRAY_COLORS");
    return true;
}

std::optional<QColor> BandejaX11::corDosIcones() {
    if (!conectar() || selecao_ == XCB_NONE || cores_ == XCB_NONE) return std::nullopt;
    xcb_connection_t* c = conexao_->xcb();
    Resposta<xcb_get_selection_owner_reply_t> dono(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selecao_), nullptr));
    if (!dono || dono->owner == XCB_NONE) return std::nullopt;
    // Foreground, error, warning and success colours, 16 bits a channel; the first is ours.
    Resposta<xcb_get_property_reply_t> cores(
        xcb_get_property_reply(c, xcb_get_property(c, 0, dono->owner, cores_, XCB_ATOM_CARDINAL, 0, 12), nullptr));
    if (!cores || cores->format != 32 || xcb_get_property_value_length(cores.get()) < int(3 * sizeof(std::uint32_t)))
        return std::nullopt;
    const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(cores.get()));
    return QColor::fromRgba64(std::uint16_t(v[0]), std::uint16_t(v[1]), std::uint16_t(v[2]));
}

std::optional<QImage> BandejaX11::fundoDoIcone(WId janela) {
    if (janela == 0 || !conectar()) return std::nullopt;
    xcb_connection_t* c = conexao_->xcb();
    const auto w = static_cast<xcb_window_t>(janela);
    // Until a tray embeds it the icon window is a top-level window of its own, never mapped.
    Resposta<xcb_query_tree_reply_t> arvore(xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr));
    if (!arvore || arvore->parent == arvore->root) return std::nullopt;
    Resposta<xcb_get_window_attributes_reply_t> atributos(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr));
    if (!atributos || atributos->map_state != XCB_MAP_STATE_VIEWABLE) return std::nullopt;
    Resposta<xcb_get_geometry_reply_t> geometria(xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr));
    if (!geometria || geometria->width == 0 || geometria->height == 0) return std::nullopt;
    Resposta<xcb_translate_coordinates_reply_t> naRaiz(xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, w, arvore->root, 0, 0), nullptr));
    if (!naRaiz) return std::nullopt;
    // The root shows what is on the screen, composited or not, the panel around our icon too.
    Resposta<xcb_get_image_reply_t> imagem(xcb_get_image_reply(
        c,
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, arvore->root, naRaiz->dst_x, naRaiz->dst_y, geometria->width,
                      geometria->height, ~0u),
        nullptr));
    if (!imagem) return std::nullopt;
    const xcb_setup_t* setup = xcb_get_setup(c);
    const xcb_format_t* formato = formatoDe(setup, imagem->depth);
    // 24-bit colour in 32-bit pixels of the machine's own order: what every X server we
    // meet uses for the root.
    if (formato == nullptr || formato->bits_per_pixel != 32 || imagem->depth < 24 ||
        setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return std::nullopt;
    const int largura = geometria->width;
    const int altura = geometria->height;
    const int passo = ((largura * 32 + formato->scanline_pad - 1) / formato->scanline_pad) * formato->scanline_pad / 8;
    if (xcb_get_image_data_length(imagem.get()) < passo * altura) return std::nullopt;
    QImage copia(largura, altura, QImage::Format_RGB32);
    const std::uint8_t* dados = xcb_get_image_data(imagem.get());
    for (int y = 0; y < altura; ++y) std::memcpy(copia.scanLine(y), dados + std::ptrdiff_t(y) * passo, std::size_t(largura) * 4);
    return copia;
}

}  // namespace tarvelo::x11
