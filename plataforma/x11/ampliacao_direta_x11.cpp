// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/x11/ampliacao_direta_x11.h"

#include "plataforma/x11/conexao_x11.h"
#include "prefs/diario.h"

#include <QImage>
#include <QRectF>
#include <QWidget>

#include <xcb/composite.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tarvelo::x11 {

namespace {

xcb_render_fixed_t fixo(double v) { return static_cast<xcb_render_fixed_t>(std::lround(v * 65536)); }

constexpr char filtroPerto[] = "nearest";

void semSuavizar(xcb_connection_t* c, xcb_render_picture_t imagem) {
    xcb_render_set_picture_filter(c, imagem, sizeof filtroPerto - 1, filtroPerto, 0, nullptr);
}

// Of the window pixels first..ultimo, showing through a scale `s` from `origem`, those whose
// point falls in [inicio, fim) of the picture; none when one falls too near an end to tell,
// with room for the rounding of the fixed-point transform.
std::optional<std::pair<int, int>> lerDentro(int primeiro, int ultimo, double origem, double s, int inicio, int fim) {
    constexpr double folga = 1.0 / 16;
    // The first window pixel whose point is at `ponto` or past it.
    const auto desde = [&](double ponto) { return int(std::ceil((ponto - origem) / s - 0.5)); };
    const int duvidaAntes = desde(inicio - folga), dentro = desde(inicio + folga);
    const int ultimoDentro = desde(fim - folga) - 1, duvidaDepois = desde(fim + folga) - 1;
    const auto toca = [&](int a, int b) { return std::max(primeiro, a) <= std::min(ultimo, b); };
    if (toca(duvidaAntes, dentro - 1) || toca(ultimoDentro + 1, duvidaDepois)) return std::nullopt;
    return std::pair(std::max(primeiro, dentro), std::min(ultimo, ultimoDentro));
}

xcb_rectangle_t retangulo(const QRect& r) {
    return {static_cast<std::int16_t>(r.x()), static_cast<std::int16_t>(r.y()), static_cast<std::uint16_t>(r.width()),
            static_cast<std::uint16_t>(r.height())};
}

}  // namespace

AmpliacaoDiretaX11::AmpliacaoDiretaX11() {
    proximo_.setSingleShot(true);
    proximo_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&proximo_, &QTimer::timeout, [this] { redesenhar(); });
}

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
    formato_ = formato;
    largura_ = largura;
    altura_ = altura;
    origem_ = xcb_generate_id(c);
    xcb_render_create_picture(c, origem_, pixmap_, formato, 0, nullptr);
    semSuavizar(c, origem_);
    destino_ = xcb_generate_id(c);
    const std::uint32_t semRecorte = XCB_SUBWINDOW_MODE_INCLUDE_INFERIORS;
    xcb_render_create_picture(c, destino_, id, formato, XCB_RENDER_CP_SUBWINDOW_MODE, &semRecorte);
    // One round trip, once per zoom: whatever failed on the way shows up before the first frame.
    Resposta<xcb_get_input_focus_reply_t> sincronia(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    janela_ = id;
    escoar();
    return janela_ != XCB_NONE;
}

bool AmpliacaoDiretaX11::mostrar(QWidget& janela, const QRectF& fonte) { return compor(janela, fonte, nullptr); }

bool AmpliacaoDiretaX11::mostrarParte(QWidget& janela, const QRectF& fonte, const QRect& parte) {
    return compor(janela, fonte, &parte);
}

