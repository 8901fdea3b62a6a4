// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/captura_de_tela.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

namespace tarvelo {

QImage capturarTela(const QRect& g) {
    QScreen* tela = QGuiApplication::screenAt(g.center());
    if (tela == nullptr) return {};
    const double escala = tela->devicePixelRatio();
    const auto emPixels = [escala](const QRect& r) {
        return QRect(qRound(r.x() * escala), qRound(r.y() * escala), qRound(r.width() * escala),
                     qRound(r.height() * escala));
    };
    // Asked for "the whole screen" (window 0), some backends give this screen, others the
    // whole desktop, others nothing.
    const QImage tudo = tela->grabWindow(0).toImage();
    if (tudo.size() == emPixels(g).size()) return tudo;
    const QRect desktop = tela->virtualGeometry();
    if (tudo.size() == emPixels(desktop).size()) return tudo.copy(emPixels(g.translated(-desktop.topLeft())));
    return tela->grabWindow(0, g.x(), g.y(), g.width(), g.height()).toImage();
}

}  // namespace tarvelo
