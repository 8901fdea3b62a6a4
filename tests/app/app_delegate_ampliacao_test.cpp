// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// The delegate and its zoom: the highlight above the zoomed picture, the drawing over it,
// the hotkey, the menu row, the quick pause, screen changes and the report.
#include "app/app_delegate.h"
#include "app/menu/alvo.h"
#include "auxiliares.h"
#include "plataforma/falsa/plataforma_falsa.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace tarvelo {
namespace {

using teste::combinacao;

// Runs a real delegate over the fake platform, with the screen capture replaced by a plain gray
// picture. Tests drive it with clicks, hotkeys and pointer moves, then look at the zoom and
// drawing windows, the stacking order and the recorded orders. The platform, store and translation
// package are declared before the delegate because it is built from them and must be destroyed
// first.
class DelegadoAmpliacaoTest : public testing::Test {
protected:
    DelegadoAmpliacaoTest() {
        // The centre of the screen at (1280, 32) sized 1024 by 768: 1280 + 512 and 32 + 384. The
        // region expected in the report test follows from it.
        plataforma.definirCursor({1792, 416});
        delegado.agora = [] { return Instante{1000}; };
        teste::anotarEExecutar(delegado, ordens);
        ampliacao().capturar = [this](const QRect& g) {
            // What the highlight looked like when the picture was taken.
            destaqueNaFoto = !delegado.camadas().folhas().empty() && pintura(1).destaque();
            QImage imagem(g.size(), QImage::Format_RGB32);
            imagem.fill(Qt::gray);
            return imagem;
        };
    }
    // Closes both modes while the members they use are still alive. Windows released with
    // deleteLater are then destroyed explicitly, so none is left over for the next test.
    ~DelegadoAmpliacaoTest() override {
        ampliacao().sair();
        delegado.modoDesenho().sair();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ControleAmpliacao& ampliacao() { return delegado.ampliacao(); }
    const Pintura& pintura(std::size_t i) { return delegado.camadas().folhas().at(i).pintura(); }
    bool apertar(Qt::Key tecla) {
        const bool chegou = plataforma.atalhos().apertar(combinacao(tecla));
        // Lets work queued by the hotkey finish before the caller checks its effect.
        QCoreApplication::processEvents();
        return chegou;
    }

    falsa::PlataformaFalsa plataforma;
    ArmazemMemoria defaults;
    PacoteSemTraducao pacote;
    AppDelegate delegado{defaults, plataforma, pacote};
    std::vector<Ordem> ordens;
    // Empty until a picture is taken, so comparing it with false also fails when no capture
    // happened.
    std::optional<bool> destaqueNaFoto;
};

TEST_F(DelegadoAmpliacaoTest, TheHighlightIsLeftOutOfThePictureAndShowsAboveTheZoomAtThePointer) {
    delegado.clicou(Botao::esquerdo, false);
    // The highlight has to be visible first, or its absence from the picture would prove nothing.
    ASSERT_TRUE(pintura(1).destaque());
    ordens.clear();

    ampliacao().entrar();
    ASSERT_TRUE(ampliacao().abrindo());
    // While the compositor catches up, the pointer's moves must not bring the ring back.
    plataforma.mouse().mexer({1792, 416});
    // With the highlight showing, the zoom opens only after a delay, so the test waits for the
    // window. The tests that start without a highlight find it right after entrar.
    ASSERT_TRUE(QTest::qWaitFor([this] { return ampliacao().janela() != nullptr; }, 2000));
    EXPECT_EQ(destaqueNaFoto, false);
    // Exactly one hide and one draw: the pointer move made while opening must add no order of its
    // own.
    EXPECT_EQ(ordens, (std::vector<Ordem>{Esconder{}, Desenhar{1792, 416}}));
    EXPECT_TRUE(pintura(1).destaque());
    const std::vector<QWidget*> ordem = plataforma.niveis().ordem();
    ASSERT_FALSE(ordem.empty());
    // The list runs from bottom to top, so the zoom is below every highlight sheet. The size check
    // shows that nothing else is stacked.
    EXPECT_EQ(ordem.front(), ampliacao().janela());
    EXPECT_EQ(ordem.size(), 1 + delegado.camadas().folhas().size());

    // The pointer's moves still reach the highlight: it follows the pointer over the zoom.
    ordens.clear();
    plataforma.mouse().mexer({1800, 400});
    EXPECT_EQ(ordens, (std::vector<Ordem>{Desenhar{1800, 400}}));

    // It hides while the zoom goes and comes back at the pointer over the plain screen.
    ordens.clear();
    // Places the pointer without a move reaching the delegate, so the position in the last order
    // must have been read when the zoom closed.
    plataforma.definirCursor({1810, 410});
    ampliacao().sair();
    EXPECT_EQ(ordens, (std::vector<Ordem>{Esconder{}, Desenhar{1810, 410}}));
    EXPECT_TRUE(pintura(1).destaque());
}

TEST_F(DelegadoAmpliacaoTest, ADrawingOnThePlainScreenKeepsTheZoomFromOpeningUnderIt) {
    delegado.modoDesenho().entrar();
    ampliacao().entrar();
    // Refused outright: neither pending nor open. Once the drawing has ended, the same call opens
    // the zoom at once.
    EXPECT_FALSE(ampliacao().abrindo());
    EXPECT_EQ(ampliacao().janela(), nullptr);
    delegado.modoDesenho().sair();
    ampliacao().entrar();
    EXPECT_NE(ampliacao().janela(), nullptr);
}

TEST_F(DelegadoAmpliacaoTest, DrawingOpensOverTheZoomLeavingItReturnsToTheZoomAndLeavingTheZoomEndsBoth) {
    ampliacao().entrar();
    QTest::keyClick(ampliacao().janela(), Qt::Key_D);
    ASSERT_NE(delegado.modoDesenho().janela(), nullptr);
    EXPECT_EQ(delegado.modoDesenho().janela()->geometry(), ampliacao().janela()->geometry());
    const std::vector<QWidget*> ordem = plataforma.niveis().ordem();
    // A window's place in the stack, where a larger index is nearer the top.
    const auto posicao = [&](const QWidget* w) { return std::find(ordem.begin(), ordem.end(), w) - ordem.begin(); };
    EXPECT_LT(posicao(ampliacao().janela()), posicao(delegado.modoDesenho().janela()));

    delegado.modoDesenho().sair();
    ASSERT_NE(ampliacao().janela(), nullptr);
    // Leaving the drawing closes only the drawing, and the zoom is on top again.
    EXPECT_EQ(plataforma.niveis().ordem().back(), ampliacao().janela());

    // The drawing hotkey does the same as `d`; the zoom's closes both.
    delegado.registrarAtalhos();
    ASSERT_TRUE(apertar(Qt::Key_R));
    ASSERT_NE(delegado.modoDesenho().janela(), nullptr);
    ASSERT_TRUE(apertar(Qt::Key_Z));
    EXPECT_EQ(ampliacao().janela(), nullptr);
    EXPECT_EQ(delegado.modoDesenho().janela(), nullptr);
}

TEST_F(DelegadoAmpliacaoTest, TheHotkeyAndTheCommandOpenAndCloseItAndTheReportSaysWhere) {
    // The hotkeys reach the delegate only after this registration.
    delegado.registrarAtalhos();
    ASSERT_TRUE(apertar(Qt::Key_Z));
    ASSERT_NE(ampliacao().janela(), nullptr);
    const QJsonObject aberta = delegado.relatorio()["ampliacao"].toObject();
    EXPECT_EQ(aberta["aberta"], true);
    EXPECT_EQ(aberta["fator"], 2);
    EXPECT_EQ(aberta["fatorNaTela"], 2);
    EXPECT_EQ(aberta["tela"], (QJsonArray{1280, 32, 1024, 768}));
    // At factor 2 the region is half the screen each way, 512 by 384, centred on the pointer: 1792
    // - 256 = 1536 and 416 - 192 = 224.
    EXPECT_EQ(aberta["regiao"], (QJsonArray{1536, 224, 512, 384}));

    // Takes the factor from 2 to 3, which must appear in both the report and the stored
    // preferences.
    ampliacao().passar(2);
    EXPECT_EQ(delegado.relatorio()["ampliacao"].toObject()["fator"], 3);
    // The factor is kept for the next time.
    EXPECT_EQ(defaults.real("fatorAmpliacao"), 3);

    ASSERT_TRUE(apertar(Qt::Key_Z));
    EXPECT_EQ(ampliacao().janela(), nullptr);
    const QJsonObject fechada = delegado.relatorio()["ampliacao"].toObject();
    EXPECT_EQ(fechada["aberta"], false);
    // The factor is still reported while closed, but screen and region become null.
    EXPECT_EQ(fechada["fator"], 3);
    EXPECT_TRUE(fechada["tela"].isNull());
    EXPECT_TRUE(fechada["regiao"].isNull());
}

TEST_F(DelegadoAmpliacaoTest, TheMenuRowCarriesTheHotkeyIsCheckedWhileZoomedAndSwitchesIt) {
    // Builds the menu from a fresh snapshot at each call, so the check mark reflects the state
    // after the last action. If the row is missing, a default Linha comes back and the
    // expectations on it fail.
    const auto linha = [this] {
        for (const Menu::Linha& l : Menu::linhas(delegado.retrato(), pacote))
            if (l.titulo == "Ampliar a tela") return l;
        return Menu::Linha{};
    };
    EXPECT_EQ(linha().tecla, 'z');
    EXPECT_EQ(linha().marca, false);
    EXPECT_EQ(linha().acao, Menu::Acao::ampliar);

    // The menu target is a shared instance, so it is pointed at this test's delegate before any
    // action runs.
    Menu::Alvo::compartilhado().app = &delegado;
    Menu::Alvo::compartilhado().executar(Menu::Acao::ampliar, {});
    ASSERT_NE(ampliacao().janela(), nullptr);
    EXPECT_EQ(linha().marca, true);
    Menu::Alvo::compartilhado().executar(Menu::Acao::ampliar, {});
    EXPECT_EQ(ampliacao().janela(), nullptr);
}

TEST_F(DelegadoAmpliacaoTest, TheQuickPauseEndsTheZoomAndDoesNotBringItBack) {
    ampliacao().entrar();
    delegado.pausaRapida();
    EXPECT_EQ(ampliacao().janela(), nullptr);
    // The second call lifts the pause, and the zoom must stay closed.
    delegado.pausaRapida();
    EXPECT_EQ(ampliacao().janela(), nullptr);
}

TEST_F(DelegadoAmpliacaoTest, AZoomWhoseScreenChangedCloses) {
    ampliacao().entrar();
    ASSERT_NE(ampliacao().janela(), nullptr);
    // A screen notification with nothing changed must leave the zoom open, so the closing below is
    // due to the geometry alone.
    delegado.telasMudaram();
    EXPECT_NE(ampliacao().janela(), nullptr);
    // As if the screen had grown: the window no longer covers one whole screen.
    ampliacao().janela()->setGeometry(1280, 0, 800, 600);
    delegado.telasMudaram();
    EXPECT_EQ(ampliacao().janela(), nullptr);
}

}  // namespace
}  // namespace tarvelo
