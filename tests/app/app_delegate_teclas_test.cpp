// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// The delegate and its keystroke display: the stored position, the remote commands, the
// report, and the English of every text the balloon and its dialogs look up.
#include "app/app_delegate.h"
#include "app/controle_remoto.h"
#include "i18n/pacote_qt.h"
#include "i18n/traducao.h"
#include "plataforma/falsa/plataforma_falsa.h"
#include "auxiliares.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLocalSocket>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace tarvelo {
namespace {

// Exercises the keystroke display through the delegate that owns it. Keys are injected into the
// fake platform's listener, and the outcome is read from the balloon's window, from the
// preferences or from the "teclas" section of the report. The remote commands go through a real
// ControleRemoto in a temporary runtime folder. The last test stands apart from the fixture: it
// walks the display and its permission dialogs with a package that notes each key looked up, then
// checks those keys against the English translation.
class DelegadoTeclasTest : public testing::Test {
protected:
    // This body runs before the members are destroyed, so the display is switched off and its
    // postponed deletions are delivered while platform and package still exist.
    ~DelegadoTeclasTest() override {
        delegado.teclas().desligar();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Takes a new report at each call; a value kept from before a change does not follow it.
    QJsonObject teclas() { return delegado.relatorio()[QStringLiteral("teclas")].toObject(); }

    falsa::PlataformaFalsa plataforma;
    ArmazemMemoria defaults;
    PacoteSemTraducao pacote;
    AppDelegate delegado{defaults, plataforma, pacote};
};

TEST_F(DelegadoTeclasTest, TheAdjustedPositionIsStoredAndUsedByTheNextBalloon) {
    plataforma.definirCursor({300, 300});
    delegado.teclas().ajustarPosicao();
    JanelaFlutuante& janela = delegado.teclas().balao().flutuante().janela();
    // Stands in for the user dragging the balloon. On a screen 1280 wide, 200 pixels to the right
    // of the middle gives fx = 0.5 + 200 / 1280 = 0.65625.
    janela.move(janela.pos() + QPoint(200, 0));
    // Escape ends the adjustment, and it is that end which stores the position.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, {});
    QCoreApplication::sendEvent(&janela, &esc);

    const Preferencias guardadas = Preferencias::load(defaults);
    EXPECT_EQ(guardadas.posicaoTeclas, delegado.prefs.posicaoTeclas);
    EXPECT_NEAR(delegado.prefs.posicaoTeclas.fx, 0.5 + 200.0 / 1280, 0.002);

    delegado.teclas().ligar();
    const QRect antes = janela.geometry();
    plataforma.escuta().teclar({1, Modificadores::control, "s", "", false});
    EXPECT_TRUE(janela.isVisible());
    // The content frame is in the view's own coordinates; adding the window's position makes it
    // comparable with the screen, where the centre should be at 640 + 200 = 840.
    const QRectF balao = janela.vista().quadroConteudo().translated(janela.pos());
    EXPECT_NEAR(balao.center().x(), 640 + 200, 2);
    EXPECT_NE(janela.geometry(), antes);
}

TEST_F(DelegadoTeclasTest, ReportsTheDisplayInItsOwnSection) {
    QJsonObject t = teclas();
    EXPECT_FALSE(t[QStringLiteral("ligado")].toBool());
    EXPECT_FALSE(t[QStringLiteral("senhaEmUso")].toBool());
    EXPECT_EQ(t[QStringLiteral("modo")].toString(), "atalhos");
    EXPECT_TRUE(t[QStringLiteral("rotulos")].toArray().isEmpty());
    EXPECT_FALSE(t[QStringLiteral("ajustando")].toBool());

    delegado.teclas().ligar();
    // The same shortcut pressed three times makes one label with a count, not three labels.
    for (int i = 0; i < 3; ++i) plataforma.escuta().teclar({6, Modificadores::control, "z", "", false});
    t = teclas();
    EXPECT_TRUE(t[QStringLiteral("ligado")].toBool());
    EXPECT_EQ(t[QStringLiteral("rotulos")].toArray(), QJsonArray{"Ctrl+Z ×3"});

    // With secure input on, the Ctrl+Z label already shown must go as well; keeping out the new
    // key is not enough.
    plataforma.entradaSegura().definir(true);
    plataforma.escuta().teclar({0, {}, "a", "a", false});
    t = teclas();
    EXPECT_TRUE(t[QStringLiteral("senhaEmUso")].toBool());
    EXPECT_TRUE(t[QStringLiteral("rotulos")].toArray().isEmpty());
}

TEST_F(DelegadoTeclasTest, WithoutRecognisingPasswordFieldsTheUserIsToldAndTheReportSaysSo) {
    std::vector<QString> avisos;
    delegado.avisar = [&](const QString& titulo, const QString& texto) {
        EXPECT_EQ(titulo, "Tarvelo");
        avisos.push_back(texto);
    };
    // The value has three states: null while the display is off, then true or false according to
    // whether password fields can be recognised.
    EXPECT_TRUE(teclas()[QStringLiteral("camposDeSenha")].isNull()) << "unknown while off";
    // This mode also covers plain typing, which is where a password could show up.
    delegado.prefs.modoTeclas = Modo::tudo;
    delegado.teclas().ligar();
    EXPECT_EQ(teclas()[QStringLiteral("camposDeSenha")], QJsonValue(true));
    EXPECT_TRUE(avisos.empty());
    delegado.teclas().desligar();

    plataforma.entradaSegura().definirReconheceCampos(false);
    delegado.teclas().ligar();
    // An ordinary letter typed in the mode that shows everything: it must stay off the balloon
    // when password fields cannot be told apart.
    plataforma.escuta().teclar({0, {}, "a", "a", false});
    EXPECT_EQ(teclas()[QStringLiteral("camposDeSenha")], QJsonValue(false));
    EXPECT_TRUE(teclas()[QStringLiteral("rotulos")].toArray().isEmpty());
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0].toStdString(), ControleTeclas::avisoSemCamposDeSenha);

