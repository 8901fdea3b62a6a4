// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRect>

namespace tarvelo {

// What the screen shows now within `geometria` (Qt's global coordinates, one screen's
// part), in device pixels; null where the platform cannot tell.
QImage capturarTela(const QRect& geometria);

}  // namespace tarvelo
