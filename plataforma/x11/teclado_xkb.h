// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/tecla.h"

#include <QString>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

struct xcb_connection_t;
struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace tarvelo::x11 {

// The core keyboard's keymap and modifier state, read with xkbcommon on one connection.
// The state follows XKB's StateNotify; the keymap is reloaded when it is next needed after
// a keyboard or mapping change, so a burst of notifications costs one reload.
class TecladoXkb {
public:
    // Sets XKB up on the connection and selects its notifications for the core keyboard.
    // None, with the reason in `erro`, when the server has no usable XKB.
    static std::unique_ptr<TecladoXkb> abrir(xcb_connection_t* c, std::uint8_t& primeiroEvento, QString& erro);
    ~TecladoXkb();
    TecladoXkb(const TecladoXkb&) = delete;
    TecladoXkb& operator=(const TecladoXkb&) = delete;

    // An XKB event of this connection (its first byte is the extension's first event).
    void notificar(const void* evento);

    // The key's modifiers, its character without modifiers in the current layout (empty
    // for control characters) and what it types now, into `tecla`.
    void ler(std::uint8_t keycode, Tecla& tecla);

    // How the server repeats a held key: after `atraso`, then every `intervalo`.
    struct Repeticao {
        std::chrono::milliseconds atraso;
        std::chrono::milliseconds intervalo;
    };
    // None when the server does not repeat this key now (repeats off, for it or for all).
    // Asks the server again only after its settings changed.
    std::optional<Repeticao> repeticao(std::uint8_t keycode);

private:
    TecladoXkb(xcb_connection_t* c, std::int32_t dispositivo, xkb_context* contexto);
    bool carregar();
    void lerControles();

    xcb_connection_t* c_;
    std::int32_t dispositivo_;
    xkb_context* contexto_;
    xkb_keymap* mapa_ = nullptr;
    xkb_state* estado_ = nullptr;
    bool mapaVelho_ = false;
    // The server's repeat settings, as of the last change it told.
    bool controlesVelhos_ = true;
    bool repete_ = false;
    std::chrono::milliseconds atraso_{0};
    std::chrono::milliseconds intervalo_{0};
    std::array<std::uint8_t, 32> repetem_{};
    std::uint32_t indiceControl_ = 0;
    std::uint32_t indiceAlt_ = 0;
    std::uint32_t indiceShift_ = 0;
    std::uint32_t indiceSuper_ = 0;
};

}  // namespace tarvelo::x11
