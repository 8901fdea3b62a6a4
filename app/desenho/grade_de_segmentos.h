// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

#include <cstdint>
#include <vector>

namespace tarvelo {

// Which segments of a freehand stroke can paint in each square of an area, so that painting
// a small part of the stroke looks only at the segments near it, however long the stroke.
// Segment i runs from point i − 1 to point i. Everything is in widget points.
class GradeDeSegmentos {
public:
    // Side of a square, in points.
    static constexpr int lado = 64;

    // An empty grid over `area`. The memory of earlier strokes is kept for the next ones.
    void preparar(const QRect& area);
    // Forgets every segment; the area stays.
    void limpar();

    const QRect& area() const { return area_; }
    bool vazia() const { return ocupados_.empty(); }

    // `caixa` holds every pixel the segment can paint; outside the area it is not kept.
    // Segments come in ascending order.
    void adicionar(std::uint32_t segmento, const QRect& caixa);

    // The segments whose boxes reach a square under `area`, ascending, each once.
    void segmentosEm(const QRect& area, std::vector<std::uint32_t>& saida) const;

    // Calls f(square, segments) for every square some segment reached, the square clipped
    // to the area and its segments ascending.
    template <typename F>
    void paraCadaOcupado(F&& f) const {
        for (const int i : ocupados_) f(quadrado(i), celulas_[std::size_t(i)]);
    }

private:
    QRect quadrado(int indice) const;
    // Calls f with the index of every square `area` touches inside the grid.
    template <typename F>
    void paraCadaQuadradoEm(const QRect& area, F&& f) const {
        const QRect dentro = area & area_;
        if (dentro.isEmpty()) return;
        const int c0 = (dentro.left() - area_.left()) / lado;
        const int c1 = (dentro.right() - area_.left()) / lado;
        const int l0 = (dentro.top() - area_.top()) / lado;
        const int l1 = (dentro.bottom() - area_.top()) / lado;
        for (int l = l0; l <= l1; ++l) {
            for (int c = c0; c <= c1; ++c) f(l * colunas_ + c);
        }
    }

    QRect area_;
    int colunas_ = 0;
    int linhas_ = 0;
    std::vector<std::vector<std::uint32_t>> celulas_;
    // Squares holding segments, in the order they got their first.
    std::vector<int> ocupados_;
};

}  // namespace tarvelo