bool AmpliacaoDiretaX11::compor(QWidget& janela, const QRectF& fonte, const QRect* parte) {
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
    QRect alvo(0, 0, largura, altura);
    if (parte != nullptr) {
        // The nearest filter shows at window pixel d the picture's pixel under (d + 0.5) * s
        // from the corner of `fonte`: the window pixels whose point falls in `parte`, and one
        // more on every side for the rounding of that point.
        const auto de = [](double inicio, double fim, double origem, double s) {
            return std::pair(int(std::floor((inicio - origem) / s - 0.5)) - 1,
                             int(std::ceil((fim - origem) / s - 0.5)) + 1);
        };
        const auto [x0, x1] = de(parte->x(), parte->x() + parte->width(), fonte.x(), sx);
        const auto [y0, y1] = de(parte->y(), parte->y() + parte->height(), fonte.y(), sy);
        alvo &= QRect(x0, y0, x1 - x0, y1 - y0);
        // Changed out of sight: the window already shows all it should.
        if (alvo.isEmpty()) return true;
    }
    // Straight from the window that alone changed: its pixels are redrawn from it, the others
    // read outside it, where nothing changed.
    xcb_render_picture_t lida = origem_;
    QPoint canto;
    if (parte != nullptr && atalho_ != XCB_NONE) {
        const auto x = lerDentro(alvo.left(), alvo.right(), fonte.x(), sx, atalhoEm_.left(),
                                 atalhoEm_.left() + atalhoEm_.width());
        const auto y = lerDentro(alvo.top(), alvo.bottom(), fonte.y(), sy, atalhoEm_.top(),
                                 atalhoEm_.top() + atalhoEm_.height());
        if (x && y) {
            alvo = QRect(QPoint(x->first, y->first), QPoint(x->second, y->second));
            if (alvo.isEmpty()) return true;
            lida = atalho_;
            canto = atalhoEm_.topLeft();
        }
    }
    if (lida == origem_) atualizarPendente();
    const xcb_render_transform_t transformacao{fixo(sx),        0, fixo(fonte.x() - canto.x()), 0, fixo(sy),
                                              fixo(fonte.y() - canto.y()), 0, 0, fixo(1)};
    xcb_connection_t* c = conexao_->xcb();
    xcb_render_set_picture_transform(c, lida, transformacao);
    // The source's coordinates go through the transform: the same as the destination's, each
    // window pixel takes the point of the picture it takes in a whole frame.
    const auto x = static_cast<std::int16_t>(alvo.x());
    const auto y = static_cast<std::int16_t>(alvo.y());
    xcb_render_composite(c, XCB_RENDER_PICT_OP_SRC, lida, XCB_NONE, destino_, x, y, 0, 0, x, y,
                         static_cast<std::uint16_t>(alvo.width()), static_cast<std::uint16_t>(alvo.height()));
    xcb_flush(c);
    return true;
}

void AmpliacaoDiretaX11::soltar() {
    parar();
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
        acompanhando_ = false;
        proximo_.stop();
        vigiadas_.clear();
        tela_ = XCB_NONE;
        fundo_ = XCB_NONE;
        papelDeParede_ = XCB_NONE;
        sujo_ = parte_ = XCB_NONE;
        pendente_ = QRect();
        restos_ = {};
        formatos_.reset();
        conexao_.reset();
        destino_ = origem_ = XCB_NONE;
        pixmap_ = XCB_NONE;
        indisponivel_ = true;
        return;
    }
    while (xcb_generic_event_t* evento = conexao_->proximoEvento()) {
        const std::uint8_t tipo = evento->response_type & 0x7f;
        if (tipo == 0) {
            // The window is gone or no longer what it was; a watched one gone only moves the others.
            if (ehNosso(*reinterpret_cast<xcb_generic_error_t*>(evento)))
                janela_ = XCB_NONE;
            else
                arvoreMudou_ = true;
        } else if (acompanhando_) {
            if (tipo == eventoDeDano_ + XCB_DAMAGE_NOTIFY) {
                // In the window's own coordinates, inside its border; the box of all its damage.
                const auto& aviso = *reinterpret_cast<const xcb_damage_notify_event_t*>(evento);
                for (const Vigiada& v : vigiadas_) {
                    if (v.dano != aviso.damage) continue;
                    caixa_ |= QRect(aviso.area.x + v.x + v.borda, aviso.area.y + v.y + v.borda, aviso.area.width,
                                    aviso.area.height);
                    break;
                }
                agendar();
            } else if (tipo == XCB_MAP_NOTIFY || tipo == XCB_UNMAP_NOTIFY || tipo == XCB_CONFIGURE_NOTIFY ||
                       tipo == XCB_DESTROY_NOTIFY || tipo == XCB_CIRCULATE_NOTIFY || tipo == XCB_REPARENT_NOTIFY) {
                arvoreMudou_ = true;
                agendar();
            }
        }
        std::free(evento);
    }
}

