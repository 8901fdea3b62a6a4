// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/coordenadas.h"

#include <QGuiApplication>
#include <QScreen>

namespace tarvelo::coordenadas {

// The primary screen's bottom edge in Qt space is the core's y = 0. QRect::height()
// (not bottom(), which is one less) is what keeps the edge exact.
static double base(const QRect& primaria) { return primaria.y() + primaria.height(); }

// The flip is taken from the primary screen's bottom edge, and x counts from its left edge. With
// that screen at (100, 50) sized 1920x1080, base is 1130, so Qt (300, 130) becomes (200, 1000).
Ponto paraCore(QPointF qt, const QRect& primaria) {
    return {qt.x() - primaria.x(), base(primaria) - qt.y()};
}

// A core rectangle starts at its lower corner, so the height is added before flipping: top 100 and
// height 50 on base 1080 give y 930.
Retangulo paraCore(const QRectF& qt, const QRect& primaria) {
    return {qt.x() - primaria.x(), base(primaria) - (qt.y() + qt.height()), qt.width(), qt.height()};
}

QPointF paraQt(Ponto core, const QRect& primaria) {
    return {core.x + primaria.x(), base(primaria) - core.y};
}

QRectF paraQt(const Retangulo& core, const QRect& primaria) {
    return {core.x + primaria.x(), base(primaria) - (core.y + core.altura), core.largura, core.altura};
}

Ponto servidorParaCore(QPointF servidor) {
    // Stays 1 without an application or screen, leaving the point unscaled.
    double razao = 1;
    if (qGuiApp != nullptr) {
        if (const QScreen* tela = QGuiApplication::primaryScreen()) razao = tela->devicePixelRatio();
    }
    return paraCore(servidor / razao);
}

QRect geometriaPrimaria() {
    // The empty rectangle puts base at 0, so conversions then merely negate y.
    if (qGuiApp == nullptr) return {};
    const QScreen* tela = QGuiApplication::primaryScreen();
    return tela != nullptr ? tela->geometry() : QRect();
}

Ponto paraCore(QPointF qt) { return paraCore(qt, geometriaPrimaria()); }
Retangulo paraCore(const QRectF& qt) { return paraCore(qt, geometriaPrimaria()); }
QPointF paraQt(Ponto core) { return paraQt(core, geometriaPrimaria()); }
QRectF paraQt(const Retangulo& core) { return paraQt(core, geometriaPrimaria()); }

// This flip is its own inverse given the same height: at 200, y 30 becomes 170 and back.
QPointF localParaWidget(Ponto local, double alturaDaJanela) { return {local.x, alturaDaJanela - local.y}; }
Ponto widgetParaLocal(QPointF widget, double alturaDaJanela) { return {widget.x(), alturaDaJanela - widget.y()}; }

}  // namespace tarvelo::coordenadas
