// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/desenho/grade_de_segmentos.h"

#include <algorithm>

namespace tarvelo {

void GradeDeSegmentos::preparar(const QRect& area) {
    limpar();
    area_ = area;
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
    const QRect dentro = caixa & area_;
    if (dentro.isEmpty()) return;
    const int c0 = (dentro.left() - area_.left()) / lado;
    const int c1 = (dentro.right() - area_.left()) / lado;
    const int l0 = (dentro.top() - area_.top()) / lado;
    const int l1 = (dentro.bottom() - area_.top()) / lado;
    for (int l = l0; l <= l1; ++l) {
        for (int c = c0; c <= c1; ++c) {
            const int i = l * colunas_ + c;
            std::vector<std::uint32_t>& celula = celulas_[std::size_t(i)];
            if (celula.empty()) ocupados_.push_back(i);
            celula.push_back(segmento);
        }
    }
}

void GradeDeSegmentos::segmentosEm(const QRect& area, std::vector<std::uint32_t>& saida) const {
    saida.clear();
    const QRect dentro = area & area_;
    if (dentro.isEmpty()) return;
    const int c0 = (dentro.left() - area_.left()) / lado;
    const int c1 = (dentro.right() - area_.left()) / lado;
    const int l0 = (dentro.top() - area_.top()) / lado;
    const int l1 = (dentro.bottom() - area_.top()) / lado;
    for (int l = l0; l <= l1; ++l) {
        for (int c = c0; c <= c1; ++c) {
            const std::vector<std::uint32_t>& celula = celulas_[std::size_t(l * colunas_ + c)];
            saida.insert(saida.end(), celula.begin(), celula.end());
        }
    }
    if (c0 == c1 && l0 == l1) return;
    std::sort(saida.begin(), saida.end());
    saida.erase(std::unique(saida.begin(), saida.end()), saida.end());
}

QRect GradeDeSegmentos::quadrado(int indice) const {
    const QRect q(area_.left() + (indice % colunas_) * lado, area_.top() + (indice / colunas_) * lado, lado, lado);
    return q & area_;
}

}  // namespace tarvelo
