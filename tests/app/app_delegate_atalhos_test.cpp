// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// The delegate's global hotkeys: their names and order, what each press does, letting them
// go around a relaunch, and the report.
#include "app/app_delegate.h"
#include "auxiliares.h"
#include "plataforma/falsa/plataforma_falsa.h"

#include <QCoreApplication>
#include <QJsonArray>

#include <gtest/gtest.h>

#include <vector>

namespace tarvelo {
namespace {

using teste::combinacao;

// Drives the delegate's hotkeys through the fake platform: a press enters at the fake service, the
// event loop runs, and what follows is read from the delegate and from the orders recorded in
// ordens. Hotkeys exist only after registrarAtalhos(), so each test that presses one calls it
// first. The orders are executed as well as recorded, so a test can check both the commands and
// the state they leave. The clock is fixed and the cursor starts at {100, 200}, which is where the
// highlight is expected unless a test moves the cursor.
class DelegadoAtalhosTest : public testing::Test {
protected:
    DelegadoAtalhosTest() {
        plataforma.definirCursor({100, 200});
        delegado.agora = [] { return Instante{1000}; };
        teste::anotarEExecutar(delegado, ordens);
    }
    // The body runs before the members are destroyed, so the drawing and the keystroke display
    // close while the delegate and the platform still exist. Closing may leave widgets waiting on
    // deleteLater; sending the DeferredDelete events here deletes them now instead of in a later
    // test.
    ~DelegadoAtalhosTest() override {
        delegado.modoDesenho().sair();
        delegado.teclas().desligar();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    falsa::AtalhosFalsos& servico() { return plataforma.atalhos(); }
    // A press as the desktop delivers it, run as the event loop would.
    bool apertar(Qt::Key tecla) {
        // The answer of the fake service is kept before the loop runs: false means that no
        // registered hotkey took the press. Processing events before returning lets callers check
        // the effects on the very next line.
        const bool chegou = servico().apertar(combinacao(tecla));
        QCoreApplication::processEvents();
        return chegou;
    }

    falsa::PlataformaFalsa plataforma;
    ArmazemMemoria defaults;
    PacoteSemTraducao pacote;
    // Declared after the three objects it is built from, so they exist when it is constructed and
    // outlive it.
    AppDelegate delegado{defaults, plataforma, pacote};
    std::vector<Ordem> ordens;
};

TEST_F(DelegadoAtalhosTest, RegistersEachHotkeyInOrderUnderItsLinuxName) {
    // Spelled as the keystroke balloon, the welcome window and the documents spell keys.
    EXPECT_EQ(AppDelegate::nomeDoAtalho(Qt::Key_L), QStringLiteral("Ctrl+Alt+Super+L"));
    delegado.registrarAtalhos();

    // The list order is L, R, T, Y, H, Z, which is not the order of registration; the two are
    // checked separately.
    const std::vector<const AtalhoGlobal*> atalhos = delegado.atalhos();
    QStringList nomes;
    for (const AtalhoGlobal* a : atalhos) {
        nomes << a->nome;
        EXPECT_TRUE(a->registrado()) << a->nome.toStdString();
        // Looks the hotkey up by its number in the service, which proves that the number belongs
        // to this very key combination and not just to some registered one.
        EXPECT_EQ(servico().deNumero(a->numero), combinacao(Qt::Key(a->tecla)));
    }
    EXPECT_EQ(nomes, (QStringList{"Ctrl+Alt+Super+L", "Ctrl+Alt+Super+R", "Ctrl+Alt+Super+T", "Ctrl+Alt+Super+Y",
                                  "Ctrl+Alt+Super+H", "Ctrl+Alt+Super+Z"}));
    // Registered L first, then T, Y, H and Z, the drawing's R last.
    ASSERT_EQ(atalhos.size(), 6U);
    // Numbers grow as hotkeys are registered. With L at index 0, R at 1, T at 2, Y at 3, H at 4
    // and Z at 5, the chain compares 0, 2, 3, 4, 5 and finally 1.
    EXPECT_LT(atalhos[0]->numero, atalhos[2]->numero);
    EXPECT_LT(atalhos[2]->numero, atalhos[3]->numero);
    EXPECT_LT(atalhos[3]->numero, atalhos[4]->numero);
    EXPECT_LT(atalhos[4]->numero, atalhos[5]->numero);
    EXPECT_LT(atalhos[5]->numero, atalhos[1]->numero);
}

TEST_F(DelegadoAtalhosTest, LSwitchesTheHighlightAtTheMouseLikeAClickOnTheTrayIcon) {
    delegado.registrarAtalhos();
    ASSERT_TRUE(apertar(Qt::Key_L));
    EXPECT_EQ(ordens, (std::vector<Ordem>{MontarCamadas{}, EscutarMouse{}, Desenhar{100, 200}}));
    EXPECT_TRUE(delegado.estado().ligado);

    // Without this the second comparison would also see the three orders of the first press.
    ordens.clear();
    ASSERT_TRUE(apertar(Qt::Key_L));
    EXPECT_EQ(ordens, (std::vector<Ordem>{Esconder{}, RemoverCamadas{}, PararDeEscutar{}}));
    EXPECT_FALSE(delegado.estado().ligado);
}

TEST_F(DelegadoAtalhosTest, ROpensTheDrawingOnTheScreenUnderThePointerAndClosesIt) {
    delegado.registrarAtalhos();
    plataforma.definirCursor({1500, 300});
    ASSERT_TRUE(apertar(Qt::Key_R));
    ASSERT_NE(delegado.modoDesenho().janela(), nullptr);
    // The pointer at x 1500 is on the second screen, which starts at x 1280, so the window's left
    // edge tells which screen was chosen.
    EXPECT_EQ(delegado.modoDesenho().janela()->geometry().x(), 1280);

    ASSERT_TRUE(apertar(Qt::Key_R));
    EXPECT_EQ(delegado.modoDesenho().janela(), nullptr);
}

TEST_F(DelegadoAtalhosTest, TStartsTheTimerAndPausesIt) {
    delegado.registrarAtalhos();
    ASSERT_TRUE(apertar(Qt::Key_T));
    EXPECT_TRUE(delegado.cronometro().cronometro.ativo);
    EXPECT_TRUE(delegado.cronometro().capsula().janela().isVisible());
    ASSERT_TRUE(apertar(Qt::Key_T));
    // A paused timer is still active; pausing and stopping are different states.
    EXPECT_TRUE(delegado.cronometro().cronometro.ativo);
    EXPECT_TRUE(delegado.cronometro().cronometro.pausado());
}

TEST_F(DelegadoAtalhosTest, YSwitchesTheKeystrokeDisplayOnAndOff) {
    delegado.registrarAtalhos();
    ASSERT_TRUE(apertar(Qt::Key_Y));
    EXPECT_TRUE(delegado.teclas().ligado());
    ASSERT_TRUE(apertar(Qt::Key_Y));
    EXPECT_FALSE(delegado.teclas().ligado());
}

TEST_F(DelegadoAtalhosTest, HPausesEverythingAndBringsTheHighlightBackAtTheMouse) {
    delegado.registrarAtalhos();
    delegado.clicou(Botao::esquerdo, false);
    delegado.teclas().ligar();
    ASSERT_TRUE(apertar(Qt::Key_H));
    // The pause remembers what was on, here both the highlight and the keystroke display, so that
    // the second press knows what to restore.
    EXPECT_EQ(delegado.pausa(), (AppDelegate::Pausa{true, true}));
    EXPECT_FALSE(delegado.estado().ligado);
    EXPECT_FALSE(delegado.teclas().ligado());

    // Moved during the pause: the highlight must return at {900, 500}, not where it was hidden.
    plataforma.definirCursor({900, 500});
    ordens.clear();
    ASSERT_TRUE(apertar(Qt::Key_H));
    EXPECT_FALSE(delegado.pausa().has_value());
    EXPECT_EQ(ordens, (std::vector<Ordem>{MontarCamadas{}, EscutarMouse{}, Desenhar{900, 500}}));
    EXPECT_TRUE(delegado.teclas().ligado());
}

TEST_F(DelegadoAtalhosTest, ARelaunchLetsEveryHotkeyGoAndAFailedOneTakesThemBack) {
    delegado.registrarAtalhos();
    delegado.antesDeReabrir();
    for (const Qt::Key tecla : {Qt::Key_L, Qt::Key_R, Qt::Key_T, Qt::Key_Y, Qt::Key_H}) {
        // Checks both sides of letting go: the service holds nothing of ours for the key, and a
        // press no longer arrives.
        EXPECT_TRUE(servico().nossas(combinacao(tecla)).empty()) << tecla;
        EXPECT_FALSE(apertar(tecla)) << tecla;
    }
    EXPECT_TRUE(ordens.empty());

    delegado.depoisDeFalharAoReabrir();
    for (const AtalhoGlobal* a : delegado.atalhos()) EXPECT_TRUE(a->registrado()) << a->nome.toStdString();
    ASSERT_TRUE(apertar(Qt::Key_L));
    EXPECT_TRUE(delegado.estado().ligado);
}

TEST_F(DelegadoAtalhosTest, TheReportListsEachHotkeyAndWhetherItIsRegistered) {
    // Another program holds L: R works regardless.
    servico().ocupar(combinacao(Qt::Key_L));
    delegado.registrarAtalhos();
    const QJsonArray esperado{
        QJsonObject{{"tecla", "L"}, {"nome", "Ctrl+Alt+Super+L"}, {"registrado", false}},
        QJsonObject{{"tecla", "R"}, {"nome", "Ctrl+Alt+Super+R"}, {"registrado", true}},
        QJsonObject{{"tecla", "T"}, {"nome", "Ctrl+Alt+Super+T"}, {"registrado", true}},
        QJsonObject{{"tecla", "Y"}, {"nome", "Ctrl+Alt+Super+Y"}, {"registrado", true}},
        QJsonObject{{"tecla", "H"}, {"nome", "Ctrl+Alt+Super+H"}, {"registrado", true}},
        QJsonObject{{"tecla", "Z"}, {"nome", "Ctrl+Alt+Super+Z"}, {"registrado", true}},
    };
    // QJsonArray equality depends on order, so this also fixes the report to the order of
    // atalhos(), with the failed L still listed.
    EXPECT_EQ(delegado.relatorio()["atalhos"].toArray(), esperado);
}

}  // namespace
}  // namespace tarvelo
