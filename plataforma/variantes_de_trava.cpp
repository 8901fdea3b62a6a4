// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/variantes_de_trava.h"

namespace tarvelo::VariantesDeTrava {

// Counts by index so the rollback knows how far it got: a failure at index 2 gives back index 1,
// then 0, never the refused one.
int tomarTodas(const std::function<int(std::uint8_t)>& tomar, const std::function<void(std::uint8_t)>& soltar) {
    for (std::size_t i = 0; i < todas.size(); ++i) {
        if (const int status = tomar(todas[i]); status != 0) {
            while (i > 0) soltar(todas[--i]);
            return status;
        }
    }
    return 0;
}

}  // namespace tarvelo::VariantesDeTrava
