// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/x11/entrada_segura_x11.h"

#include "plataforma/x11/escuta_x11.h"

namespace tarvelo::x11 {

void EntradaSeguraX11::vigiar() {
    vigiando_ = true;
    // Again while watching: a bus that came up since lets the field watch start now.
    campo_.vigiar();
}

void EntradaSeguraX11::parar() {
    if (!vigiando_) return;
    vigiando_ = false;
    campo_.parar();
}

bool EntradaSeguraX11::ativa() {
    if (!vigiando_) return false;
    // The grab first: it costs nothing and needs no bus.
    return escuta_.tecladoPreso() || campo_.senhaEmFoco();
}

}  // namespace tarvelo::x11