    ASSERT_TRUE(instalarTraducao(QStringLiteral("en")));
    // A text without a translation comes back as its own key, so a different result proves that an
    // entry exists.
    EXPECT_NE(PacoteQt{}.traduzir(ControleTeclas::avisoSemCamposDeSenha), ControleTeclas::avisoSemCamposDeSenha);
    // The translation is installed for the whole program, so Portuguese is put back for the tests
    // that follow.
    instalarTraducao(QStringLiteral("pt"));
}

TEST_F(DelegadoTeclasTest, TheQuickPauseEndsTheAdjustmentKeepingThePlace) {
    plataforma.definirCursor({300, 300});
    delegado.teclas().ajustarPosicao();
    JanelaFlutuante& janela = delegado.teclas().balao().flutuante().janela();
    janela.move(janela.pos() + QPoint(200, 0));
    // Pausing in the middle of an adjustment has to finish it as Escape does: the window hides and
    // the place is kept, both in memory and in the store.
    delegado.pausaRapida();
    EXPECT_FALSE(delegado.teclas().balao().flutuante().ajustando());
    EXPECT_FALSE(janela.isVisible());
    EXPECT_NEAR(delegado.prefs.posicaoTeclas.fx, 0.5 + 200.0 / 1280, 0.002);
    EXPECT_EQ(Preferencias::load(defaults).posicaoTeclas, delegado.prefs.posicaoTeclas);
    delegado.pausaRapida();
}

using teste::pedir;

TEST_F(DelegadoTeclasTest, RemoteCommandsToggleTheDisplayAndStartTheAdjustment) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QByteArray antes = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(pasta.path()));
    {
        // The block makes the remote control go before the runtime folder variable is restored.
        ControleRemoto controle;
        delegado.registrarComandos(controle);
        ASSERT_TRUE(controle.escutar());
        // The reply carries the state after the command: the first request switches the display
        // on, the second one off.
        EXPECT_TRUE(pedir(QStringLiteral("teclas"))[QStringLiteral("teclas")].toObject()[QStringLiteral("ligado")].toBool());
        EXPECT_TRUE(delegado.teclas().ligado());
        EXPECT_FALSE(pedir(QStringLiteral("teclas"))[QStringLiteral("teclas")].toObject()[QStringLiteral("ligado")].toBool());
        EXPECT_TRUE(pedir(QStringLiteral("ajustar-teclas"))[QStringLiteral("teclas")]
                        .toObject()[QStringLiteral("ajustando")]
                        .toBool());
        delegado.teclas().balao().flutuante().terminarAjuste();
    }
    qputenv("XDG_RUNTIME_DIR", antes);
}

using teste::PacoteQueAnota;

TEST(TextosDasTeclas, EveryTextTheBalloonAndItsDialogsLookUpHasAnEnglishTranslation) {
    // Declared outside the block because the controller uses it until the block ends, and its
    // notes are read afterwards.
    PacoteQueAnota anotador;
    {
        falsa::PlataformaFalsa plataforma;
        ControleTeclas controle(plataforma, anotador);
        controle.ajustarPosicao();
        VistaFlutuante& vista = controle.balao().flutuante().janela().vista();
        QImage imagem(vista.size(), QImage::Format_ARGB32_Premultiplied);
        // Painting into an image makes the view look up the texts it needs only while drawing.
        vista.render(&imagem);
        controle.balao().flutuante().terminarAjuste();
        Permissao::Servicos s = controle.servicosDePermissao();
        // Answers no without opening a dialog. The texts are already looked up by then, since they
        // are passed as arguments.
        s.perguntar = [](const QString&, const QString&, const QString&) { return false; };
        Permissao::pedir(s, [] {});
        Permissao::pedirReabrir(s);
        controle.ligar();
        plataforma.escuta().teclar({49, Modificadores::control, " ", "", false});
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The exact count guards the walk itself: if a step stopped looking up its text, the loop
    // below would pass without having checked it. A new text on this path means a new number here.
    EXPECT_EQ(anotador.chaves.size(), 8u) << testing::PrintToString(anotador.chaves);
    ASSERT_TRUE(instalarTraducao(QStringLiteral("en")));
    const PacoteQt qt;
    for (const std::string& chave : anotador.chaves) EXPECT_NE(qt.traduzir(chave), chave) << chave;
    instalarTraducao(QStringLiteral("pt"));
}

}  // namespace
}  // namespace tarvelo
