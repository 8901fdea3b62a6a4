// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/tecla.h"

#include <QString>

#include <cstdint>
#include <memory>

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

private:
    TecladoXkb(xcb_connection_t* c, std::int32_t dispositivo, xkb_context* contexto);
    bool carregar();

    xcb_connection_t* c_;
    std::int32_t dispositivo_;
    xkb_context* contexto_;
    xkb_keymap* mapa_ = nullptr;
    xkb_state* estado_ = nullptr;
    bool mapaVelho_ = false;
    std::uint32_t indiceControl_ = 0;
    std::uint32_t indiceAlt_ = 0;
    std::uint32_t indiceShift_ = 0;
    std::uint32_t indiceSuper_ = 0;
};

}  // namespace tarvelo::x11
