// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/painel_sem_teclado.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegion>

namespace tarvelo {

namespace {

// Override-redirect: no window manager frames, moves or focuses it. WindowDoesNotAcceptFocus
// makes X11 send WM_HINTS input = false, so even a click never hands it the keyboard.
constexpr Qt::WindowFlags bandeiras = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                      Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus;

}  // namespace

// A top-level window without a parent, so its owner must delete it. Registering comes last, once
// the attributes are set.
PainelSemTeclado::PainelSemTeclado(Niveis& niveis, Nivel nivel, Qt::WindowFlags extras)
    : QWidget(nullptr, bandeiras | extras), niveis_(niveis) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    niveis_.registrar(this, nivel);
}

void PainelSemTeclado::definirFundo(const QColor& cor, double raio) {
    fundo_ = cor;
    raio_ = raio;
    // The radius shapes the mask as well as the painting, so both are refreshed.
    ajustarRecorte();
    update();
}

void PainelSemTeclado::recortar(bool recorta) {
    recorta_ = recorta;
    ajustarRecorte();
}

void PainelSemTeclado::mostrar() {
    // Shown first, so that the restacking already covers this window.
    show();
    niveis_.empilhar();
}

void PainelSemTeclado::paintEvent(QPaintEvent*) {
    // Without a background the window stays fully transparent behind its content.
    if (fundo_.alpha() == 0) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath forma;
    forma.addRoundedRect(QRectF(rect()), raio_, raio_);
    painter.fillPath(forma, fundo_);
}

void PainelSemTeclado::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    // The mask is built from the current size; left alone, it would cut a grown panel to its old
    // outline.
    ajustarRecorte();
}

void PainelSemTeclado::ajustarRecorte() {
    if (!recorta_) {
        clearMask();
        return;
    }
    QPainterPath forma;
    forma.addRoundedRect(QRectF(rect()), raio_, raio_);
    // A region has whole-pixel edges, so the corners are stepped here, unlike the smoothed ones
    // paintEvent() draws.
    setMask(QRegion(forma.toFillPolygon().toPolygon()));
}

}  // namespace tarvelo
