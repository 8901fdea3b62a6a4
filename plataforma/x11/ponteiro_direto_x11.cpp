// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/x11/ponteiro_direto_x11.h"

#include "plataforma/x11/conexao_x11.h"
#include "prefs/diario.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <xcb/xinput.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace tarvelo::x11 {

namespace {

constexpr std::uint32_t mascaraDoPonteiro = XCB_INPUT_XI_EVENT_MASK_BUTTON_PRESS |
                                            XCB_INPUT_XI_EVENT_MASK_BUTTON_RELEASE | XCB_INPUT_XI_EVENT_MASK_MOTION;

xcb_connection_t* conexaoDoQt() {
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 != nullptr ? x11->connection() : nullptr;
}

// A connection's selection on a window, device by device, as the server sends it back:
// a header and its mask words, one after another.
using Selecao = std::vector<std::uint32_t>;

std::optional<Selecao> selecao(xcb_connection_t* c, xcb_window_t janela) {
    Resposta<xcb_input_xi_get_selected_events_reply_t> r(
        xcb_input_xi_get_selected_events_reply(c, xcb_input_xi_get_selected_events(c, janela), nullptr));
    if (!r) return std::nullopt;
    Selecao s;
    for (auto it = xcb_input_xi_get_selected_events_masks_iterator(r.get()); it.rem > 0;
         xcb_input_event_mask_next(&it)) {
        std::uint32_t cabeca = 0;
        static_assert(sizeof(xcb_input_event_mask_t) == sizeof(cabeca));
        std::memcpy(&cabeca, it.data, sizeof(cabeca));
        s.push_back(cabeca);
        const std::uint32_t* bits = xcb_input_event_mask_mask(it.data);
        s.insert(s.end(), bits, bits + it.data->mask_len);
    }
    return s;
}

// Calls `f` with the first mask word of each device of the selection.
template <typename F>
void paraCadaDispositivo(Selecao& s, F f) {
    for (std::size_t i = 0; i < s.size();) {
        xcb_input_event_mask_t cabeca;
        std::memcpy(&cabeca, &s[i], sizeof(cabeca));
        if (cabeca.mask_len > 0) f(s[i + 1]);
        i += 1 + cabeca.mask_len;
    }
}

bool selecionar(xcb_connection_t* c, xcb_window_t janela, const Selecao& s) {
    // Every device's header counts, an empty mask's too.
    std::uint16_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++n) {
        xcb_input_event_mask_t cabeca;
        std::memcpy(&cabeca, &s[i], sizeof(cabeca));
        i += 1 + cabeca.mask_len;
    }
    Resposta<xcb_generic_error_t> falha(xcb_request_check(
        c, xcb_input_xi_select_events_checked(c, janela, n, reinterpret_cast<const xcb_input_event_mask_t*>(s.data()))));
    return !falha;
}

Selecao dosMestres(std::uint32_t bits) {
    xcb_input_event_mask_t cabeca{XCB_INPUT_DEVICE_ALL_MASTER, 1};
    std::uint32_t palavra = 0;
    std::memcpy(&palavra, &cabeca, sizeof(palavra));
    return {palavra, bits};
}

double fp1616(xcb_input_fp1616_t valor) { return double(valor) / 65536.0; }

Qt::MouseButton botaoQt(std::uint32_t botao) {
    switch (botao) {
    case 1: return Qt::LeftButton;
    case 2: return Qt::MiddleButton;
    case 3: return Qt::RightButton;
    // 4 to 7 are the wheels, which Qt reads from the scroll valuators instead.
    case 8: return Qt::BackButton;
    case 9: return Qt::ForwardButton;
    default: return Qt::NoButton;
    }
}

Qt::KeyboardModifiers modificadores(std::uint32_t estado) {
    Qt::KeyboardModifiers m;
    if (estado & XCB_MOD_MASK_SHIFT) m |= Qt::ShiftModifier;
    if (estado & XCB_MOD_MASK_CONTROL) m |= Qt::ControlModifier;
    if (estado & XCB_MOD_MASK_1) m |= Qt::AltModifier;
    if (estado & XCB_MOD_MASK_4) m |= Qt::MetaModifier;
    return m;
}

}  // namespace

PonteiroDiretoX11::PonteiroDiretoX11() = default;

PonteiroDiretoX11::~PonteiroDiretoX11() = default;

bool PonteiroDiretoX11::conectar() {
    if (conexao_) return true;
    if (indisponivel_) return false;
    // Tried once: a server without XInput 2 will not grow it.
    indisponivel_ = true;
    QString erro;
    // The same version Qt announces, so the server reports the same events to both.
    std::unique_ptr<ConexaoX11> conexao = ConexaoX11::abrirComXInput2(2, opcodeXInput_, erro);
    if (!conexao) {
        qCWarning(diario, "leitura direta do ponteiro indisponível: %s", qPrintable(erro));
        return false;
    }
    conexao->aoLer([this] { escoar(); });
    conexao_ = std::move(conexao);
    indisponivel_ = false;
    return true;
}

