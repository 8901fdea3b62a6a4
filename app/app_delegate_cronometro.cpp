// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// The delegate's part of the presentation timer: the controller's callbacks and the time
// on the tray icon.
#include "app/app_delegate.h"

#include "core/menu_texto.h"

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
        linhaDoTempo_.clear();
        atualizarIcone();
        return;
    }
    // Four ticks a second bring the same text three times out of four.
    if (texto == tempoNaBarra_ && cor == corNaBarra_) return;
    tempoNaBarra_ = texto;
    corNaBarra_ = cor;
    // The time alone does not say whether it is left, gone by or standing still.
    // A text given without a running timer shows as it is.
    linhaDoTempo_ = cronometro_.cronometro.ativo ? QString::fromStdString(MenuTexto::estadoCronometro(
                                                       cronometro_.cronometro, cronometro_.agora(), pacote_))
                                                 : *texto;
    const IconeBarra::Anel anel{
        std::round(cronometro_.anel() * passosDoAnel) / passosDoAnel,
        cronometro_.cronometro.modo == ModoCronometro::regressivo,
        cor,
    };
    if (anel != anelNaBarra_) {
        anelNaBarra_ = anel;
        atualizarIcone();
    } else if (item_) {
        item_->setToolTip(dicaDoItem(IconeBarra::descricao(estado_.ligado, pacote_)));
    }
}

QString AppDelegate::dicaDoItem(const QString& descricao) const {
    QStringList linhas;
    if (tempoNaBarra_) linhas << linhaDoTempo_;
    linhas << descricao;
    if (pausa_) linhas << QString::fromStdString(pacote_.traduzir(Menu::pausaLigada));
    return linhas.join(QLatin1Char('\n'));
}

}  // namespace tarvelo
