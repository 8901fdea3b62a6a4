// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/desenho/grade_de_segmentos.h"
#include "core/enums.h"
#include "core/ponto.h"
#include "core/traco.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QString>

#include <cstdint>
#include <span>
#include <vector>

class QPainter;

namespace tarvelo {

// How text looks on the canvas, in the box being typed and once painted.
struct AtributosDeTexto {
    QFont fonte;
    QColor cor;
    QColor corDaSombra;
    double desfoqueDaSombra = 0;
    // Widget space: positive y is downwards.
    QPointF deslocamentoDaSombra;
};

AtributosDeTexto atributosDeTexto(CorClaranto cor);

// The stroke colour at full strength, or with the given alpha.
QColor corQt(CorClaranto cor, double alfa = 1);

// Paints strokes into a canvas `altura` points high. Strokes are in the canvas's y-up
// points; everything this class answers is in the canvas's widget space.
class PintorDeTracos {
public:
    // The whole stroke, as far as it lies in `area`.
    void pintar(QPainter& painter, const Traco& traco, double altura, const QRect& area);

    // Puts into `imagem`, in place of what it holds in `area`, the pixels of a freehand stroke
    // there: exactly those painting the whole stroke leaves, and transparent where it does
    // not reach. `origem` is where the image's top-left corner lies on the canvas.
    // `segmentos` (ascending; see GradeDeSegmentos) must hold every segment that can paint
    // in the area; the cost depends on them, not on the length of the stroke.
    void pintarLivreEm(QImage& imagem, QPoint origem, const Traco& traco, double altura, const QRect& area,
                       std::span<const std::uint32_t> segmentos);

    // Pen or highlighter through every point: painted segment by segment as it grows.
    static bool livre(const Traco& traco);

    // The pixels a stroke can touch, antialiasing and text shadow included; empty when it
    // paints nothing.
    static QRect limites(const Traco& traco, double altura);
    // The pixels the freehand segment from `a` to `b` can touch.
    static QRect limitesDoSegmento(Ponto a, Ponto b, Ferramenta ferramenta, double altura);

    // Forgets the shadows of texts that are no longer drawn.
    void manterSombras(const std::vector<Traco>& tracos);

private:
    void pintarTexto(QPainter& painter, const Traco& traco, double altura);
    const QImage& sombra(const QString& texto, double escala);

    // Kept between calls for their memory.
    GradeDeSegmentos grade_;
    std::vector<float> coberturas_;
    QImage ladrilho_;

    // Blurred shadows by text, at the pixel scale they were made for.
    QHash<QString, QImage> sombras_;
    double escalaDasSombras_ = 0;
};

}  // namespace tarvelo
