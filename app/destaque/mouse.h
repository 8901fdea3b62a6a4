// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/enums.h"
#include "core/ponto.h"

#include <functional>

namespace tarvelo {

class MonitorMouse;

// Every move and button press of the desktop, seen passively while listening: nothing is
// taken from the applications under the cursor. Positions are global core points.
class Mouse {
public:
    explicit Mouse(MonitorMouse& monitor);
    ~Mouse();
    Mouse(const Mouse&) = delete;
    Mouse& operator=(const Mouse&) = delete;

    // A move, or a drag with any button.
    std::function<void(Ponto)> aoMexer = [](Ponto) {};
    // A left or right button went down.
    std::function<void(Ponto, Botao)> aoClicar = [](Ponto, Botao) {};

    // Does nothing when already listening.
    void ligar();
    // Safe when not listening.
    void desligar();
    bool ligado() const;
    // Readies the monitor, so that the first switching on is as quick as the next ones.
    void preparar();

private:
    MonitorMouse& monitor_;
};

}  // namespace tarvelo
