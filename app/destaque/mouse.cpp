// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/destaque/mouse.h"

#include "plataforma/monitor_mouse.h"
#include "prefs/diario.h"

namespace tarvelo {

Mouse::Mouse(MonitorMouse& monitor) : monitor_(monitor) {
    monitor_.aoMexer = [this](Ponto p) { aoMexer(p); };
    monitor_.aoClicar = [this](Ponto p, Botao botao) { aoClicar(p, botao); };
}

Mouse::~Mouse() {
    monitor_.aoMexer = [](Ponto) {};
    monitor_.aoClicar = [](Ponto, Botao) {};
}

void Mouse::ligar() {
    if (monitor_.ligado()) return;
    // A monitor that cannot start has logged why; the highlight then stays where it was drawn.
    if (!monitor_.ligar()) return;
    qCInfo(diario, "acompanhamento do mouse ligado");
}

void Mouse::desligar() {
    if (!monitor_.ligado()) return;
    monitor_.desligar();
    qCInfo(diario, "acompanhamento do mouse desligado");
}

void Mouse::preparar() { monitor_.preparar(); }

bool Mouse::ligado() const { return monitor_.ligado(); }

}  // namespace tarvelo
