// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plataforma/area_de_entrada.h"

namespace tarvelo::x11 {

// The window's input shape, set with XFixes on Qt's own connection: after Qt's own requests
// about the window, so that none of them undoes it.
class AreaDeEntradaX11 final : public AreaDeEntrada {
public:
    bool definir(QWidget& janela, const QRegion& regiao) override;
};

}  // namespace tarvelo::x11
