// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "largura_do_balao.h"

namespace tarvelo::LarguraDoBalao {

// Erases labels from the front, measuring the whole balloon again after each; a list of one or
// none comes back unmeasured.
std::vector<std::string> caber(std::vector<std::string> rotulos, double largura,
                               const std::function<double(const std::vector<std::string>&)>& medir) {
    while (rotulos.size() > 1 && medir(rotulos) > largura) rotulos.erase(rotulos.begin());
    return rotulos;
}

}  // namespace tarvelo::LarguraDoBalao
