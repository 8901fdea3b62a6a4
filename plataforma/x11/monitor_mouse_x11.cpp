// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/x11/monitor_mouse_x11.h"

#include "plataforma/coordenadas.h"
#include "plataforma/x11/conexao_x11.h"
#include "prefs/diario.h"


#include <xcb/xinput.h>

#include <cstdlib>

namespace tarvelo::x11 {

namespace {

// A report per display frame at most: what the mouse does in between waits in the
// socket and comes as one batch, so a fast mouse costs one pointer query and one
// repaint a frame instead of one per event.
constexpr int msPorQuadro = 16;

}  // namespace

MonitorMouseX11::MonitorMouseX11() {
    reserva_.reserve(16);
    quadro_.setSingleShot(true);
    quadro_.setInterval(msPorQuadro);
    QObject::connect(&quadro_, &QTimer::timeout, [this] { retomar(); });
}

MonitorMouseX11::~MonitorMouseX11() = default;

bool MonitorMouseX11::ligado() const { return escutando_; }

bool MonitorMouseX11::abrir(bool avisar) {
    QString erro;
    std::uint8_t opcode = 0;
    // Announcing 2.2 (not 2.0) keeps raw pointer events coming while another client
    // grabs the pointer, as during a drag or with a menu open.
    std::unique_ptr<ConexaoX11> conexao = ConexaoX11::abrirComXInput2(2, opcode, erro);
    if (!conexao) {
        if (avisar) qCWarning(diario, "acompanhamento do mouse indisponível: %s", qPrintable(erro));
        return false;
    }
    xcb_connection_t* c = conexao->xcb();
    // Checked once: a server that takes the selection now takes it again later.
    Resposta<xcb_generic_error_t> falha(xcb_request_check(c, selecionar(c, conexao->raiz(), true, true)));
    if (falha) {
        if (avisar) {
            qCWarning(diario, "acompanhamento do mouse indisponível: o servidor X recusou os eventos (erro %d)",
                      falha->error_code);
        }
        return false;
    }
    opcodeXInput_ = opcode;
    conexao->aoLer([this] { escoar(); });
    conexao_ = std::move(conexao);
    return true;
}

xcb_void_cookie_t MonitorMouseX11::selecionar(xcb_connection_t* c, xcb_window_t raiz, bool sim, bool conferir) {
    struct {
        xcb_input_event_mask_t cabeca;
        std::uint32_t bits;
    } mascara{{XCB_INPUT_DEVICE_ALL_MASTER, 1},
              sim ? XCB_INPUT_XI_EVENT_MASK_RAW_MOTION | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS : 0U};
    return conferir ? xcb_input_xi_select_events_checked(c, raiz, 1, &mascara.cabeca)
                    : xcb_input_xi_select_events(c, raiz, 1, &mascara.cabeca);
}

bool MonitorMouseX11::ligar() {
    if (escutando_) return true;
    // A connection that broke while resting is opened anew.
    if (conexao_ && conexao_->comErro()) conexao_.reset();
    if (!conexao_) {
        if (!abrir(true)) return false;
    } else {
        // What came before the last stop is stale.
        while (xcb_generic_event_t* evento = conexao_->proximoEvento()) std::free(evento);
        selecionar(conexao_->xcb(), conexao_->raiz(), true, false);
        xcb_flush(conexao_->xcb());
    }
    escutando_ = true;
    ultimaPosicao_.reset();
    conexao_->retomar();
    return true;
}

// The connection stays open with nothing selected, so that switching on again is one
// request instead of a new connection and its round trips. The server sends it nothing
// meanwhile, and it is not even read until then.
void MonitorMouseX11::desligar() {
    if (!escutando_) return;
    escutando_ = false;
    ++geracao_;
    quadro_.stop();
    selecionar(conexao_->xcb(), conexao_->raiz(), false, false);
    xcb_flush(conexao_->xcb());
    conexao_->pausar();
}

void MonitorMouseX11::preparar() {
    if (conexao_ || !abrir(false)) return;
    selecionar(conexao_->xcb(), conexao_->raiz(), false, false);
    xcb_flush(conexao_->xcb());
    conexao_->pausar();
}

std::optional<Ponto> MonitorMouseX11::ponteiroEmRepouso() const {
    // While listening, a reply waited for here could pull events past the reader.
    if (escutando_ || !conexao_ || conexao_->comErro()) return std::nullopt;
    xcb_connection_t* c = conexao_->xcb();
    Resposta<xcb_query_pointer_reply_t> ponteiro(
        xcb_query_pointer_reply(c, xcb_query_pointer(c, conexao_->raiz()), nullptr));
    if (!ponteiro || ponteiro->same_screen == 0) return std::nullopt;
    return coordenadas::servidorParaCore(QPointF(ponteiro->root_x, ponteiro->root_y));
}

void MonitorMouseX11::perderConexao() {
    qCWarning(diario, "acompanhamento do mouse perdeu a conexão com o servidor X");
    escutando_ = false;
    ++geracao_;
    quadro_.stop();
    conexao_.reset();
}

void MonitorMouseX11::retomar() {
    // Reads what waited at once; an empty socket leaves the connection listening and
    // no timer running until the mouse stirs again.
    if (escutando_) conexao_->retomar();
}

// One pass per notification, so the loop can paint between batches however fast the
// mouse reports; after a report the connection rests for a frame, and what arrives
// meanwhile is the next batch.
void MonitorMouseX11::escoar() {
    if (!escutando_) return;
    xcb_connection_t* c = conexao_->xcb();

    // The spare buffer keeps the steady state free of allocations; a callback that runs
    // a nested event loop finds it taken and gets a fresh one.
    std::vector<Acontecimento> lote;
    lote.swap(reserva_);
    lote.clear();
    while (xcb_generic_event_t* evento = conexao_->proximoEvento()) {
        if ((evento->response_type & 0x7f) == XCB_GE_GENERIC) {
            const auto* ge = reinterpret_cast<const xcb_ge_generic_event_t*>(evento);
            if (ge->extension == opcodeXInput_) {
                if (ge->event_type == XCB_INPUT_RAW_MOTION) {
                    if (lote.empty() || lote.back() != Acontecimento::movimento) {
                        lote.push_back(Acontecimento::movimento);
                    }
                } else if (ge->event_type == XCB_INPUT_RAW_BUTTON_PRESS) {
                    // Raw buttons are physical: 2 is the middle one, 4 to 7 the wheels.
                    const auto* botao = reinterpret_cast<const xcb_input_raw_button_press_event_t*>(evento);
                    if (botao->detail == 1) lote.push_back(Acontecimento::cliqueEsquerdo);
                    if (botao->detail == 3) lote.push_back(Acontecimento::cliqueDireito);
                }
            }
        }
        std::free(evento);
    }
    if (conexao_->comErro()) {
        perderConexao();
        return;
    }
    const bool relatou = !lote.empty();
    const std::uint64_t geracao = geracao_;
    if (relatou) relatar(c, lote);
    if (lote.capacity() > reserva_.capacity()) reserva_.swap(lote);
    // A callback that stopped listening took the connection with it.
    if (relatou && geracao_ == geracao) {
        conexao_->pausar();
        quadro_.start();
    }
}

void MonitorMouseX11::relatar(xcb_connection_t* c, const std::vector<Acontecimento>& lote) {
    // One query for the whole batch: the highlight needs the latest point, not every step.
    Resposta<xcb_query_pointer_reply_t> ponteiro(
        xcb_query_pointer_reply(c, xcb_query_pointer(c, conexao_->raiz()), nullptr));
    if (!ponteiro) {
        if (conexao_->comErro()) perderConexao();
        return;
    }
    // The pointer is on another X screen, outside every window of ours.
    if (ponteiro->same_screen == 0) return;

    const std::pair<int, int> raiz{ponteiro->root_x, ponteiro->root_y};
    const Ponto p = coordenadas::servidorParaCore(QPointF(raiz.first, raiz.second));
    std::size_t ultimoMovimento = lote.size();
    for (std::size_t i = 0; i < lote.size(); ++i) {
        if (lote[i] == Acontecimento::movimento) ultimoMovimento = i;
    }
    const std::uint64_t geracao = geracao_;
    for (std::size_t i = 0; i < lote.size(); ++i) {
        switch (lote[i]) {
        case Acontecimento::movimento:
            if (i != ultimoMovimento || ultimaPosicao_ == raiz) continue;
            ultimaPosicao_ = raiz;
            aoMexer(p);
            break;
        case Acontecimento::cliqueEsquerdo: aoClicar(p, Botao::esquerdo); break;
        case Acontecimento::cliqueDireito: aoClicar(p, Botao::direito); break;
        }
        // The callback stopped (or restarted) listening: the rest of the batch is stale.
        if (geracao_ != geracao) return;
    }
}

}  // namespace tarvelo::x11
