// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/falsa/niveis_falsos.h"

namespace tarvelo::falsa {

void NiveisFalsos::empilhar() {
    ++chamadasEmpilhar_;
    ordem_ = registro_.visiveisEmOrdem();
}

}  // namespace tarvelo::falsa