QImage AmpliacaoDiretaX11::ler() {
    if (janela_ == XCB_NONE) return {};
    escoar();
    if (janela_ == XCB_NONE) return {};
    atualizarPendente();
    xcb_connection_t* c = conexao_->xcb();
    Resposta<xcb_get_image_reply_t> resposta(xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap_, 0, 0, largura_, altura_, ~0u), nullptr));
    if (!resposta) return {};
    // The pixmap holds 32-bit words as ours (checked when it was made): rows of whole words.
    const std::size_t bytes = std::size_t(xcb_get_image_data_length(resposta.get()));
    if (bytes < std::size_t(largura_) * altura_ * 4) return {};
    const QImage vista(xcb_get_image_data(resposta.get()), largura_, altura_, largura_ * 4, QImage::Format_RGB32);
    return vista.copy();
}

bool AmpliacaoDiretaX11::ehNosso(const xcb_generic_error_t& erro) const {
    const std::uint32_t r = erro.resource_id;
    return r == janela_ || r == pixmap_ || r == origem_ || r == destino_ || (r == tela_ && tela_ != XCB_NONE);
}

bool AmpliacaoDiretaX11::acompanhar(QWidget& janela, std::function<void(const QRect&)> mudou) {
    parar();
    if (janela_ == XCB_NONE || static_cast<xcb_window_t>(janela.internalWinId()) != janela_) return false;
    xcb_connection_t* c = conexao_->xcb();
    const xcb_query_extension_reply_t* composite = xcb_get_extension_data(c, &xcb_composite_id);
    const xcb_query_extension_reply_t* dano = xcb_get_extension_data(c, &xcb_damage_id);
    const xcb_query_extension_reply_t* fixes = xcb_get_extension_data(c, &xcb_xfixes_id);
    if (composite == nullptr || composite->present == 0 || dano == nullptr || dano->present == 0 || fixes == nullptr ||
        fixes->present == 0) {
        qCWarning(diario, "ampliação ao vivo indisponível: o servidor X não tem Composite e Damage");
        return false;
    }
    // Damage reports nothing before its version is asked; naming a window's pixmap came with
    // Composite 0.2.
    Resposta<xcb_composite_query_version_reply_t> versaoComposite(
        xcb_composite_query_version_reply(c, xcb_composite_query_version(c, 0, 4), nullptr));
    Resposta<xcb_damage_query_version_reply_t> versaoDano(
        xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
    Resposta<xcb_xfixes_query_version_reply_t> versaoFixes(
        xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 5, 0), nullptr));
    Resposta<xcb_translate_coordinates_reply_t> posicao(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, janela_, conexao_->raiz(), 0, 0), nullptr));
    if (!versaoComposite || (versaoComposite->major_version == 0 && versaoComposite->minor_version < 2) ||
        !versaoDano || !versaoFixes || versaoFixes->major_version < 2 || !posicao) {
        qCWarning(diario, "ampliação ao vivo indisponível: faltam Composite 0.2 e Damage 1.1");
        return false;
    }
    eventoDeDano_ = dano->first_event;
    x_ = posicao->dst_x;
    y_ = posicao->dst_y;
    tela_ = xcb_generate_id(c);
    xcb_render_create_picture(c, tela_, pixmap_, formato_, 0, nullptr);
    sujo_ = xcb_generate_id(c);
    xcb_xfixes_create_region(c, sujo_, 0, nullptr);
    parte_ = xcb_generate_id(c);
    xcb_xfixes_create_region(c, parte_, 0, nullptr);
    // The server keeps every window's picture in a pixmap of its own, also without a
    // compositor; beside a compositor's redirection this one is allowed and changes nothing
    // it sees.
    xcb_composite_redirect_subwindows(c, conexao_->raiz(), XCB_COMPOSITE_REDIRECT_AUTOMATIC);
    escolherFundo();
    const std::uint32_t mascara = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, conexao_->raiz(), XCB_CW_EVENT_MASK, &mascara);
    mudou_ = std::move(mudou);
    acompanhando_ = true;
    conexao_->aoLer([this] { escoar(); });
    conexao_->acordarAoChegar(true);
    vigiar();
    // What changed between the still picture and now.
    agendar();
    return true;
}

