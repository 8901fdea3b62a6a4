// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "posicao_na_barra.h"

namespace tarvelo::PosicaoNaBarra {

std::string chave(std::string_view item) {
    return "NSStatusItem Preferred Position " + std::string(item);
}

void preparar(std::string_view item, std::string_view marca, Armazem& defaults) {
    if (defaults.boolean(marca)) return;
    defaults.set(chave(item), pertoDoRelogio);
    // The mark is written last, so a run cut short between the two writes finds it unset next time
    // and places the item again.
    defaults.set(marca, true);
}

}  // namespace tarvelo::PosicaoNaBarra
