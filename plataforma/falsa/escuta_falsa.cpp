// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/falsa/escuta_falsa.h"

namespace tarvelo::falsa {

// Plays a keyboard listener: aceita_ decides only when starting from off, and teclar() delivers
// synchronously until desligar().
bool EscutaFalsa::ligar() {
    ++chamadasLigar_;
    if (!ativa_) ativa_ = aceita_;
    return ativa_;
}

void EscutaFalsa::desligar() {
    ++chamadasDesligar_;
    ativa_ = false;
}

void EscutaFalsa::teclar(const Tecla& tecla) {
    if (ativa_) aoTeclar(tecla);
}

}  // namespace tarvelo::falsa
