// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/destaque/janela_camada.h"

#include "plataforma/niveis.h"

#include <QBackingStore>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include <utility>

namespace tarvelo {

namespace {

constexpr Qt::WindowFlags bandeiras = Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                      Qt::X11BypassWindowManagerHint | Qt::Tool |
                                      Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus;

constexpr int msAteSoltar = 10'000;

Dimensao dimensao(const QScreen& tela) {
    return {double(tela.geometry().width()), double(tela.geometry().height())};
}

}  // namespace

JanelaCamada::JanelaCamada(const QScreen& tela, bool comCompositor)
    : QWidget(nullptr, bandeiras), pintura_(*this, dimensao(tela), comCompositor) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_X11DoNotAcceptFocus);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(tela.geometry());
    // Kept hidden between uses, an overlay would hold a screen-sized picture for nothing.
    // Not at once: showing it again then makes the picture anew before the command that
    // switched the highlight on can answer, and a presenter often switches it back soon.
    soltar_.setSingleShot(true);
    soltar_.setInterval(msAteSoltar);
    connect(&soltar_, &QTimer::timeout, this, [this] {
        esconderDeVez();
        soltar_.stop();
        if (QBackingStore* loja = backingStore()) loja->resize(QSize(1, 1));
    });
}

bool JanelaCamada::recolher(Niveis& niveis) {
    if (recolhida()) return true;
    if (!niveis.recolher(*this, true)) return false;
    recolhidaEm_ = &niveis;
    soltar_.start();
    return true;
}

bool JanelaCamada::voltar() {
    if (!recolhida()) return false;
    std::exchange(recolhidaEm_, nullptr)->recolher(*this, false);
    soltar_.stop();
    return true;
}

void JanelaCamada::esconderDeVez() {
    if (!recolhida()) return;
    // Its shape back first: shown again later, it must show whole.
    std::exchange(recolhidaEm_, nullptr)->recolher(*this, false);
    hide();
}

void JanelaCamada::showEvent(QShowEvent* evento) {
    soltar_.stop();
    QWidget::showEvent(evento);
}

void JanelaCamada::hideEvent(QHideEvent* evento) {
    soltar_.start();
    QWidget::hideEvent(evento);
}

void JanelaCamada::paintEvent(QPaintEvent* evento) {
    QPainter painter(this);
    pintura_.pintar(painter, evento->rect());
}

}  // namespace tarvelo
