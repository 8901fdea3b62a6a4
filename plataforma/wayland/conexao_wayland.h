// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSocketNotifier>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct wl_compositor;
struct wl_display;
struct wl_keyboard;
struct wl_seat;
struct xkb_context;
struct xkb_keymap;
struct xkb_state;
struct wl_output;
struct wl_registry;
struct wl_shm;
struct zwlr_layer_shell_v1;
struct zxdg_output_manager_v1;
struct zxdg_output_v1;

namespace tarvelo::wayland {

// A connection of our own to the Wayland compositor, beside Qt's X11 one, read on the main
// thread whenever the compositor writes: nothing of it runs while the compositor is silent.
class ConexaoWayland {
public:
    struct Saida {
        wl_output* output = nullptr;
        zxdg_output_v1* xdg = nullptr;
        std::uint32_t nome = 0;
        // Global logical points, from xdg-output; the mode's pixels until it speaks.
        QRect geometria;
        int escala = 1;
    };

    // None (with the reason in `motivo`) when WAYLAND_DISPLAY names no compositor that answers.
    static std::unique_ptr<ConexaoWayland> abrir(QString& motivo);
    ~ConexaoWayland();
    ConexaoWayland(const ConexaoWayland&) = delete;
    ConexaoWayland& operator=(const ConexaoWayland&) = delete;

    wl_display* display() const { return display_; }
    wl_compositor* compositor() const { return compositor_; }
    wl_shm* shm() const { return shm_; }
    // Null when the compositor offers no layer surfaces.
    zwlr_layer_shell_v1* camadas() const { return camadas_; }
    const std::vector<std::unique_ptr<Saida>>& saidas() const { return saidas_; }
    // The output of that name in the registry; none once it has gone.
    const Saida* saida(std::uint32_t nome) const;

    // Keys of the seat's keyboard that reach a surface of ours, with the keyboard's state
    // (layout, modifiers) as the compositor keeps it; `codigo` is the evdev code.
    std::function<void(xkb_state* estado, std::uint32_t codigo, bool apertada)> aoTeclar =
        [](xkb_state*, std::uint32_t, bool) {};

    // Sends what waits; after every batch of requests.
    void enviar();
    bool perdida() const { return perdida_; }

    // Called once the connection is lost.
    std::function<void()> aoPerder = [] {};

    // The registry's events, through its listener.
    static void global(void* dados, wl_registry* registro, std::uint32_t nome, const char* interface,
                       std::uint32_t versao);
    static void globalRemovido(void* dados, wl_registry* registro, std::uint32_t nome);
    static void capacidades(void* dados, wl_seat* seat, std::uint32_t capacidades);
    static void mapaDoTeclado(void* dados, wl_keyboard*, std::uint32_t formato, int fd, std::uint32_t tamanho);
    static void tecla(void* dados, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t codigo,
                      std::uint32_t estado);
    static void modificadores(void* dados, wl_keyboard*, std::uint32_t, std::uint32_t baixos, std::uint32_t presos,
                              std::uint32_t travados, std::uint32_t grupo);

private:
    ConexaoWayland() = default;
    void soltarMapa();
    void ler();
    void perder();
    void acrescentarSaida(wl_output* output, std::uint32_t nome);
    void pedirXdg(Saida& saida);

    wl_display* display_ = nullptr;
    wl_registry* registro_ = nullptr;
    wl_compositor* compositor_ = nullptr;
    wl_shm* shm_ = nullptr;
    zwlr_layer_shell_v1* camadas_ = nullptr;
    zxdg_output_manager_v1* xdgOutputs_ = nullptr;
    wl_seat* seat_ = nullptr;
    wl_keyboard* teclado_ = nullptr;
    xkb_context* xkb_ = nullptr;
    xkb_keymap* mapa_ = nullptr;
    xkb_state* estadoDoTeclado_ = nullptr;
    std::vector<std::unique_ptr<Saida>> saidas_;
    std::unique_ptr<QSocketNotifier> leitor_;
    bool perdida_ = false;
};

}  // namespace tarvelo::wayland
