// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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
    void pintar(QPainter& painter, const Traco& traco, double altura);
    // The stroke being drawn, limited to what `recorte` needs: a long freehand stroke costs
    // only its segments near the changed area, so a drag repaint does not grow with it.
    void pintarAtual(QPainter& painter, const Traco& traco, double altura, const QRect& recorte);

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

    // Blurred shadows by text, at the pixel scale they were made for.
    QHash<QString, QImage> sombras_;
    double escalaDasSombras_ = 0;
};

}  // namespace tarvelo
