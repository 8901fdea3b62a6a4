// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/x11/app_da_frente_x11.h"

#include "plataforma/x11/conexao_x11.h"
#include "prefs/diario.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace tarvelo::x11 {

namespace {

struct Atomos {
    xcb_atom_t janelaAtiva = XCB_ATOM_NONE;
    xcb_atom_t pid = XCB_ATOM_NONE;
    xcb_atom_t suportados = XCB_ATOM_NONE;
    xcb_atom_t verificacao = XCB_ATOM_NONE;
};

// Only atoms that exist: one nobody has interned was never set by anyone, and asking
// must not leave new atoms on the server.
Atomos atomos(xcb_connection_t* c) {
    constexpr std::string_view nomes[] = {"_NET_ACTIVE_WINDOW", "_NET_WM_PID", "_NET_SUPPORTED",
                                          "_NET_SUPPORTING_WM_CHECK"};
    xcb_intern_atom_cookie_t pedidos[std::size(nomes)];
    for (std::size_t i = 0; i < std::size(nomes); ++i) {
        pedidos[i] = xcb_intern_atom(c, 1, static_cast<std::uint16_t>(nomes[i].size()), nomes[i].data());
    }
    xcb_atom_t achados[std::size(nomes)];
    for (std::size_t i = 0; i < std::size(nomes); ++i) {
        Resposta<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(c, pedidos[i], nullptr));
        achados[i] = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    return {achados[0], achados[1], achados[2], achados[3]};
}

// A property read as 32-bit values; `janelaExiste` is false when the window is gone.
struct Propriedade {
    bool janelaExiste = true;
    std::vector<std::uint32_t> valores;
};

Propriedade ler(xcb_connection_t* c, xcb_window_t janela, xcb_atom_t atomo, xcb_atom_t tipo,
                std::uint32_t quantos = 1) {
    Propriedade p;
    if (atomo == XCB_ATOM_NONE) return p;
    xcb_generic_error_t* erro = nullptr;
    Resposta<xcb_get_property_reply_t> r(
        xcb_get_property_reply(c, xcb_get_property(c, 0, janela, atomo, tipo, 0, quantos), &erro));
    if (erro != nullptr) {
        p.janelaExiste = erro->error_code != XCB_WINDOW;
        std::free(erro);
        return p;
    }
    if (!r || r->format != 32 || r->type != tipo) return p;
    const auto* inicio = static_cast<const std::uint32_t*>(xcb_get_property_value(r.get()));
    p.valores.assign(inicio, inicio + xcb_get_property_value_length(r.get()) / 4);
    return p;
}

// A window manager that follows EWMH leaves a check window that names itself; the root's
// properties alone may be stale leftovers of one that has quit.
bool gerenteComJanelaAtiva(xcb_connection_t* c, xcb_window_t raiz, const Atomos& a) {
    if (a.janelaAtiva == XCB_ATOM_NONE) return false;
    const Propriedade naRaiz = ler(c, raiz, a.verificacao, XCB_ATOM_WINDOW);
    if (naRaiz.valores.empty() || naRaiz.valores[0] == XCB_WINDOW_NONE) return false;
    const Propriedade naPropria = ler(c, naRaiz.valores[0], a.verificacao, XCB_ATOM_WINDOW);
    if (naPropria.valores.empty() || naPropria.valores[0] != naRaiz.valores[0]) return false;
    const Propriedade suportados = ler(c, raiz, a.suportados, XCB_ATOM_ATOM, 4096);
    return std::find(suportados.valores.begin(), suportados.valores.end(), a.janelaAtiva) !=
           suportados.valores.end();
}

// The root's child that holds `janela`; none when the window is gone or is the root.
std::optional<xcb_window_t> doTopo(xcb_connection_t* c, xcb_window_t raiz, xcb_window_t janela) {
    // Bounded: a tree deeper than this is not one a real application builds.
    for (int nivel = 0; nivel < 256 && janela != raiz; ++nivel) {
        Resposta<xcb_query_tree_reply_t> arvore(xcb_query_tree_reply(c, xcb_query_tree(c, janela), nullptr));
        if (!arvore || arvore->parent == XCB_WINDOW_NONE) return std::nullopt;
        if (arvore->parent == raiz) return janela;
        janela = arvore->parent;
    }
    return std::nullopt;
}

// Windows Qt made for us on its own connection carry ids from that connection's range.
bool daNossaConexaoQt(xcb_window_t janela) {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 = app != nullptr ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 == nullptr || x11->connection() == nullptr) return false;
    const xcb_setup_t* setup = xcb_get_setup(x11->connection());
    return (janela & ~setup->resource_id_mask) == setup->resource_id_base;
}