void AmpliacaoDiretaX11::parar() {
    if (!acompanhando_) return;
    // Still from now on: the picture holds all that was shown.
    atualizarPendente();
    acompanhando_ = false;
    proximo_.stop();
    mudou_ = {};
    if (conexao_) {
        xcb_connection_t* c = conexao_->xcb();
        soltarRestos();
        esquecer();
        const std::uint32_t nenhum = 0;
        xcb_change_window_attributes(c, conexao_->raiz(), XCB_CW_EVENT_MASK, &nenhum);
        if (fundo_ != XCB_NONE) xcb_destroy_window(c, fundo_);
        if (papelDeParede_ != XCB_NONE) xcb_render_free_picture(c, papelDeParede_);
        xcb_composite_unredirect_subwindows(c, conexao_->raiz(), XCB_COMPOSITE_REDIRECT_AUTOMATIC);
        if (tela_ != XCB_NONE) xcb_render_free_picture(c, tela_);
        if (sujo_ != XCB_NONE) xcb_xfixes_destroy_region(c, sujo_);
        if (parte_ != XCB_NONE) xcb_xfixes_destroy_region(c, parte_);
        xcb_flush(c);
        conexao_->acordarAoChegar(false);
    }
    tela_ = XCB_NONE;
    fundo_ = XCB_NONE;
    papelDeParede_ = XCB_NONE;
    sujo_ = parte_ = XCB_NONE;
    caixa_ = QRect();
    pendente_ = QRect();
    vigiadas_.clear();
}

