// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/x11/plataforma_x11.h"

#include "plataforma/coordenadas.h"
#include "plataforma/x11/conexao_x11.h"

#include <QCursor>

namespace tarvelo::x11 {

// Qt asks the server for the pointer and already maps device pixels to its own space; the
// resting mouse monitor does the same quicker, as the highlight switches on.
Ponto PlataformaX11::cursor() const {
    if (fontes_.cursor) return fontes_.cursor();
    if (!fontes_.mouse) {
        if (const std::optional<Ponto> p = mouse_.ponteiroEmRepouso()) return *p;
    }
    return coordenadas::paraCore(QCursor::pos());
}

std::optional<QString> PlataformaX11::sondar() {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) return QStringLiteral("no X display: DISPLAY is not set");
    QString motivo;
    if (ConexaoX11::abrir(motivo)) return std::nullopt;
    return QStringLiteral("cannot open the X display \"%1\"").arg(qEnvironmentVariable("DISPLAY"));
}

}  // namespace tarvelo::x11
