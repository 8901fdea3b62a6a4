// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/falsa/compositor_falso.h"

namespace tarvelo::falsa {

void CompositorFalso::definir(bool ativo) {
    if (ativo == ativo_) return;
    ativo_ = ativo;
    mudou(ativo_);
}

}  // namespace tarvelo::falsa
