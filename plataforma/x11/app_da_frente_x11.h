// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plataforma/app_da_frente.h"

namespace tarvelo::x11 {

// Asks the window manager through EWMH when one runs, the server's input focus when
// none does. Each call opens a connection of its own: it is used only when drawing
// mode opens and closes, and nothing is kept that could go stale in between.
class AppDaFrenteX11 final : public AppDaFrente {
public:
    // Our own windows count too (with our pid): the caller decides what to skip.
    std::optional<AppAtiva> frente() const override;
    // Also true when the server cannot be reached: there is nothing left to activate.
    bool terminou(const AppAtiva& app) const override;
    bool ativar(const AppAtiva& app) override;
};

}  // namespace tarvelo::x11
