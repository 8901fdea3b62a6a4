// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plataforma/monitor_mouse.h"

namespace tarvelo::falsa {

// Tests move and click by hand; where no backend exists it listens to nothing.
class MonitorMouseFalso final : public MonitorMouse {
public:
    // `cursor`, when given, follows every move and click, as the real pointer would.
    explicit MonitorMouseFalso(Ponto* cursor = nullptr) : cursor_(cursor) {}

    bool ligar() override;
    void desligar() override;
    bool ligado() const override { return ligado_; }

    // Control surface. The callbacks run only while listening.
    void mexer(Ponto p);
    void clicar(Ponto p, Botao botao);
    // What ligar() answers from now on (true unless changed), to play a failing platform.
    void aceitarLigar(bool aceita) { aceita_ = aceita; }
    int chamadasLigar() const { return chamadasLigar_; }
    int chamadasDesligar() const { return chamadasDesligar_; }

private:
    Ponto* cursor_;
    bool ligado_ = false;
    bool aceita_ = true;
    int chamadasLigar_ = 0;
    int chamadasDesligar_ = 0;
};

}  // namespace tarvelo::falsa
