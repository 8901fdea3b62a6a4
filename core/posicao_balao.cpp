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
    return dentro({area.minX() + area.largura * fx - 0.5 * tamanho.largura, area.minY() + area.altura * fy,
                   tamanho.largura, tamanho.altura},
                  area);
}

Retangulo PosicaoBalao::dentro(Retangulo quadro, Retangulo area) {
    // Right and top first, so a frame larger than the area lies flush left and bottom.
    const double x = std::max(std::min(quadro.x, area.maxX() - quadro.largura), area.minX());
    const double y = std::max(std::min(quadro.y, area.maxY() - quadro.altura), area.minY());
    return {x, y, quadro.largura, quadro.altura};
}

PosicaoBalao PosicaoBalao::de(Retangulo quadro, Retangulo area) {
    return {fracao((quadro.midX() - area.minX()) / area.largura),
            fracao((quadro.minY() - area.minY()) / area.altura)};
}

}  // namespace tarvelo
