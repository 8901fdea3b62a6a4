// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// The delegate's quick pause and the opening of its status menu.
#include "app/app_delegate.h"
#include "app/controle_remoto.h"
#include "auxiliares.h"
#include "plataforma/falsa/plataforma_falsa.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

namespace tarvelo {
namespace {

// Exercises the quick pause, both called directly and over the remote command, and the opening of
// the status menu. A pause stores which of the highlight and the keystroke display were on, turns
// them off, closes any drawing and hides the timer's capsule; the next call restores from that
// record. Orders are recorded and executed, so an empty list means that the highlight was left
// alone. The menu opens on a later turn of the event loop and runs a loop of its own, so its test
// watches it from a timer.
class DelegadoMenuTest : public testing::Test {
protected:
    DelegadoMenuTest() {
        plataforma.definirCursor({100, 200});
        delegado.agora = [] { return Instante{1000}; };
        teste::anotarEExecutar(delegado, ordens);
        delegado.criarItem();
    }
    // Closes what a test may have left open before the members go, then delivers the pending
    // deleteLater deletions.
    ~DelegadoMenuTest() override {
        delegado.modoDesenho().sair();
        delegado.teclas().desligar();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Returns the tooltip, not the picture: its lines tell the highlight's state and whether the
    // pause is on.
    QString icone() const { return delegado.item()->toolTip(); }

    falsa::PlataformaFalsa plataforma;
    ArmazemMemoria defaults;
    PacoteSemTraducao pacote;
    AppDelegate delegado{defaults, plataforma, pacote};
    std::vector<Ordem> ordens;
};

TEST_F(DelegadoMenuTest, QuickPauseHidesEverythingAndBringsBackAllButTheDrawingWithTheHighlightAtTheCursor) {
    teste::CapturaDiario diario("tarvelo");
    delegado.clicou(Botao::esquerdo, false);
    delegado.teclas().ligar();
    delegado.modoDesenho().entrar();
    ASSERT_NE(delegado.modoDesenho().janela(), nullptr);
    ordens.clear();

    delegado.pausaRapida();
    EXPECT_EQ(delegado.modoDesenho().janela(), nullptr);
    EXPECT_FALSE(delegado.estado().ligado);
    EXPECT_TRUE(delegado.camadas().folhas().empty());
    EXPECT_FALSE(delegado.teclas().ligado());
    // One flag for the highlight and one for the keystroke display. The drawing has no place in
    // the record, which is why it does not come back.
    EXPECT_EQ(delegado.pausa(), (AppDelegate::Pausa{true, true}));
    EXPECT_EQ(icone(), QStringLiteral("Tarvelo: desligado\nPausa rápida ligada"));
    EXPECT_TRUE(diario.linhas().contains(QStringLiteral("pausa rápida ligada")));

    plataforma.definirCursor({1500, 300});
    ordens.clear();
    delegado.pausaRapida();
    EXPECT_FALSE(delegado.pausa().has_value());
    EXPECT_TRUE(delegado.estado().ligado);
    // The pause removed the overlays, so resuming builds them and starts listening again before
    // drawing at the cursor's new place.
    EXPECT_EQ(ordens, (std::vector<Ordem>{MontarCamadas{}, EscutarMouse{}, Desenhar{1500, 300}}));
    EXPECT_TRUE(delegado.teclas().ligado());
    EXPECT_EQ(delegado.modoDesenho().janela(), nullptr);
    EXPECT_EQ(icone(), QStringLiteral("Tarvelo: ligado"));
    EXPECT_EQ(diario.linhas().back(), QStringLiteral("pausa rápida desligada"));
}

TEST_F(DelegadoMenuTest, QuickPauseWithEverythingOffChangesNothing) {
    delegado.pausaRapida();
    // With nothing on, the pause is still on: a record with both flags false is not the same as no
    // record.
    EXPECT_EQ(delegado.pausa(), (AppDelegate::Pausa{false, false}));
    delegado.pausaRapida();
    EXPECT_FALSE(delegado.pausa().has_value());
    EXPECT_TRUE(ordens.empty());
    EXPECT_FALSE(delegado.estado().ligado);
    EXPECT_EQ(icone(), QStringLiteral("Tarvelo: desligado"));
}

TEST_F(DelegadoMenuTest, QuickPauseTakesTheCapsuleOffTheScreenWhileTheTimerKeepsCounting) {
    Instante agora{3000};
    ControleCronometro& controle = delegado.cronometro();
    controle.agora = [&] { return agora; };
    const auto capsula = [&] { return controle.capsula().janela().isVisible(); };
    controle.iniciar(ModoCronometro::regressivo, 10);
    ASSERT_TRUE(capsula());

    delegado.pausaRapida();
    EXPECT_FALSE(capsula());
    EXPECT_TRUE(controle.cronometro.rodando());
    // The ticking clock must survive the pause, or the time in the tray would stand still.
    EXPECT_NE(controle.relogio(), nullptr);
    // The time goes on in the tray; a tick during the pause does not bring the capsule back.
    agora = agora + 65;
    // 600 seconds less 65 leaves 535, or 8:55.
    controle.atualizar();
    EXPECT_FALSE(capsula());
    EXPECT_EQ(icone(), QStringLiteral("Faltam 8:55\nTarvelo: desligado\nPausa rápida ligada"));

    delegado.pausaRapida();
    EXPECT_TRUE(capsula());
    EXPECT_EQ(icone(), QStringLiteral("Faltam 8:55\nTarvelo: desligado"));
    EXPECT_EQ(controle.capsula().vista().texto(), QStringLiteral("8:55"));

    // A stopped timer stays stopped and shows nothing either way.
    controle.cronometro.parar();
    // The timer was stopped on the model alone, so this update is what carries the stop to the
    // capsule and the tray.
    controle.atualizar();
    delegado.pausaRapida();
    delegado.pausaRapida();
    EXPECT_FALSE(capsula());
    EXPECT_FALSE(controle.cronometro.ativo);
    EXPECT_EQ(icone(), QStringLiteral("Tarvelo: desligado"));
}

TEST_F(DelegadoMenuTest, WhatTheUserSwitchesOnDuringAPauseIsNotSwitchedAgain) {
    for (const bool ligadosAntes : {true, false}) {
        SCOPED_TRACE(ligadosAntes ? "on before the pause" : "off before the pause");
        // Clicks only when the state differs from the one wanted. The first round starts with the
        // highlight off and switches it on; it ends with it on, so the second round clicks to
        // switch it off.
        if (ligadosAntes != delegado.estado().ligado) delegado.clicou(Botao::esquerdo, false);
        if (ligadosAntes) delegado.teclas().ligar();
        delegado.pausaRapida();
        // Both on by hand, the pause still on.
        delegado.clicou(Botao::esquerdo, false);
        delegado.teclas().ligar();
        EXPECT_TRUE(delegado.pausa().has_value());
        EXPECT_EQ(icone(), QStringLiteral("Tarvelo: ligado\nPausa rápida ligada"));
        ordens.clear();
        int mudancas = 0;
        // Counts changes of the keystroke display while the pause ends. Checking only that it is
        // on afterwards would miss its being switched off and on again.
        delegado.teclas().aoMudar = [&] { ++mudancas; };
        delegado.pausaRapida();
        // The hook above refers to mudancas, which ends with this round, so it is replaced before
        // desligar() below can call it.
        delegado.teclas().aoMudar = [] {};
        EXPECT_TRUE(delegado.estado().ligado);
        EXPECT_TRUE(delegado.teclas().ligado());
        EXPECT_TRUE(ordens.empty());
        EXPECT_EQ(mudancas, 0);
        EXPECT_FALSE(delegado.pausa().has_value());
        // Puts the keystroke display back to off for the next round, which starts by assuming
        // that.
        delegado.teclas().desligar();
    }
}

using teste::pedir;

TEST_F(DelegadoMenuTest, RemotePauseAndMenuAnswerAtOnce) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QByteArray antes = qgetenv("XDG_RUNTIME_DIR");
    // Set before the server is created, so that its socket is made in the temporary folder.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(pasta.path()));
    int menus = 0;
    // A counter takes the place of the real menu, whose own event loop would keep running until
    // someone closed it.
    delegado.pedirMenu = [&] { ++menus; };
    {
        // The inner block destroys the server before the environment variable is put back.
        ControleRemoto controle;
        delegado.registrarComandos(controle);
        ASSERT_TRUE(controle.escutar());
        delegado.clicou(Botao::esquerdo, false);

        const QJsonObject pausado = pedir(QStringLiteral("pausa"));
        // Only the highlight was on before the pause, hence true for it and false for the
        // keystroke display.
        EXPECT_EQ(pausado[QStringLiteral("pausa")].toObject(),
                  (QJsonObject{{QStringLiteral("claranto"), true}, {QStringLiteral("teclas"), false}}));
        EXPECT_FALSE(pausado[QStringLiteral("claranto")].toObject()[QStringLiteral("ligado")].toBool(true));
        const QJsonObject retomado = pedir(QStringLiteral("pausa"));
        EXPECT_TRUE(retomado[QStringLiteral("pausa")].isNull());
        EXPECT_TRUE(retomado[QStringLiteral("claranto")].toObject()[QStringLiteral("ligado")].toBool());

        const QJsonObject menu = pedir(QStringLiteral("menu"));
        EXPECT_EQ(menus, 1);
        // The request is answered without waiting for a menu, so the report says that none is
        // open.
        EXPECT_FALSE(menu[QStringLiteral("menu")].toObject()[QStringLiteral("aberto")].toBool(true));
    }
    qputenv("XDG_RUNTIME_DIR", antes);
}

TEST_F(DelegadoMenuTest, AMenuRequestOpensOneMenuOnTheNextTurnAndForgetsItWhenClosed) {
    QJsonObject visto;
    QPointer<QMenu> aberto;
    int aberturas = 0;
    // The menu's own loop runs while it is open: watch it, and close it, from a timer there.
    QTimer vigia;
    // The open menu holds the test inside its own loop, and only something run by that loop, such
    // as this timer, can look at the menu and close it.
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        QMenu* m = delegado.menuAberto();
        if (m == nullptr || !m->isVisible()) return;
        ++aberturas;
        visto = delegado.relatorio()[QStringLiteral("menu")].toObject();
        // A guarded pointer, which turns null when the menu is deleted; the wait further down
        // depends on that.
        aberto = m;
        // More requests while it is open open no other menu.
        delegado.clicou(Botao::direito, false);
        delegado.pedirMenu();
        m->close();
    });
    vigia.start(10);