void AmpliacaoDiretaX11::escolherFundo() {
    xcb_connection_t* c = conexao_->xcb();
    const auto atomo = [c](std::string_view nome) {
        return xcb_intern_atom(c, 0, static_cast<std::uint16_t>(nome.size()), nome.data());
    };
    const std::string selecao = "_NET_WM_CM_S" + std::to_string(conexao_->numeroDaTela());
    const xcb_intern_atom_cookie_t perguntas[] = {atomo(selecao), atomo("_XROOTPMAP_ID"), atomo("ESETROOT_PMAP_ID")};
    xcb_atom_t atomos[3] = {};
    for (int i = 0; i < 3; ++i) {
        Resposta<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(c, perguntas[i], nullptr));
        atomos[i] = r ? r->atom : XCB_NONE;
    }
    Resposta<xcb_get_selection_owner_reply_t> dono(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atomos[0]), nullptr));
    if (!dono || dono->owner == XCB_NONE) {
        // The root window is never redirected: where no window is, the screen shows its own
        // background, and no pixmap under ours holds it. A window of ours at the bottom of
        // the stack, all of it under the zoom, takes it on (ParentRelative) and is drawn first
        // as one of those under the zoom. Made once every window is redirected: redirected
        // anew, a window's fresh pixmap holds what the screen showed there.
        fundo_ = xcb_generate_id(c);
        const std::uint32_t comoARaiz[] = {XCB_BACK_PIXMAP_PARENT_RELATIVE, 1};
        xcb_create_window(c, XCB_COPY_FROM_PARENT, fundo_, conexao_->raiz(), x_, y_, largura_, altura_, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                          XCB_CW_BACK_PIXMAP | XCB_CW_OVERRIDE_REDIRECT, comoARaiz);
        const std::uint32_t noFundo = XCB_STACK_MODE_BELOW;
        xcb_configure_window(c, fundo_, XCB_CONFIG_WINDOW_STACK_MODE, &noFundo);
        xcb_map_window(c, fundo_);
        xcb_clear_area(c, 0, fundo_, 0, 0, 0, 0);
        return;
    }
    // A compositor draws the background itself, by custom the wallpaper the root window
    // names; and beside one, a window like the one above may keep a copy of the screen in
    // its pixmap instead of the background. Without that name, what the compositor draws is
    // its own to know: the picture keeps what it had there.
    const xcb_screen_t* tela = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    for (const xcb_atom_t nome : {atomos[1], atomos[2]}) {
        if (nome == XCB_NONE) continue;
        Resposta<xcb_get_property_reply_t> valor(xcb_get_property_reply(
            c, xcb_get_property(c, 0, conexao_->raiz(), nome, XCB_ATOM_PIXMAP, 0, 1), nullptr));
        if (!valor || valor->format != 32 || xcb_get_property_value_length(valor.get()) != 4) continue;
        const auto pixmap = *static_cast<const xcb_pixmap_t*>(xcb_get_property_value(valor.get()));
        Resposta<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c, xcb_get_geometry(c, pixmap), nullptr));
        if (!g || g->depth != tela->root_depth) continue;
        const xcb_render_pictformat_t formato = formatoDe(tela->root_visual);
        if (formato == XCB_NONE) return;
        papelDeParede_ = xcb_generate_id(c);
        // Tiled from the root's corner, as a wallpaper is laid.
        const std::uint32_t repetir = XCB_RENDER_REPEAT_NORMAL;
        xcb_render_create_picture(c, papelDeParede_, pixmap, formato, XCB_RENDER_CP_REPEAT, &repetir);
        return;
    }
}

void AmpliacaoDiretaX11::vigiar() {
    esquecer();
    arvoreMudou_ = false;
    tudo_ = true;
    xcb_connection_t* c = conexao_->xcb();
    Resposta<xcb_query_tree_reply_t> arvore(xcb_query_tree_reply(c, xcb_query_tree(c, conexao_->raiz()), nullptr));
    if (!arvore) return;
    const xcb_window_t* filhas = xcb_query_tree_children(arvore.get());
    const int total = xcb_query_tree_children_length(arvore.get());
    // Bottom to top, up to ours: whatever is above it shows above the zoom anyway. Every
    // question asked before the first answer is read: one round trip for all of them.
    std::vector<xcb_window_t> abaixo;
    for (int i = 0; i < total && filhas[i] != janela_; ++i) abaixo.push_back(filhas[i]);
    std::vector<xcb_get_window_attributes_cookie_t> atributos;
    std::vector<xcb_get_geometry_cookie_t> geometrias;
    for (const xcb_window_t w : abaixo) {
        atributos.push_back(xcb_get_window_attributes(c, w));
        geometrias.push_back(xcb_get_geometry(c, w));
    }
    for (std::size_t i = 0; i < abaixo.size(); ++i) {
        Resposta<xcb_get_window_attributes_reply_t> a(xcb_get_window_attributes_reply(c, atributos[i], nullptr));
        Resposta<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c, geometrias[i], nullptr));
        if (!a || !g || a->map_state != XCB_MAP_STATE_VIEWABLE || a->_class != XCB_WINDOW_CLASS_INPUT_OUTPUT) continue;
        const int x = g->x - x_;
        const int y = g->y - y_;
        const int largura = g->width + 2 * g->border_width;
        const int altura = g->height + 2 * g->border_width;
        if (x >= largura_ || y >= altura_ || x + largura <= 0 || y + altura <= 0) continue;
        const xcb_render_pictformat_t formato = formatoDe(a->visual);
        if (formato == XCB_NONE) continue;
        const xcb_damage_damage_t dano = xcb_generate_id(c);
        xcb_damage_create(c, dano, abaixo[i], XCB_DAMAGE_REPORT_LEVEL_BOUNDING_BOX);
        vigiadas_.push_back({abaixo[i], dano, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                             static_cast<std::uint16_t>(largura), static_cast<std::uint16_t>(altura),
                             g->border_width, formato, g->depth == 32});
    }
    xcb_flush(c);
}

