// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/x11/compositor_x11.h"

#include "plataforma/x11/conexao_x11.h"
#include "prefs/diario.h"

#include <xcb/xfixes.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace tarvelo::x11 {

CompositorX11::CompositorX11() {
    QString erro;
    conexao_ = ConexaoX11::abrir(erro);
    if (!conexao_) {
        qCWarning(diario, "compositor desconhecido: %s", qPrintable(erro));
        return;
    }
    xcb_connection_t* c = conexao_->xcb();

    const xcb_query_extension_reply_t* extensao = xcb_get_extension_data(c, &xcb_xfixes_id);
    // The server ignores XFixes requests from a client that has not stated its version.
    Resposta<xcb_xfixes_query_version_reply_t> versao(
        extensao != nullptr && extensao->present != 0
            ? xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 1, 0), nullptr)
            : nullptr);
    if (!versao) {
        qCWarning(diario, "compositor desconhecido: o servidor X não tem XFixes");
        conexao_.reset();
        return;
    }
    primeiroEventoXFixes_ = extensao->first_event;

    // n is the X screen number, which is not a Qt screen index.
    const std::string nome = "_NET_WM_CM_S" + std::to_string(conexao_->numeroDaTela());
    Resposta<xcb_intern_atom_reply_t> atomo(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(nome.size()), nome.c_str()), nullptr));
    if (!atomo) {
        qCWarning(diario, "compositor desconhecido: %s sem átomo", nome.c_str());
        conexao_.reset();
        return;
    }
    selecao_ = atomo->atom;

    // Watch first, then read the owner, so a change between the two is not missed.
    xcb_xfixes_select_selection_input(c, conexao_->raiz(), selecao_,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    Resposta<xcb_get_selection_owner_reply_t> dono(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selecao_), nullptr));
    ativo_ = dono && dono->owner != XCB_NONE;

    // Notifications that came before the owner's reply are older than it.
    while (xcb_generic_event_t* velho = xcb_poll_for_queued_event(c)) std::free(velho);
    conexao_->aoLer([this] { escoar(); });
}

CompositorX11::~CompositorX11() = default;

bool CompositorX11::ativo() const { return ativo_; }

void CompositorX11::escoar() {
    if (!conexao_) return;
    std::optional<bool> novo;
    while (xcb_generic_event_t* evento = conexao_->proximoEvento()) {
        if ((evento->response_type & 0x7f) == primeiroEventoXFixes_ + XCB_XFIXES_SELECTION_NOTIFY) {
            const auto* aviso = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(evento);
            if (aviso->selection == selecao_) {
                novo = aviso->subtype == XCB_XFIXES_SELECTION_EVENT_SET_SELECTION_OWNER &&
                       aviso->owner != XCB_NONE;
            }
        }
        std::free(evento);
    }
    if (conexao_->comErro()) {
        qCWarning(diario, "compositor desconhecido: perdeu a conexão com o servidor X");
        conexao_.reset();
        return;
    }
    // Only the settled state matters: a compositor replaced within one batch is no change.
    if (novo && *novo != ativo_) {
        ativo_ = *novo;
        mudou(ativo_);
    }
}

}  // namespace tarvelo::x11
