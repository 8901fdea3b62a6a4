// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plataforma/pintura_direta.h"

#include <xcb/xcb.h>
#include <xcb/shm.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace tarvelo::x11 {

class ConexaoX11;

// MIT-SHM images put on the window from a private connection. Two segments take turns: the
// server says when it is done reading one (a completion event), and that word is read,
// without waiting, only when the segment is wanted again a frame later. The connection never
// wakes the main loop.
class PinturaDiretaX11 final : public PinturaDireta {
public:
    PinturaDiretaX11();
    ~PinturaDiretaX11() override;

    bool pintar(QWidget& janela, const QRect& area, const std::function<void(QPainter&)>& desenhar) override;

private:
    struct Segmento {
        xcb_shm_seg_t id = 0;
        std::uint8_t* dados = nullptr;
        std::size_t tamanho = 0;
        // Put and not yet read to the end by the server; the put's sequence number.
        bool emUso = false;
        std::uint16_t sequencia = 0;
    };

    bool conectar();
    void desconectar();
    // Takes the server's completion events and errors.
    void escoar();
    // The native window's GC, made once per window; false when its pixels are not ours to write.
    bool prepararJanela(xcb_window_t janela);
    Segmento* segmentoLivre(std::size_t tamanho);
    bool criar(Segmento& s, std::size_t tamanho);
    void liberar(Segmento& s);

    std::unique_ptr<ConexaoX11> conexao_;
    std::uint8_t primeiroEventoShm_ = 0;
    bool indisponivel_ = false;
    std::array<Segmento, 2> segmentos_{};
    std::size_t proximo_ = 0;
    xcb_window_t janela_ = XCB_NONE;
    xcb_gcontext_t gc_ = XCB_NONE;
    std::uint8_t profundidade_ = 0;
};

}  // namespace tarvelo::x11
