// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/wayland/teclado_da_camada.h"

#include "plataforma/wayland/camada.h"
#include "plataforma/wayland/conexao_wayland.h"

#include <xkbcommon/xkbcommon.h>


#include <QApplication>
#include <QKeyEvent>
#include <QtGui/private/qxkbcommon_p.h>

#include <sys/mman.h>
#include <unistd.h>

namespace tarvelo::wayland {

namespace {

// Takes the keyboard through a tiny layer surface and sends its keys to a Qt widget. The
// constructor makes the pixel and the surface and puts teclou in the connection's aoTeclar;
// configurar then attaches the pixel, without which the surface would not show. destruir undoes
// all this, when the object goes or the compositor closes the surface. The connection has a single
// aoTeclar, so only one of these should live at a time.
const zwlr_layer_surface_v1_listener ouvinteDaCamada{
    [](void* d, zwlr_layer_surface_v1* c, std::uint32_t s, std::uint32_t l, std::uint32_t a) {
        TecladoDaCamada::configurar(d, c, s, l, a);
    },
    [](void* d, zwlr_layer_surface_v1* c) { TecladoDaCamada::fechada(d, c); },
};

// One transparent pixel: a layer surface shows, and so takes the keyboard, only with a buffer.
wl_buffer* pixelTransparente(wl_shm* shm) {
    const int fd = memfd_create("tarvelo-teclado", MFD_CLOEXEC);
    if (fd < 0) return nullptr;
    // One pixel of four bytes. The new memory reads as zeros, already transparent, so it is never
    // mapped or written.
    if (ftruncate(fd, 4) < 0) {
        close(fd);
        return nullptr;
    }
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, 4);
    wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, 1, 1, 4, WL_SHM_FORMAT_ARGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    return buffer;
}

}  // namespace

TecladoDaCamada::TecladoDaCamada(ConexaoWayland& conexao, std::uint32_t saida, QWidget& janela)
    : conexao_(conexao), janela_(&janela) {
    const ConexaoWayland::Saida* s = conexao_.saida(saida);
    // Returning early leaves an object that receives no keys; the caller is not told.
    if (s == nullptr || conexao_.camadas() == nullptr || conexao_.perdida()) return;
    // Made before the surface, as configurar attaches it.
    buffer_ = pixelTransparente(conexao_.shm());
    if (buffer_ == nullptr) return;
    camada_ = Camada::criar(conexao_, s->output, "tarvelo-teclado",
                            ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT, 1, 1,
                            ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE, 1, ouvinteDaCamada, this);
    // The handler holds this object's address, so destruir must replace it before the object goes.
    conexao_.aoTeclar = [this](xkb_state* estado, std::uint32_t codigo, bool apertada) {
        teclou(estado, codigo, apertada);
    };
    conexao_.enviar();
}

TecladoDaCamada::~TecladoDaCamada() {
    destruir();
    conexao_.enviar();
}

void TecladoDaCamada::destruir() {
    // A handler that does nothing, rather than an empty one: a late key still finds something to
    // call.
    conexao_.aoTeclar = [](xkb_state*, std::uint32_t, bool) {};
    camada_.destruir();
    if (buffer_ != nullptr) wl_buffer_destroy(buffer_);
    buffer_ = nullptr;
}

void TecladoDaCamada::configurar(void* dados, zwlr_layer_surface_v1* camada, std::uint32_t serial, std::uint32_t,
                                 std::uint32_t) {
    auto* t = static_cast<TecladoDaCamada*>(dados);
    // Acknowledged before the commit, as the protocol asks. The size offered is ignored, since the
    // surface stays 1x1.
    zwlr_layer_surface_v1_ack_configure(camada, serial);
    wl_surface_attach(t->camada_.superficie, t->buffer_, 0, 0);
    wl_surface_damage(t->camada_.superficie, 0, 0, 1, 1);
    wl_surface_commit(t->camada_.superficie);
}

void TecladoDaCamada::fechada(void* dados, zwlr_layer_surface_v1*) { static_cast<TecladoDaCamada*>(dados)->destruir(); }

void TecladoDaCamada::teclou(xkb_state* estado, std::uint32_t codigo, bool apertada) {
    // The window may be destroyed before this object; the QPointer is then null and the key is
    // dropped.
    if (janela_.isNull()) return;
    // xkb numbers keys 8 above evdev.
    const xkb_keycode_t tecla = codigo + 8;
    const xkb_keysym_t simbolo = xkb_state_key_get_one_sym(estado, tecla);
    const Qt::KeyboardModifiers mods = QXkbCommon::modifiers(estado);
    const int qt = QXkbCommon::keysymToQtKey(simbolo, mods, estado, tecla);
    const QString texto = QXkbCommon::lookupString(estado, tecla);
    // The native scan code is the evdev number, not the shifted one: for evdev 30, xkb is asked
    // about 38 and the event carries 30.
    QKeyEvent evento(apertada ? QEvent::KeyPress : QEvent::KeyRelease, qt, mods, codigo, simbolo, 0, texto);
    // The focused child (a text being typed) first, as Qt would deliver it.
    QWidget* alvo = janela_->focusWidget() != nullptr ? janela_->focusWidget() : janela_.data();
    // Delivered before the call returns, so the event can live on the stack. Nothing of this
    // object is used afterwards, as the widget's handler may run code that destroys it.
    QCoreApplication::sendEvent(alvo, &evento);
}

}  // namespace tarvelo::wayland
