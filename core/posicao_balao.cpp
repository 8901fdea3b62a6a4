// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "posicao_balao.h"

#include <algorithm>
#include <cmath>

namespace tarvelo {

namespace {

// A zero-sized area gives 0/0; such a ratio is taken as the far edge.
double fracao(double razao) {
    if (std::isnan(razao)) return 1;
    return std::max(std::min(razao, 1.0), 0.0);
}

}  // namespace

Retangulo PosicaoBalao::quadro(Dimensao tamanho, Retangulo area) const {
    double x = area.minX() + area.largura * fx - 0.5 * tamanho.largura;
    double y = area.minY() + area.altura * fy;
    // Right and top first, so a balloon larger than the area lies flush left and bottom.
    x = std::max(std::min(x, area.maxX() - tamanho.largura), area.minX());
    y = std::max(std::min(y, area.maxY() - tamanho.altura), area.minY());
    return {x, y, tamanho.largura, tamanho.altura};
}

PosicaoBalao PosicaoBalao::de(Retangulo quadro, Retangulo area) {
    return {fracao((quadro.midX() - area.minX()) / area.largura),
            fracao((quadro.minY() - area.minY()) / area.altura)};
}

}  // namespace tarvelo
