// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one place where Qt's global space (origin at the top-left of the root window,
// y down) meets the core's (origin at the bottom-left of the primary screen, y up).

#include "core/ponto.h"

#include <QPointF>
#include <QRect>
#include <QRectF>

namespace tarvelo::coordenadas {

// `primaria` is the primary screen's geometry in Qt coordinates.
Ponto paraCore(QPointF qt, const QRect& primaria);
Retangulo paraCore(const QRectF& qt, const QRect& primaria);
QPointF paraQt(Ponto core, const QRect& primaria);
QRectF paraQt(const Retangulo& core, const QRect& primaria);

// The same with the current primary screen (an empty rectangle when there is none).
QRect geometriaPrimaria();
Ponto paraCore(QPointF qt);
Retangulo paraCore(const QRectF& qt);
QPointF paraQt(Ponto core);
QRectF paraQt(const Retangulo& core);

// A point of the display server's own space (the X root window's device pixels; under
// XWayland also the Wayland compositor's global logical points), which Qt's global space
// divides by the primary screen's pixel ratio.
Ponto servidorParaCore(QPointF servidor);

// Local points of one window have their origin at its bottom-left corner, y up.
QPointF localParaWidget(Ponto local, double alturaDaJanela);
Ponto widgetParaLocal(QPointF widget, double alturaDaJanela);

}  // namespace tarvelo::coordenadas
