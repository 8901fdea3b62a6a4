// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/falsa/monitor_mouse_falso.h"

namespace tarvelo::falsa {

// Plays a pointer listener, switched by ligar() and desligar(), that passes on moves and clicks
// synchronously.
bool MonitorMouseFalso::ligar() {
    ++chamadasLigar_;
    if (ligado_) return true;
    ligado_ = aceita_;
    return ligado_;
}

void MonitorMouseFalso::desligar() {
    ++chamadasDesligar_;
    ligado_ = false;
}

void MonitorMouseFalso::mexer(Ponto p) {
    // Updated before the callback, so a handler reading the cursor sees the new position.
    if (cursor_ != nullptr) *cursor_ = p;
    if (ligado_) aoMexer(p);
}

void MonitorMouseFalso::clicar(Ponto p, Botao botao) {
    if (cursor_ != nullptr) *cursor_ = p;
    if (ligado_) aoClicar(p, botao);
}

}  // namespace tarvelo::falsa
