// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/wayland/camada.h"

#include "plataforma/wayland/conexao_wayland.h"

namespace tarvelo::wayland {

// Queues every request that sets up a layer surface, then commits and flushes them together;
// destruir() undoes it. Camada is a plain pair of pointers with no destructor, so its holder must
// call destruir(), and copies share the same surface.
Camada Camada::criar(ConexaoWayland& conexao, wl_output* saida, const char* nome, std::uint32_t ancoras,
                     std::uint32_t largura, std::uint32_t altura, std::uint32_t teclado, int escala,
                     const zwlr_layer_surface_v1_listener& ouvinte, void* dados) {
    Camada c;
    c.superficie = wl_compositor_create_surface(conexao.compositor());
    wl_region* nada = wl_compositor_create_region(conexao.compositor());
    // The region's contents are copied by this request, so the region can go at once.
    wl_surface_set_input_region(c.superficie, nada);
    wl_region_destroy(nada);
    wl_surface_set_buffer_scale(c.superficie, escala);
    c.camada = zwlr_layer_shell_v1_get_layer_surface(conexao.camadas(), c.superficie, saida,
                                                     ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, nome);
    zwlr_layer_surface_v1_set_anchor(c.camada, ancoras);
    zwlr_layer_surface_v1_set_size(c.camada, largura, altura);
    // With -1 the surface also ignores the room panels reserve, and covers them.
    zwlr_layer_surface_v1_set_exclusive_zone(c.camada, -1);
    zwlr_layer_surface_v1_set_keyboard_interactivity(c.camada, teclado);
    zwlr_layer_surface_v1_add_listener(c.camada, &ouvinte, dados);
    wl_surface_commit(c.superficie);
    conexao.enviar();
    return c;
}

void Camada::destruir() {
    // The layer role goes before the surface it was given to; the nulls make a second call
    // harmless.
    if (camada != nullptr) zwlr_layer_surface_v1_destroy(camada);
    camada = nullptr;
    if (superficie != nullptr) wl_surface_destroy(superficie);
    superficie = nullptr;
}

}  // namespace tarvelo::wayland
