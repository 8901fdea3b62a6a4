// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/destaque/mouse.h"
#include "auxiliares.h"
#include "plataforma/falsa/monitor_mouse_falso.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarvelo {
namespace {

// Drives a Mouse through a fake monitor and checks what comes out: the callbacks, the monitor's
// call counts and the log lines. The fixture hooks both callbacks to vectors, so a test makes the
// monitor emit an event and then reads what was recorded. Events count only after ligar().
class MouseTest : public testing::Test {
protected:
    falsa::MonitorMouseFalso monitor;
    // Must stay declared after monitor: members are built in order and destroyed in reverse, so
    // monitor outlives mouse.
    Mouse mouse{monitor};
    std::vector<Ponto> movimentos;
    std::vector<std::pair<Ponto, Botao>> cliques;

    void SetUp() override {
        mouse.aoMexer = [this](Ponto p) { movimentos.push_back(p); };
        mouse.aoClicar = [this](Ponto p, Botao b) { cliques.emplace_back(p, b); };
    }
};

TEST_F(MouseTest, StartsAndStopsOnceAndSaysSoOnce) {
    teste::CapturaDiario diario("tarvelo");
    mouse.ligar();
    mouse.ligar();
    EXPECT_TRUE(mouse.ligado());
    mouse.desligar();
    mouse.desligar();
    EXPECT_FALSE(mouse.ligado());

    EXPECT_EQ(monitor.chamadasLigar(), 1);
    EXPECT_EQ(monitor.chamadasDesligar(), 1);
    // Four calls give two lines, since the repeated ligar() and desligar() log nothing.
    EXPECT_EQ(diario.linhas(), QStringList({QStringLiteral("acompanhamento do mouse ligado"),
                                            QStringLiteral("acompanhamento do mouse desligado")}));
}

TEST_F(MouseTest, AMonitorThatCannotStartIsNotReportedAsListening) {
    teste::CapturaDiario diario("tarvelo");
    monitor.aceitarLigar(false);
    mouse.ligar();
    EXPECT_FALSE(mouse.ligado());
    // Stopping after a refused start must not log a stop either.
    mouse.desligar();
    EXPECT_TRUE(diario.linhas().isEmpty());
}

TEST_F(MouseTest, MovesAndClicksReachTheCallbacksWhileListening) {
    monitor.mexer({1, 2});
    EXPECT_TRUE(movimentos.empty());

    mouse.ligar();
    monitor.mexer({10, 20});
    monitor.clicar({30, 40}, Botao::direito);
    monitor.clicar({50, 60}, Botao::esquerdo);
    // The move to {1, 2} made before ligar() is dropped, not delivered late.
    EXPECT_EQ(movimentos, (std::vector<Ponto>{{10, 20}}));
    // ASSERT ends the test here on a wrong count, before cliques is indexed.
    ASSERT_EQ(cliques.size(), 2u);
    EXPECT_EQ(cliques[0], std::make_pair(Ponto{30, 40}, Botao::direito));
    EXPECT_EQ(cliques[1], std::make_pair(Ponto{50, 60}, Botao::esquerdo));
}

}  // namespace
}  // namespace tarvelo
