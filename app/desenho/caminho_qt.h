// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/caminho.h"

#include <QPainterPath>

namespace tarvelo {

// The stroke outline of a canvas `alturaDaTela` points high in the canvas's widget space:
// the only place a drawing's y-up points turn y-down.
QPainterPath paraQPainterPath(const Caminho& caminho, double alturaDaTela);

}  // namespace tarvelo
