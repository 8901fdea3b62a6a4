// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/tecla.h"

#include <functional>

namespace tarvelo {

// Every key press of the desktop, read passively and handed on as a Tecla. It never takes
// a key from anyone, and keys typed while another program holds the keyboard (a password
// prompt, a screen locker) never reach it.
class Escuta {
public:
    virtual ~Escuta() = default;

    // Starts listening; true when listening (also when it already was). False, with the
    // error line "escuta não nasceu", when the platform cannot listen.
    virtual bool ligar() = 0;
    // Safe to call when not listening.
    virtual void desligar() = 0;
    virtual bool ativa() const = 0;

    // Whether this platform lets us read the keyboard now. Platforms that need no
    // permission answer true.
    virtual bool temPermissao() const = 0;
    // Asks the system for that permission (its own prompt or settings page); does nothing
    // where no permission is needed.
    virtual void pedirPermissao() = 0;

    // Why the last ligar() failed: a permission that only a fresh start of the program can
    // use, so a relaunch may help; or what the desktop lacks, which a new copy would lack too.
    enum class Falta { desconhecida, permissao, xinput2, xkb };
    virtual Falta falta() const { return Falta::desconhecida; }

    // Every key press, on the main thread. Never kept or logged by the listener.
    std::function<void(const Tecla&)> aoTeclar = [](const Tecla&) {};
};

}  // namespace tarvelo
