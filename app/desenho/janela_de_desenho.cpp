// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/desenho/janela_de_desenho.h"

#include "app/captura_de_tela.h"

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
    // A grab races whatever was just hidden on the way (the highlight over the zoom leaves a
    // hole there until the zoom repaints it).
    if (porBaixo) {
        QImage conhecida = porBaixo(geometry());
        if (!conhecida.isNull()) return conhecida;
    }
    return tarvelo::capturarTela(geometry());
}

void JanelaDeDesenho::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    tela_->setGeometry(rect());
}

}  // namespace tarvelo
