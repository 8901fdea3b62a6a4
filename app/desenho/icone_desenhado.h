// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QSizeF>
#include <QString>

#include <functional>

class QPainter;

namespace tarvelo {

// An icon drawn on demand at whatever pixel size it is asked for, so it stays sharp at
// every scale factor. `desenhar` paints in the icon's own points, 0 to `natural`.
QIcon iconeDesenhado(QSizeF natural, std::function<void(QPainter&)> desenhar);

// The toolbar's symbol of that name (our own 20-point line art, light for a dark bar);
// a null icon when there is none.
QIcon simbolo(const QString& nome);

}  // namespace tarvelo
