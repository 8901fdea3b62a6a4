// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/destaque/janela_do_contorno.h"

#include <QPaintEvent>
#include <QPainter>

namespace tarvelo {

namespace {

constexpr Qt::WindowFlags bandeiras = Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                      Qt::X11BypassWindowManagerHint | Qt::Tool |
                                      Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus;

constexpr int msPorQuadro = 16;

}  // namespace

JanelaDoContorno::JanelaDoContorno() : QWidget(nullptr, bandeiras) {
    // Only the cut-out pixels show, and every one of them is painted.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_X11DoNotAcceptFocus);
    setFocusPolicy(Qt::NoFocus);
    quadro_.setSingleShot(true);
    quadro_.setInterval(msPorQuadro);
    connect(&quadro_, &QTimer::timeout, this, [this] { moverPendente(); });
}

void JanelaDoContorno::mostrar(const QRegion& forma, const QColor& cor, QPoint canto) {
    if (cor != cor_) {
        cor_ = cor;
        update();
    }
    if (forma != forma_ || !isVisible()) {
        forma_ = forma;
        pendente_.reset();
        setGeometry(QRect(canto, forma.boundingRect().size()));
        setMask(forma_);
        update();
        quadro_.start();
        return;
    }
    if (quadro_.isActive()) {
        pendente_ = canto == pos() ? std::nullopt : std::optional(canto);
        return;
    }
    mover(canto);
}

void JanelaDoContorno::moverPendente() {
    quadro_.stop();
    if (const std::optional<QPoint> canto = std::exchange(pendente_, std::nullopt)) mover(*canto);
}

void JanelaDoContorno::mover(QPoint canto) {
    if (canto == pos()) return;
    // Moved in one step, the server repaints what the outline uncovers clipped against a
    // screen with the outline cut out of it, at a cost that grows with the square of the
    // outline's length. Taken off the screen first, it repaints against the bare screen,
    // and the window paints itself again where it lands.
    move(QPoint(-2 * width() - 1, -2 * height() - 1));
    move(canto);
    quadro_.start();
}

void JanelaDoContorno::paintEvent(QPaintEvent* evento) {
    QPainter painter(this);
    painter.fillRect(evento->rect(), cor_);
}

void JanelaDoContorno::hideEvent(QHideEvent* evento) {
    quadro_.stop();
    pendente_.reset();
    QWidget::hideEvent(evento);
}

}  // namespace tarvelo