void PonteiroDiretoX11::assumir(QWidget* janela) {
    xcb_connection_t* qt = conexaoDoQt();
    if (janela == nullptr || qt == nullptr || !conectar()) return;
    const auto id = xcb_window_t(janela->winId());
    esquecerDestruidas();
    if (std::any_of(assumidas_.begin(), assumidas_.end(), [&](const Assumida& a) { return a.id == id; })) return;

    // Qt must have selected them itself (it does unless XInput 2 is off for it): only then
    // is what it gets from us what it would have read. It selects them device by device
    // (all devices, or each), and a press goes to one client only: every one of them goes.
    const std::optional<Selecao> doQt = selecao(qt, id);
    if (!doQt) return;
    Selecao semPonteiro = *doQt;
    bool completa = false;
    paraCadaDispositivo(semPonteiro, [&](std::uint32_t& bits) {
        if ((bits & mascaraDoPonteiro) == mascaraDoPonteiro) completa = true;
        bits &= ~mascaraDoPonteiro;
    });
    if (!completa || !selecionar(qt, id, semPonteiro)) return;
    // Master devices only: one copy of each event, where every device would add the
    // physical device's own.
    if (!selecionar(conexao_->xcb(), id, dosMestres(mascaraDoPonteiro))) {
        qCWarning(diario, "leitura direta do ponteiro recusada pelo servidor X");
        selecionar(qt, id, *doQt);
        return;
    }
    assumidas_.push_back({id, janela, *doQt});
}

void PonteiroDiretoX11::esquecerDestruidas() {
    assumidas_.erase(std::remove_if(assumidas_.begin(), assumidas_.end(), [](const Assumida& a) { return !a.janela; }),
                     assumidas_.end());
}

void PonteiroDiretoX11::escoar() {
    if (!conexao_) return;
    while (xcb_generic_event_t* evento = conexao_->proximoEvento()) {
        if ((evento->response_type & 0x7f) == XCB_GE_GENERIC &&
            reinterpret_cast<const xcb_ge_generic_event_t*>(evento)->extension == opcodeXInput_) {
            entregar(evento);
        }
        std::free(evento);
        // A callback may have ended the connection (a nested loop that lost it).
        if (!conexao_) return;
    }
    if (conexao_->comErro()) perderConexao();
}

void PonteiroDiretoX11::entregar(const void* bruto) {
    // Presses, releases and moves share one layout.
    const auto* e = static_cast<const xcb_input_button_press_event_t*>(bruto);
    QEvent::Type tipo;
    switch (e->event_type) {
    case XCB_INPUT_BUTTON_PRESS: tipo = QEvent::MouseButtonPress; break;
    case XCB_INPUT_BUTTON_RELEASE: tipo = QEvent::MouseButtonRelease; break;
    case XCB_INPUT_MOTION: tipo = QEvent::MouseMove; break;
    default: return;
    }
    const auto assumida = std::find_if(assumidas_.begin(), assumidas_.end(), [&](const Assumida& a) {
        return a.id == e->event;
    });
    if (assumida == assumidas_.end() || !assumida->janela) return;
    QWindow* janela = assumida->janela->windowHandle();
    if (janela == nullptr) return;

    const Qt::MouseButton botao = tipo == QEvent::MouseMove ? Qt::NoButton : botaoQt(e->detail);
    if (tipo != QEvent::MouseMove && botao == Qt::NoButton) return;
    // The event carries the buttons held before it; Qt wants them as they are after it.
    Qt::MouseButtons botoes;
    const std::uint32_t* mascara = xcb_input_button_press_button_mask(e);
    for (std::uint32_t b = 1; b < 32 * std::uint32_t(e->buttons_len) && b < 32; ++b) {
        if (mascara[b / 32] & (1u << (b % 32))) botoes |= botaoQt(b);
    }
    if (tipo == QEvent::MouseButtonPress) botoes |= botao;
    if (tipo == QEvent::MouseButtonRelease) botoes &= ~Qt::MouseButtons(botao);

    // Positions in device pixels, as Qt's own connection gives them.
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::SynchronousDelivery>(
        janela, e->time, QPointF(fp1616(e->event_x), fp1616(e->event_y)),
        QPointF(fp1616(e->root_x), fp1616(e->root_y)), botoes, botao, tipo, modificadores(e->mods.effective));
}

void PonteiroDiretoX11::perderConexao() {
    qCWarning(diario, "leitura direta do ponteiro perdeu a conexão com o servidor X");
    // The windows go back to Qt's own way.
    if (xcb_connection_t* qt = conexaoDoQt()) {
        for (const Assumida& a : assumidas_) {
            if (a.janela) selecionar(qt, a.id, a.doQt);
        }
    }
    assumidas_.clear();
    conexao_.reset();
}

}  // namespace tarvelo::x11
