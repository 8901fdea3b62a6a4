// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <wayland-client.h>

// The protocol names an argument `namespace`: fine in C, a keyword in C++.
#define namespace namespace_
#include "wlr-layer-shell-unstable-v1-client.h"
#undef namespace

#include <cstdint>

namespace tarvelo::wayland {

class ConexaoWayland;

// A surface of ours on the overlay layer of one output, taking no room from panels and no
// pointer input (an empty input region: the pointer goes to what is below).
struct Camada {
    wl_surface* superficie = nullptr;
    zwlr_layer_surface_v1* camada = nullptr;

    // Committed without a buffer: the compositor answers with the size to draw at.
    // `ancoras` and a size of 0 stretch it along those edges.
    static Camada criar(ConexaoWayland& conexao, wl_output* saida, const char* nome, std::uint32_t ancoras,
                        std::uint32_t largura, std::uint32_t altura, std::uint32_t teclado, int escala,
                        const zwlr_layer_surface_v1_listener& ouvinte, void* dados);
    void destruir();
};

}  // namespace tarvelo::wayland
