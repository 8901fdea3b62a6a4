// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/enums.h"
#include "core/ponto.h"

#include <functional>

namespace tarvelo {

// Passive, desktop-wide mouse monitoring: sees every move and button press without
// taking anything from other applications. Positions are core global points.
class MonitorMouse {
public:
    virtual ~MonitorMouse() = default;

    // Starts listening; false (with the reason logged) when the platform cannot.
    // Calling it while listening does nothing and answers true.
    virtual bool ligar() = 0;
    // Safe to call when not listening.
    virtual void desligar() = 0;
    virtual bool ligado() const = 0;
    // Gets ready to listen without listening, so that switching on later is quick. Quiet
    // when it cannot: ligar() says why then.
    virtual void preparar() {}

    // A move or a drag with any button: the latest pointer position.
    std::function<void(Ponto)> aoMexer = [](Ponto) {};
    // A left or right button went down (middle and scroll buttons are not clicks).
    std::function<void(Ponto, Botao)> aoClicar = [](Ponto, Botao) {};
};

}  // namespace tarvelo
