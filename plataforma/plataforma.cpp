// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/plataforma.h"

#include "plataforma/falsa/plataforma_falsa.h"
#include "plataforma/x11/plataforma_x11.h"
#include "prefs/diario.h"

#include <QGuiApplication>

namespace tarvelo {

std::unique_ptr<Plataforma> criarPlataforma() {
    const QString pedido = qEnvironmentVariable("TARVELO_PLATAFORMA");
    bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    if (pedido == QLatin1String("x11")) {
        x11 = true;
    } else if (pedido == QLatin1String("falsa")) {
        x11 = false;
    } else if (!pedido.isEmpty()) {
        qCWarning(diario, "TARVELO_PLATAFORMA desconhecida: %s", qPrintable(pedido));
    }
    std::unique_ptr<Plataforma> plataforma;
    if (x11) {
        plataforma = std::make_unique<x11::PlataformaX11>();
    } else {
        plataforma = std::make_unique<falsa::PlataformaFalsa>();
    }
    qCInfo(diario, "plataforma: %s", plataforma->nome().c_str());
    return plataforma;
}

}  // namespace tarvelo