    // Both clicks ask for the menu, the left one because of its true flag, and neither toggles the
    // highlight. Nothing opens until the event loop runs.
    delegado.clicou(Botao::esquerdo, true);
    delegado.clicou(Botao::direito, false);
    EXPECT_EQ(delegado.menuAberto(), nullptr);
    EXPECT_FALSE(delegado.estado().ligado);
    ASSERT_TRUE(QTest::qWaitFor([&] { return aberturas > 0; }, 3000));
    EXPECT_TRUE(visto[QStringLiteral("aberto")].toBool());
    EXPECT_EQ(visto[QStringLiteral("niveis")].toArray().at(0).toArray().at(0).toObject()[QStringLiteral("titulo")],
              QStringLiteral("Tarvelo"));
    // Closed and released: the next left click toggles again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return aberto.isNull(); }, 2000));
    // One more turn after the menu's deletion, so that a second menu left waiting by the extra
    // requests would open and be counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(delegado.menuAberto(), nullptr);
    // Four requests were made, two before the opening and two during it, and they gave a single
    // menu.
    EXPECT_EQ(aberturas, 1);
    delegado.clicou(Botao::esquerdo, false);
    EXPECT_TRUE(delegado.estado().ligado);
}

}  // namespace
}  // namespace tarvelo
