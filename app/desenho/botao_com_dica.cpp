// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/desenho/botao_com_dica.h"

#include <QEvent>

namespace tarvelo {

// Turns the pointer's coming and going into calls to the owner's callbacks, each after Qt's own
// handling, and consumes tooltip events before the base class can pop up its tip.
BotaoComDica::BotaoComDica(QWidget* pai) : QToolButton(pai) {
    setFocusPolicy(Qt::NoFocus);
}

bool BotaoComDica::event(QEvent* evento) {
    if (evento->type() == QEvent::ToolTip) {
        evento->accept();
        return true;
    }
    return QToolButton::event(evento);
}

void BotaoComDica::enterEvent(QEnterEvent* evento) {
    QToolButton::enterEvent(evento);
    aoEntrar();
}

void BotaoComDica::leaveEvent(QEvent* evento) {
    QToolButton::leaveEvent(evento);
    aoSairDoBotao();
}

}  // namespace tarvelo