void AmpliacaoDiretaX11::esquecer() {
    if (conexao_) {
        // A window gone took its damage with it: the error that comes is no one's.
        for (const Vigiada& v : vigiadas_) xcb_damage_destroy(conexao_->xcb(), v.dano);
    }
    vigiadas_.clear();
}

void AmpliacaoDiretaX11::agendar() {
    if (!acompanhando_ || proximo_.isActive()) return;
    const qint64 passou = desdeOQuadro_.isValid() ? desdeOQuadro_.elapsed() : intervaloDoQuadro;
    proximo_.start(int(std::max<qint64>(0, intervaloDoQuadro - passou)));
}

void AmpliacaoDiretaX11::redesenhar() {
    if (!acompanhando_) return;
    escoar();
    if (!conexao_ || janela_ == XCB_NONE || !acompanhando_) return;
    if (arvoreMudou_) vigiar();
    xcb_connection_t* c = conexao_->xcb();
    soltarRestos();
    const QRect quadro(0, 0, largura_, altura_);
    const bool todo = tudo_;
    QRect redesenhada = todo ? quadro : caixa_ & quadro;
    caixa_ = QRect();
    if (const Vigiada* sozinha = todo ? nullptr : sozinhaEm(redesenhada)) {
        // What changed shows nothing but that window: the frame scales from its pixmap, and the
        // picture is drawn there once it is read. A change in another one since is reported
        // again, outside the box or under that window.
        for (const Vigiada& v : vigiadas_) xcb_damage_subtract(c, v.dano, XCB_NONE, XCB_NONE);
        pendente_ |= redesenhada;
        const xcb_pixmap_t pixmap = xcb_generate_id(c);
        xcb_composite_name_window_pixmap(c, sozinha->janela, pixmap);
        atalho_ = xcb_generate_id(c);
        xcb_render_create_picture(c, atalho_, pixmap, sozinha->formato, 0, nullptr);
        semSuavizar(c, atalho_);
        atalhoEm_ = QRect(sozinha->x, sozinha->y, sozinha->largura, sozinha->altura);
        desdeOQuadro_.start();
        if (mudou_) mudou_(redesenhada);
        // Let go of with the next frame's requests: one wake-up of the server a frame. Showing
        // it may have found the connection gone.
        restos_ = {pixmap, atalho_};
        atalho_ = XCB_NONE;
        if (conexao_) xcb_flush(c);
        return;
    }
    // Before the copies: a change while they are made is reported again. Only what changed is
    // drawn anew, every window in it, bottom to top, and what was shown straight before.
    if (todo) {
        for (const Vigiada& v : vigiadas_) xcb_damage_subtract(c, v.dano, XCB_NONE, XCB_NONE);
        xcb_xfixes_set_picture_clip_region(c, tela_, XCB_NONE, 0, 0);
        tudo_ = false;
    } else {
        xcb_xfixes_set_region(c, sujo_, 0, nullptr);
        for (const Vigiada& v : vigiadas_) {
            // In the window's own coordinates, inside its border.
            xcb_damage_subtract(c, v.dano, XCB_NONE, parte_);
            xcb_xfixes_translate_region(c, parte_, static_cast<std::int16_t>(v.x + v.borda),
                                        static_cast<std::int16_t>(v.y + v.borda));
            xcb_xfixes_union_region(c, sujo_, parte_, sujo_);
        }
        if (!pendente_.isEmpty()) {
            const xcb_rectangle_t r = retangulo(pendente_);
            xcb_xfixes_set_region(c, parte_, 1, &r);
            xcb_xfixes_union_region(c, sujo_, parte_, sujo_);
            redesenhada |= pendente_;
        }
        xcb_xfixes_set_picture_clip_region(c, tela_, sujo_, 0, 0);
    }
    pendente_ = QRect();
    comporJanelas();
    xcb_flush(c);
    desdeOQuadro_.start();
    // A report still on its way is drawn now and shown at the frame it brings.
    if (mudou_ && !redesenhada.isEmpty()) mudou_(redesenhada);
}

