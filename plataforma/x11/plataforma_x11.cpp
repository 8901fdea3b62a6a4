// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/x11/plataforma_x11.h"

#include "plataforma/coordenadas.h"

#include <QCursor>

namespace tarvelo::x11 {

// Qt asks the server for the pointer and already maps device pixels to its own space.
Ponto PlataformaX11::cursor() const { return coordenadas::paraCore(QCursor::pos()); }

}  // namespace tarvelo::x11
