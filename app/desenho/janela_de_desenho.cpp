// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/desenho/janela_de_desenho.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

namespace tarvelo {

namespace {

// Override-redirect, so no window manager frames, moves or hides it; unlike the overlays
// it takes input and focus.
constexpr Qt::WindowFlags bandeiras =
    Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint | Qt::Tool;

}  // namespace

JanelaDeDesenho::JanelaDeDesenho(const QRect& geometria, Niveis& niveis, bool comCompositor)
    : QWidget(nullptr, bandeiras), niveis_(niveis), comCompositor_(comCompositor), tela_(new TelaDeDesenho(this)) {
    // The canvas paints every pixel; only a compositor can show the ones it leaves clear.
    setAttribute(Qt::WA_TranslucentBackground, comCompositor);
    setGeometry(geometria);
    tela_->setGeometry(rect());
    setFocusProxy(tela_);
    niveis_.registrar(this, Nivel::desenho);
}

void JanelaDeDesenho::mostrar(bool fotografar) {
    // Once shown, the window would be in its own picture.
    if (!isVisible() && tela_->fundo().isNull()) {
        if (!comCompositor_)
            tela_->definirFundo(capturarTela());
        else if (fotografar)
            telaAoAbrir_ = capturarTela();
    }
    show();
    // Qt sets the X input focus on an override-redirect window it activates, with or
    // without a window manager.
    activateWindow();
    tela_->setFocus(Qt::ActiveWindowFocusReason);
    niveis_.empilhar();
}

void JanelaDeDesenho::fotografarPorBaixo() {
    // Through a compositor the window shows nothing of its own until a stroke is drawn.
    if (comCompositor_ && tela_->fundo().isNull()) telaAoAbrir_ = capturarTela();
}

QImage JanelaDeDesenho::capturarTela() const {
    const QRect g = geometry();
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

void JanelaDeDesenho::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    tela_->setGeometry(rect());
}

}  // namespace tarvelo
