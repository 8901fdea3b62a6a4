// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/wayland/teclado_da_camada.h"

#include "plataforma/wayland/conexao_wayland.h"

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

// The protocol names an argument `namespace`: fine in C, a keyword in C++.
#define namespace namespace_
#include "wlr-layer-shell-unstable-v1-client.h"
#undef namespace

#include <QApplication>
#include <QKeyEvent>
#include <QtGui/private/qxkbcommon_p.h>

#include <sys/mman.h>
#include <unistd.h>

namespace tarvelo::wayland {

namespace {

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
    const ConexaoWayland::Saida* s = nullptr;
    for (const auto& candidata : conexao_.saidas()) {
        if (candidata->nome == saida) s = candidata.get();
    }
    if (s == nullptr || conexao_.camadas() == nullptr || conexao_.perdida()) return;
    buffer_ = pixelTransparente(conexao_.shm());
    if (buffer_ == nullptr) return;
    superficie_ = wl_compositor_create_surface(conexao_.compositor());
    wl_region* nada = wl_compositor_create_region(conexao_.compositor());
    wl_surface_set_input_region(superficie_, nada);
    wl_region_destroy(nada);
    camada_ = zwlr_layer_shell_v1_get_layer_surface(conexao_.camadas(), superficie_, s->output,
                                                    ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, "tarvelo-teclado");
    zwlr_layer_surface_v1_set_anchor(camada_, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT);
    zwlr_layer_surface_v1_set_size(camada_, 1, 1);
    zwlr_layer_surface_v1_set_exclusive_zone(camada_, -1);
    zwlr_layer_surface_v1_set_keyboard_interactivity(camada_,
                                                     ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE);
    zwlr_layer_surface_v1_add_listener(camada_, &ouvinteDaCamada, this);
    wl_surface_commit(superficie_);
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
    conexao_.aoTeclar = [](xkb_state*, std::uint32_t, bool) {};
    if (camada_ != nullptr) zwlr_layer_surface_v1_destroy(camada_);
    camada_ = nullptr;
    if (superficie_ != nullptr) wl_surface_destroy(superficie_);
    superficie_ = nullptr;
    if (buffer_ != nullptr) wl_buffer_destroy(buffer_);
    buffer_ = nullptr;
}

void TecladoDaCamada::configurar(void* dados, zwlr_layer_surface_v1* camada, std::uint32_t serial, std::uint32_t,
                                 std::uint32_t) {
    auto* t = static_cast<TecladoDaCamada*>(dados);
    zwlr_layer_surface_v1_ack_configure(camada, serial);
    wl_surface_attach(t->superficie_, t->buffer_, 0, 0);
    wl_surface_damage(t->superficie_, 0, 0, 1, 1);
    wl_surface_commit(t->superficie_);
}

void TecladoDaCamada::fechada(void* dados, zwlr_layer_surface_v1*) { static_cast<TecladoDaCamada*>(dados)->destruir(); }

void TecladoDaCamada::teclou(xkb_state* estado, std::uint32_t codigo, bool apertada) {
    if (janela_.isNull()) return;
    // xkb numbers keys 8 above evdev.
    const xkb_keycode_t tecla = codigo + 8;
    const xkb_keysym_t simbolo = xkb_state_key_get_one_sym(estado, tecla);
    const Qt::KeyboardModifiers mods = QXkbCommon::modifiers(estado);
    const int qt = QXkbCommon::keysymToQtKey(simbolo, mods, estado, tecla);
    const QString texto = QXkbCommon::lookupString(estado, tecla);
    QKeyEvent evento(apertada ? QEvent::KeyPress : QEvent::KeyRelease, qt, mods, codigo, simbolo, 0, texto);
    // The focused child (a text being typed) first, as Qt would deliver it.
    QWidget* alvo = janela_->focusWidget() != nullptr ? janela_->focusWidget() : janela_.data();
    QCoreApplication::sendEvent(alvo, &evento);
}

}  // namespace tarvelo::wayland
