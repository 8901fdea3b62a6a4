// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pintura_sem_espera.h"

#include "app/vigia_de_exposicao.h"
#include "plataforma/pintura_direta.h"

#include <QRect>
#include <QWidget>
#include <QWindow>

namespace tarvelo {

PinturaSemEspera::PinturaSemEspera(PinturaDireta& direta, QWidget& janela)
    : direta_(direta), janela_(janela), vigia_(std::make_unique<VigiaDeExposicao>(janela)) {}

PinturaSemEspera::~PinturaSemEspera() = default;

void PinturaSemEspera::vigiar() {
    QWindow* janela = janela_.windowHandle();
    if (janela == nullptr || janela == vigiada_) return;
    // A window made again (a change of its flags makes a new one) is watched anew.
    janela->installEventFilter(vigia_.get());
    vigiada_ = janela;
}

bool PinturaSemEspera::pintar(const QRect& area, const std::function<void(QPainter&)>& desenhar) {
    QWindow* janela = janela_.windowHandle();
    if (!janela_.isVisible() || janela == nullptr || !janela->isExposed()) return false;
    if (janela != vigiada_) {
        // Until now every paint was Qt's, so its copy is whole: watched from here on.
        vigiar();
        return false;
    }
    return direta_.pintar(janela_, area, desenhar);
}

}  // namespace tarvelo
