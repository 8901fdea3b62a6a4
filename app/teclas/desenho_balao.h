// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSizeF>
#include <QString>

#include <string>
#include <vector>

class QFont;
class QPainter;
class QRectF;

namespace tarvelo::DesenhoBalao {

// The labels' font at `pontos`: the system face, medium weight, sized in pixels like every
// other length of the balloon.
const QFont& fonte(double pontos);

// The dark capsule with the labels in a row, oldest first: 0.6 × pontos of margin at each
// end, 0.8 × pontos between labels, 0.35 × pontos above and below the text.
QSizeF tamanhoBalao(const std::vector<std::string>& rotulos, double pontos);

// Draws it filling `em`. The soft shadow needs a compositor; without one everything around
// the capsule must stay untouched, so none is drawn. The capsule lies on whole device pixels.
// What costs much to paint or lay out is kept for the next time: the capsule with its
// shadow, and the last few labels.
void desenhar(QPainter& painter, const std::vector<std::string>& rotulos, double pontos, const QRectF& em,
              bool comSombra);

// The same, painted from scratch each time with nothing kept: what `desenhar` must look like.
void desenharSemGuardar(QPainter& painter, const std::vector<std::string>& rotulos, double pontos, const QRectF& em,
                        bool comSombra);

// Room left around the capsule for its shadow, on every side of the window.
constexpr double margem = 14;

}  // namespace tarvelo::DesenhoBalao
