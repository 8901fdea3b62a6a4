// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plataforma/sobreposicao.h"
#include "plataforma/wayland/camada.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>

struct wl_buffer;
struct wl_surface;
struct xkb_state;
struct zwlr_layer_surface_v1;

namespace tarvelo::wayland {

class ConexaoWayland;

// The keyboard for a window of ours under XWayland, which a Wayland desktop gives an X window
// only while it has the focus, and never to an override-redirect one: a one-point layer surface
// of ours with the exclusive keyboard and no input region (the pointer goes on to the window
// below) hands every key on to the window as a Qt key event.
class TecladoDaCamada final : public Sobreposicoes::Teclado {
public:
    TecladoDaCamada(ConexaoWayland& conexao, std::uint32_t saida, QWidget& janela);
    ~TecladoDaCamada() override;

    // The compositor's events, through the listeners.
    static void configurar(void* dados, zwlr_layer_surface_v1* camada, std::uint32_t serial, std::uint32_t,
                           std::uint32_t);
    static void fechada(void* dados, zwlr_layer_surface_v1*);

private:
    void teclou(xkb_state* estado, std::uint32_t codigo, bool apertada);
    void destruir();

    ConexaoWayland& conexao_;
    QPointer<QWidget> janela_;
    Camada camada_;
    wl_buffer* buffer_ = nullptr;
};

}  // namespace tarvelo::wayland
