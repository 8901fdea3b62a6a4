// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/desenho/grade_de_segmentos.h"

#include <algorithm>

namespace tarvelo {

// Buckets segment numbers by the squares their boxes touch, so a query reads just the squares
// under its area. Clearing and visiting go through the list of occupied squares, not the whole
// grid. An area must be prepared before segments are added, since square indices depend on its
// column count.
void GradeDeSegmentos::preparar(const QRect& area) {
    limpar();
    area_ = area;
    // Rounds up: 130 points wide gives 193 / 64 = 3 columns, the last one 2 points wide once
    // clipped.
    colunas_ = area.isEmpty() ? 0 : (area.width() + lado - 1) / lado;
    linhas_ = area.isEmpty() ? 0 : (area.height() + lado - 1) / lado;
    const std::size_t n = std::size_t(colunas_) * std::size_t(linhas_);
    if (celulas_.size() < n) celulas_.resize(n);
}

void GradeDeSegmentos::limpar() {
    for (const int i : ocupados_) celulas_[std::size_t(i)].clear();
    ocupados_.clear();
}

void GradeDeSegmentos::adicionar(std::uint32_t segmento, const QRect& caixa) {
    paraCadaQuadradoEm(caixa, [&](int i) {
        std::vector<std::uint32_t>& celula = celulas_[std::size_t(i)];
        // Listed on its first segment only, so no square is visited twice.
        if (celula.empty()) ocupados_.push_back(i);
        celula.push_back(segmento);
    });
}

void GradeDeSegmentos::segmentosEm(const QRect& area, std::vector<std::uint32_t>& saida) const {
    saida.clear();
    int quadrados = 0;
    paraCadaQuadradoEm(area, [&](int i) {
        const std::vector<std::uint32_t>& celula = celulas_[std::size_t(i)];
        saida.insert(saida.end(), celula.begin(), celula.end());
        ++quadrados;
    });
    // A segment in several squares comes once per square.
    if (quadrados <= 1) return;
    // The squares' lists are joined end to end, and unique drops only neighbouring repeats, so
    // sorting comes first.
    std::sort(saida.begin(), saida.end());
    saida.erase(std::unique(saida.begin(), saida.end()), saida.end());
}

QRect GradeDeSegmentos::quadrado(int indice) const {
    const QRect q(area_.left() + (indice % colunas_) * lado, area_.top() + (indice / colunas_) * lado, lado, lado);
    return q & area_;
}

}  // namespace tarvelo
