// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tarvelo::LarguraDoBalao {

// Drops the oldest labels until the balloon fits `largura`. `medir` gives the width of the
// whole balloon drawn with the labels it is given. The newest label always stays, even when
// it alone is too wide.
std::vector<std::string> caber(std::vector<std::string> rotulos, double largura,
                               const std::function<double(const std::vector<std::string>&)>& medir);

}  // namespace tarvelo::LarguraDoBalao
