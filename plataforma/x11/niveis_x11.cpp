// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/x11/niveis_x11.h"

#include "plataforma/x11/conexao_x11.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/shape.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace tarvelo::x11 {

namespace {

xcb_connection_t* conexaoDoQt() {
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 != nullptr ? x11->connection() : nullptr;
}

void empilharAcimaDeTudo(xcb_connection_t* c, xcb_window_t janela) {
    const std::uint32_t modo = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(c, janela, XCB_CONFIG_WINDOW_STACK_MODE, &modo);
}

void empilharAbaixoDe(xcb_connection_t* c, xcb_window_t janela, xcb_window_t vizinha) {
    const std::uint32_t valores[] = {vizinha, XCB_STACK_MODE_BELOW};
    xcb_configure_window(c, janela, XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, valores);
}

}  // namespace

void NiveisX11::registrar(QWidget* janela, Nivel nivel) { registro_.registrar(janela, nivel); }

// The stack as the server has it now, so that only windows out of place move: raising
// every window in turn would pass the canvas over the toolbar for a moment, and the button
// under the pointer would see the pointer leave and come back (its tip hides, shows,
// restacks, hides… for ever). The topmost of ours goes above everything; then, from the
// top down, each goes right below the one that must be above it. A window only ever moves
// up, past other applications' windows and ours of lower levels.
void NiveisX11::empilhar() {
    const std::vector<QWidget*> ordem = registro_.visiveisEmOrdem();
    if (ordem.empty()) return;
    // A lone window of ours has nothing of ours to pass over: a raise is all it needs, and
    // it spares the round trip for the stack (the highlight switching on is just that).
    if (ordem.size() == 1) {
        ordem.front()->raise();
        return;
    }
    xcb_connection_t* c = conexaoDoQt();
    std::vector<xcb_window_t> nossas;
    nossas.reserve(ordem.size());
    for (QWidget* janela : ordem) nossas.push_back(static_cast<xcb_window_t>(janela->winId()));

    std::vector<xcb_window_t> pilha;
    if (c != nullptr) {
        const xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        Resposta<xcb_query_tree_reply_t> arvore(xcb_query_tree_reply(c, xcb_query_tree(c, raiz), nullptr));
        if (arvore) {
            const xcb_window_t* filhas = xcb_query_tree_children(arvore.get());
            pilha.assign(filhas, filhas + xcb_query_tree_children_length(arvore.get()));
        }
    }
    const auto naPilha = [&pilha](xcb_window_t j) { return std::find(pilha.begin(), pilha.end(), j); };
    // Stacking against a sibling needs both to be children of the root, as override-redirect
    // windows always are; anything else gets a plain raise in level order.
    if (c == nullptr || std::any_of(nossas.begin(), nossas.end(), [&](xcb_window_t j) { return naPilha(j) == pilha.end(); })) {
        for (QWidget* janela : ordem) janela->raise();
        return;
    }

    bool mudou = false;
    if (pilha.back() != nossas.back()) {
        pilha.erase(naPilha(nossas.back()));
        pilha.push_back(nossas.back());
        empilharAcimaDeTudo(c, nossas.back());
        mudou = true;
    }
    for (std::size_t i = nossas.size() - 1; i-- > 0;) {
        const auto acima = naPilha(nossas[i + 1]);
        if (acima != pilha.begin() && *(acima - 1) == nossas[i]) continue;
        pilha.erase(naPilha(nossas[i]));
        pilha.insert(naPilha(nossas[i + 1]), nossas[i]);
        empilharAbaixoDe(c, nossas[i], nossas[i + 1]);
        mudou = true;
    }
    if (mudou) xcb_flush(c);
}

void NiveisX11::sincronizar() {
    xcb_connection_t* c = conexaoDoQt();
    if (c == nullptr) return;
    // Any reply comes after every earlier request has been carried out.
    Resposta<xcb_get_input_focus_reply_t> foco(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

// An empty bounding shape: the server draws nothing of the window, and a compositor
// composites nothing of it.
bool NiveisX11::recolher(QWidget& janela, bool recolhida) {
    // Under XWayland the window would stay a screen-sized surface of the desktop's, which
    // may take the clicks that its empty input shape lets through on X11.
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY")) return false;
    xcb_connection_t* c = conexaoDoQt();
    if (c == nullptr || !janela.isVisible() || !janela.testAttribute(Qt::WA_WState_Created)) return false;
    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(c, &xcb_xfixes_id);
    if (xfixes == nullptr || xfixes->present == 0) return false;
    const auto id = static_cast<xcb_window_t>(janela.winId());
    if (recolhida) {
        const xcb_xfixes_region_t vazia = xcb_generate_id(c);
        xcb_xfixes_create_region(c, vazia, 0, nullptr);
        xcb_xfixes_set_window_shape_region(c, id, XCB_SHAPE_SK_BOUNDING, 0, 0, vazia);
        xcb_xfixes_destroy_region(c, vazia);
    } else {
        xcb_xfixes_set_window_shape_region(c, id, XCB_SHAPE_SK_BOUNDING, 0, 0, XCB_NONE);
    }
    xcb_flush(c);
    return true;
}

}  // namespace tarvelo::x11
