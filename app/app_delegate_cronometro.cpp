// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// The delegate's part of the presentation timer: the controller's callbacks and the time
// on the tray icon.
#include "app/app_delegate.h"

#include <cmath>

namespace tarvelo {

namespace {

// The ring moves in steps of 2 degrees: finer than that no tray icon can show.
constexpr double passosDoAnel = 180;

}  // namespace

void AppDelegate::conectarCronometro() {
    cronometro_.prefs = [this] { return prefs; };
    cronometro_.mostrarNaBarra = [this](const std::optional<QString>& texto, const std::optional<QColor>& cor) {
        mostrarTempoNaBarra(texto, cor);
    };
}

void AppDelegate::mostrarTempoNaBarra(const std::optional<QString>& texto, const std::optional<QColor>& cor) {
    if (!texto) {
        if (!tempoNaBarra_ && !anelNaBarra_) return;
        tempoNaBarra_.reset();
        corNaBarra_.reset();
        anelNaBarra_.reset();
        atualizarIcone();
        return;
    }
    // Four ticks a second bring the same text three times out of four.
    if (texto == tempoNaBarra_ && cor == corNaBarra_) return;
    tempoNaBarra_ = texto;
    corNaBarra_ = cor;
    const IconeBarra::Anel anel{
        std::round(cronometro_.anel() * passosDoAnel) / passosDoAnel,
        cronometro_.cronometro.modo == ModoCronometro::regressivo,
        cor.value_or(IconeBarra::corComum()),
    };
    if (anel != anelNaBarra_) {
        anelNaBarra_ = anel;
        atualizarIcone();
    } else if (item_) {
        item_->setToolTip(*tempoNaBarra_ + QLatin1Char('\n') + IconeBarra::descricao(estado_.ligado, pacote_));
    }
}

}  // namespace tarvelo
