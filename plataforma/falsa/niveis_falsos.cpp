// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/falsa/niveis_falsos.h"

namespace tarvelo::falsa {

// Records stacking requests: empilhar() takes a snapshot, so later changes in registro_ reach
// ordem() only at the next call.
void NiveisFalsos::empilhar() {
    ++chamadasEmpilhar_;
    ordem_ = registro_.visiveisEmOrdem();
}

bool NiveisFalsos::recolher(QWidget& janela, bool recolhida) {
    // Refusing leaves recolhidas_ untouched.
    if (!podeRecolher) return false;
    if (recolhida) {
        recolhidas_.insert(&janela);
    } else {
        recolhidas_.erase(&janela);
    }
    return true;
}

}  // namespace tarvelo::falsa