std::unique_ptr<ConexaoX11> conectar(const char* para) {
    QString erro;
    std::unique_ptr<ConexaoX11> conexao = ConexaoX11::abrir(erro);
    if (!conexao) qCWarning(diario, "%s: %s", para, qPrintable(erro));
    return conexao;
}

bool valida(const AppAtiva& app) {
    return app.janela != XCB_WINDOW_NONE && app.janela <= std::numeric_limits<xcb_window_t>::max();
}

}  // namespace

std::optional<AppAtiva> AppDaFrenteX11::frente() const {
    const std::unique_ptr<ConexaoX11> conexao = conectar("app da frente desconhecida");
    if (!conexao) return std::nullopt;
    xcb_connection_t* c = conexao->xcb();
    const xcb_window_t raiz = conexao->raiz();
    const Atomos a = atomos(c);

    std::optional<AppAtiva> app;
    if (gerenteComJanelaAtiva(c, raiz, a)) {
        // The manager names the client window itself, below any frame it added.
        const Propriedade ativa = ler(c, raiz, a.janelaAtiva, XCB_ATOM_WINDOW);
        if (!ativa.valores.empty() && ativa.valores[0] != XCB_WINDOW_NONE) {
            const Propriedade pid = ler(c, ativa.valores[0], a.pid, XCB_ATOM_CARDINAL);
            if (pid.janelaExiste) {
                app = AppAtiva{ativa.valores[0], pid.valores.empty() ? 0 : std::int64_t{pid.valores[0]}};
            }
        }
    }
    if (!app) {
        Resposta<xcb_get_input_focus_reply_t> foco(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        // PointerRoot and None are no application; the root is nobody's either.
        if (!foco || foco->focus == XCB_WINDOW_NONE || foco->focus == XCB_INPUT_FOCUS_POINTER_ROOT) {
            return std::nullopt;
        }
        const std::optional<xcb_window_t> topo = doTopo(c, raiz, foco->focus);
        if (!topo) return std::nullopt;
        const Propriedade pid = ler(c, *topo, a.pid, XCB_ATOM_CARDINAL);
        app = AppAtiva{*topo, pid.valores.empty() ? 0 : std::int64_t{pid.valores[0]}};
    }
    if (daNossaConexaoQt(static_cast<xcb_window_t>(app->janela))) app->pid = ::getpid();
    return app;
}

bool AppDaFrenteX11::terminou(const AppAtiva& app) const {
    if (!valida(app)) return true;
    const std::unique_ptr<ConexaoX11> conexao = conectar("app da frente desconhecida");
    if (!conexao) return true;
    xcb_connection_t* c = conexao->xcb();
    xcb_generic_error_t* erro = nullptr;
    Resposta<xcb_get_window_attributes_reply_t> atributos(xcb_get_window_attributes_reply(
        c, xcb_get_window_attributes(c, static_cast<xcb_window_t>(app.janela)), &erro));
    std::free(erro);
    return !atributos;
}

bool AppDaFrenteX11::ativar(const AppAtiva& app) {
    if (!valida(app)) return false;
    const std::unique_ptr<ConexaoX11> conexao = conectar("foco não devolvido");
    if (!conexao) return false;
    xcb_connection_t* c = conexao->xcb();
    const xcb_window_t raiz = conexao->raiz();
    const auto janela = static_cast<xcb_window_t>(app.janela);

    xcb_generic_error_t* erro = nullptr;
    Resposta<xcb_get_window_attributes_reply_t> atributos(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, janela), &erro));
    if (!atributos) {
        std::free(erro);
        return false;
    }

    const Atomos a = atomos(c);
    if (gerenteComJanelaAtiva(c, raiz, a)) {
        // Source 2, a pager: the manager obeys instead of applying its focus-stealing
        // prevention, which the focus we give back is not.
        xcb_client_message_event_t mensagem;
        std::memset(&mensagem, 0, sizeof mensagem);
        mensagem.response_type = XCB_CLIENT_MESSAGE;
        mensagem.format = 32;
        mensagem.window = janela;
        mensagem.type = a.janelaAtiva;
        mensagem.data.data32[0] = 2;
        mensagem.data.data32[1] = XCB_CURRENT_TIME;
        erro = xcb_request_check(
            c, xcb_send_event_checked(c, 0, raiz,
                                      XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                                      reinterpret_cast<const char*>(&mensagem)));
    } else {
        // An unmapped window cannot take the focus (BadMatch): that is a failure too.
        erro = xcb_request_check(
            c, xcb_set_input_focus_checked(c, XCB_INPUT_FOCUS_PARENT, janela, XCB_CURRENT_TIME));
    }
    if (erro != nullptr) {
        std::free(erro);
        return false;
    }
    return true;
}

}  // namespace tarvelo::x11