void AmpliacaoDiretaX11::comporJanelas() {
    xcb_connection_t* c = conexao_->xcb();
    // Where no window is: under them all, as the screen shows it.
    if (papelDeParede_ != XCB_NONE)
        xcb_render_composite(c, XCB_RENDER_PICT_OP_SRC, papelDeParede_, XCB_NONE, tela_, x_, y_, 0, 0, 0, 0, largura_,
                             altura_);
    for (const Vigiada& v : vigiadas_) {
        const xcb_pixmap_t pixmap = xcb_generate_id(c);
        xcb_composite_name_window_pixmap(c, v.janela, pixmap);
        const xcb_render_picture_t fonte = xcb_generate_id(c);
        xcb_render_create_picture(c, fonte, pixmap, v.formato, 0, nullptr);
        xcb_render_composite(c, v.comAlfa ? XCB_RENDER_PICT_OP_OVER : XCB_RENDER_PICT_OP_SRC, fonte, XCB_NONE, tela_, 0,
                             0, 0, 0, v.x, v.y, v.largura, v.altura);
        xcb_render_free_picture(c, fonte);
        xcb_free_pixmap(c, pixmap);
    }
}

const AmpliacaoDiretaX11::Vigiada* AmpliacaoDiretaX11::sozinhaEm(const QRect& caixa) const {
    if (caixa.isEmpty()) return nullptr;
    const auto area = [](const Vigiada& v) { return QRect(v.x, v.y, v.largura, v.altura); };
    // The topmost that meets the box holds all of it, opaque, and nothing is over any of it:
    // a frame reads a little around what changed.
    for (auto v = vigiadas_.rbegin(); v != vigiadas_.rend(); ++v) {
        if (!area(*v).intersects(caixa)) continue;
        if (v->comAlfa || !area(*v).contains(caixa)) return nullptr;
        for (auto acima = vigiadas_.rbegin(); acima != v; ++acima)
            if (area(*acima).intersects(area(*v))) return nullptr;
        return &*v;
    }
    return nullptr;
}

void AmpliacaoDiretaX11::soltarRestos() {
    if (restos_.first == XCB_NONE) return;
    xcb_render_free_picture(conexao_->xcb(), restos_.second);
    xcb_free_pixmap(conexao_->xcb(), restos_.first);
    restos_ = {};
}

void AmpliacaoDiretaX11::atualizarPendente() {
    if (pendente_.isEmpty() || !acompanhando_ || !conexao_) return;
    const xcb_rectangle_t r = retangulo(pendente_);
    pendente_ = QRect();
    xcb_render_set_picture_clip_rectangles(conexao_->xcb(), tela_, 0, 0, 1, &r);
    comporJanelas();
}

xcb_render_pictformat_t AmpliacaoDiretaX11::formatoDe(xcb_visualid_t visual) {
    xcb_connection_t* c = conexao_->xcb();
    // Asked once: they never change while the connection lasts.
    if (!formatos_) formatos_.reset(xcb_render_query_pict_formats_reply(c, xcb_render_query_pict_formats(c), nullptr));
    if (!formatos_) return XCB_NONE;
    for (auto tela = xcb_render_query_pict_formats_screens_iterator(formatos_.get()); tela.rem > 0;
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
