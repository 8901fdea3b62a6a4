// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plataforma/sobreposicao.h"
#include "plataforma/wayland/camada.h"

#include <QImage>
#include <QRegion>
#include <QTimer>

#include <array>
#include <cstddef>
#include <cstdint>

struct wl_buffer;
struct wl_callback;
struct wl_surface;
struct zwlr_layer_surface_v1;

namespace tarvelo::wayland {

class ConexaoWayland;

// A layer surface of ours on the overlay layer of one output, with an empty input region, so
// every pointer event and click goes to the window below. Painted in shared memory at the
// output's scale, only where something changed and at most once a frame: of its two buffers
// one shows while the other is painted, and each remembers what changed since it last showed.
class SuperficieCamada final : public SuperficieSobreposta {
public:
    // `saida` is the output's name in the registry; it must be one of the connection's.
    SuperficieCamada(ConexaoWayland& conexao, std::uint32_t saida);
    ~SuperficieCamada() override;

    void mostrar() override;
    void esconder() override;
    void atualizar(const QRegion& sujo) override;
    void atualizarTudo() override;
    double razaoDePixels() const override { return escala_; }

    // The compositor's events, through the listeners.
    static void configurar(void* dados, zwlr_layer_surface_v1* camada, std::uint32_t serial, std::uint32_t largura,
                           std::uint32_t altura);
    static void fechada(void* dados, zwlr_layer_surface_v1* camada);
    static void quadroFeito(void* dados, wl_callback* chamada, std::uint32_t);
    static void liberado(void* dados, wl_buffer* buffer);

private:
    struct Buffer {
        wl_buffer* buffer = nullptr;
        void* dados = nullptr;
        std::size_t bytes = 0;
        QImage imagem;
        bool ocupado = false;
        // What changed since this buffer last showed.
        QRegion atrasado;
    };

    void destruir();
    bool criarBuffers();
    void soltarBuffers();
    void pintar();

    ConexaoWayland& conexao_;
    std::uint32_t saida_;
    Camada camada_;
    wl_callback* quadro_ = nullptr;
    std::array<Buffer, 2> buffers_;
    QSize tamanho_;
    int escala_ = 1;
    bool configurada_ = false;
    QRegion sujo_;
    // Paints once control is back in the event loop, as a window's update does: what asks
    // for a repaint may change what shows right after asking.
    QTimer pintura_;
};

}  // namespace tarvelo::wayland
