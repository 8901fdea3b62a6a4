// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/desenho/janela_de_desenho.h"
#include "app/desenho/tela_de_desenho.h"
#include "plataforma/falsa/plataforma_falsa.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace tarvelo::teste {

// A canvas over the first test screen (1280 × 800), with a fixed clock and counted callbacks.
class DesenhoTest : public testing::Test {
protected:
    static constexpr int altura = 800;

    DesenhoTest() {
        tela.agora = [this] { return relogio; };
        tela.aoSair = [this] { ++saidas; };
        tela.aoMudar = [this] { ++mudancas; };
    }

    // Widget points (y down) as the canvas's y-up points.
    static Ponto local(QPoint widget) { return {double(widget.x()), double(altura - widget.y())}; }

    // A left-button drag through the points, Shift as given at every event.
    void arrastar(const std::vector<QPoint>& pontos, Qt::KeyboardModifiers teclas = {}) {
        QTest::mousePress(&tela, Qt::LeftButton, teclas, pontos.front());
        for (std::size_t i = 1; i + 1 < pontos.size(); ++i) {
            QTest::mouseEvent(QTest::MouseMove, &tela, Qt::NoButton, teclas, pontos[i]);
        }
        QTest::mouseRelease(&tela, Qt::LeftButton, teclas, pontos.back());
    }

    // Types any text, one key event per character (QTest's key clicks know ASCII only).
    static void digitar(QWidget* alvo, const QString& texto) {
        for (const QChar c : texto) {
            QKeyEvent aperto(QEvent::KeyPress, Qt::Key_unknown, {}, QString(c));
            QApplication::sendEvent(alvo, &aperto);
            QKeyEvent soltura(QEvent::KeyRelease, Qt::Key_unknown, {}, QString(c));
            QApplication::sendEvent(alvo, &soltura);
        }
    }

    falsa::PlataformaFalsa plataforma;
    JanelaDeDesenho janela{QGuiApplication::screens().at(0)->geometry(), plataforma.niveis()};
    TelaDeDesenho& tela = janela.tela();
    Instante relogio{1000};
    int saidas = 0;
    int mudancas = 0;
};

}  // namespace tarvelo::teste
