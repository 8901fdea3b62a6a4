// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// The delegate and its drawing mode: the highlight under the drawing, the mouse, the
// preferences, screen changes and the report.
#include "app/app_delegate.h"
#include "auxiliares.h"
#include "plataforma/falsa/plataforma_falsa.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QJsonArray>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <variant>
#include <vector>

namespace tarvelo {
namespace {

// Covers what the delegate does with the highlight, the overlays and the preferences while the
// drawing canvas is open. Orders are recorded in ordens and also executed, so a test can compare
// what was commanded with what the overlay sheets really paint. The two may differ on purpose:
// while drawing, the highlight stays logically on and may still be commanded, yet no sheet shows
// it. Closing the drawing brings it back at the cursor. The cursor starts on the first screen, and
// x 1500 is on the second.
class DelegadoDesenhoTest : public testing::Test {
protected:
    DelegadoDesenhoTest() {
        plataforma.definirCursor({100, 200});
        delegado.agora = [] { return Instante{1000}; };
        teste::anotarEExecutar(delegado, ordens);
    }
    // Closes the canvas while the delegate is alive and then delivers the pending deleteLater
    // deletions, so that no window is left for the next test.
    ~DelegadoDesenhoTest() override {
        delegado.modoDesenho().sair();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ModoDesenho& modo() { return delegado.modoDesenho(); }
    // The index is that of the screen's sheet: 0 for the one under {100, 200}, 1 for the one under
    // {1500, 300}. Sheets exist only while the overlays are built; without one, at() throws.
    const Pintura& pintura(std::size_t i) { return delegado.camadas().folhas().at(i).pintura(); }

    falsa::PlataformaFalsa plataforma;
    ArmazemMemoria defaults;
    PacoteSemTraducao pacote;
    AppDelegate delegado{defaults, plataforma, pacote};
    std::vector<Ordem> ordens;
};

TEST_F(DelegadoDesenhoTest, DrawingHidesTheHighlightWithoutSwitchingItOffAndBringsItBackAtTheCursor) {
    delegado.clicou(Botao::esquerdo, false);
    ASSERT_TRUE(pintura(0).destaque());
    ordens.clear();

    modo().entrar();
    // Esconder alone, with neither RemoverCamadas nor PararDeEscutar: the overlays and the
    // listening stay in place, which is how this differs from switching off.
    EXPECT_EQ(ordens, (std::vector<Ordem>{Esconder{}}));
    EXPECT_FALSE(pintura(0).destaque());
    EXPECT_TRUE(delegado.estado().ligado);

    ordens.clear();
    // Movement and clicks during the drawing give no orders, but the place is not lost: closing
    // draws at {1500, 300}, on the other screen.
    plataforma.mouse().mexer({1500, 300});
    plataforma.mouse().clicar({1500, 300}, Botao::esquerdo);
    EXPECT_TRUE(ordens.empty());
    EXPECT_FALSE(pintura(1).destaque());

    modo().sair();
    EXPECT_EQ(ordens, (std::vector<Ordem>{Desenhar{1500, 300}}));
    EXPECT_TRUE(pintura(1).destaque());

    ordens.clear();
    plataforma.mouse().mexer({200, 300});
    EXPECT_EQ(ordens, (std::vector<Ordem>{Desenhar{200, 300}}));
}

TEST_F(DelegadoDesenhoTest, TheHighlightIsHiddenBeforeTheCanvasAppears) {
    delegado.clicou(Botao::esquerdo, false);
    // Stays empty if Esconder never comes, so the test tells a missing order from one given while
    // the canvas was hidden.
    std::optional<bool> canvasVisivel;
    // Replaces the recording executor with one that looks at the canvas at the moment of the order
    // and then still executes it; without the call to executar() the highlight would stay on. A
    // window not yet created counts as not visible.
    delegado.executor = [&](const Ordem& o) {
        if (std::holds_alternative<Esconder>(o)) canvasVisivel = modo().janela() && modo().janela()->isVisible();
        delegado.executar(o);
    };
    modo().entrar();
    ASSERT_TRUE(canvasVisivel);
    EXPECT_FALSE(*canvasVisivel);
    EXPECT_FALSE(pintura(0).destaque());
}

// Nothing the reducer commands while a drawing is open brings the highlight over it: a
// screen change rebuilds the overlays, the highlight may be switched off and on, yet it
// shows again only when the drawing closes, at the cursor.
TEST_F(DelegadoDesenhoTest, WhileDrawingTheHighlightStaysHiddenWhateverTheReducerCommands) {
    // Connects the delegate to the screens' signals; the geometryChanged emitted below is noticed
    // only because of this.
    delegado.observarTelas();
    delegado.clicou(Botao::esquerdo, false);
    modo().entrar();
    const auto nenhumDestaque = [&] {
        for (const Camadas::Folha& folha : delegado.camadas().folhas()) {
            // Checks ripples as well as the highlight, as a click could leave a ripple over the
            // drawing even with the highlight hidden.
            if (folha.pintura().destaque() || !folha.pintura().ondas().empty()) return false;
        }
        return true;
    };

    ordens.clear();
    const QList<QScreen*> telas = QGuiApplication::screens();
    // The geometry sent is the one the screen already has: the signal alone sets off the rebuild.
    emit telas[1]->geometryChanged(telas[1]->geometry());
    // The reaction comes on a later turn of the event loop, so the test has to wait for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ordens.empty(); }, 1000));
    EXPECT_EQ(ordens, (std::vector<Ordem>{MontarCamadas{}, Desenhar{100, 200}}));
    ASSERT_NE(modo().janela(), nullptr);
    ASSERT_EQ(delegado.camadas().folhas().size(), 2u);
    EXPECT_TRUE(nenhumDestaque());

    // Two clicks switch the highlight off and on again, leaving it on; the click received next is
    // one that could start a ripple.
    delegado.clicou(Botao::esquerdo, false);
    delegado.clicou(Botao::esquerdo, false);
    delegado.receber(Clicou{100, 200, Botao::esquerdo});
    EXPECT_TRUE(delegado.estado().ligado);
    EXPECT_TRUE(nenhumDestaque());

    plataforma.definirCursor({1500, 300});
    modo().sair();
    EXPECT_TRUE(pintura(1).destaque());
    EXPECT_FALSE(pintura(0).destaque());
}

TEST_F(DelegadoDesenhoTest, DrawingWithTheHighlightOffCommandsNothing) {
    modo().entrar();
    modo().sair();
    EXPECT_TRUE(ordens.empty());
    EXPECT_FALSE(delegado.estado().ligado);
}

TEST_F(DelegadoDesenhoTest, OverlaysBuiltWhileDrawingStayBelowTheCanvas) {
    modo().entrar();
    delegado.clicou(Botao::esquerdo, false);
    // The expected stacking runs from the sheets, through the canvas, to the drawing's bar. The
    // sheets are created last here, so plain creation order would put them above the canvas.
    std::vector<QWidget*> esperada;
    for (const Camadas::Folha& folha : delegado.camadas().folhas()) esperada.push_back(folha.janela.get());
    esperada.push_back(modo().janela());
    esperada.push_back(&modo().barra().janela());
    EXPECT_EQ(plataforma.niveis().ordem(), esperada);
}

TEST_F(DelegadoDesenhoTest, ToolAndColourChosenWhileDrawingAreSaved) {
    modo().entrar();
    modo().tela()->tratarTecla("a", TelaDeDesenho::teclaSemCodigo, false);
    modo().tela()->tratarTecla("5", TelaDeDesenho::teclaSemCodigo, false);
    EXPECT_EQ(delegado.prefs.ferramenta, Ferramenta::seta);
    EXPECT_EQ(delegado.prefs.corDesenho, CorClaranto::rosa);
    // Loads the preferences afresh from the store, which shows that the choices were written at
    // once and not just kept in memory.
    EXPECT_EQ(Preferencias::load(defaults), delegado.prefs);
}

TEST_F(DelegadoDesenhoTest, AScreenChangeClosesTheDrawingOnlyWhenItsScreenChanged) {
    const teste::CapturaDiario diario("tarvelo");
    plataforma.definirCursor({1500, 300});
    modo().entrar();
    // Nothing has really changed, so the drawing must survive this call and the log must not
    // mention its screen.
    delegado.telasMudaram();
    ASSERT_NE(modo().janela(), nullptr);
    EXPECT_TRUE(diario.linhas().filter("tela do desenho").isEmpty());

    // Its screen now stands elsewhere (the offscreen screens cannot be unplugged): the
    // window's frame matches no screen any more.
    modo().janela()->setGeometry(QRect(2304, 0, 1024, 768));
    delegado.telasMudaram();
    EXPECT_EQ(modo().janela(), nullptr);
    EXPECT_TRUE(diario.linhas().contains("tela do desenho mudou: fecha o desenho"));
}

TEST_F(DelegadoDesenhoTest, TheReportDescribesTheDrawing) {
    // Set directly to values other than those reported later, so the closed report is seen to take
    // them from the preferences.
    delegado.prefs.ferramenta = Ferramenta::elipse;
    delegado.prefs.corDesenho = CorClaranto::azul;
    const QJsonObject fechado = delegado.relatorio()[QStringLiteral("desenho")].toObject();
    EXPECT_EQ(fechado, (QJsonObject{{"aberto", false},
                                    {"ferramenta", "elipse"},
                                    {"cor", "azul"},
                                    {"quadro", "nenhum"},
                                    {"tracos", 0},
                                    {"tela", QJsonValue::Null},
                                    {"salvo", QJsonValue::Null}}));

    plataforma.definirCursor({1500, 300});
    modo().entrar();
    // The key w chooses the white board and 1 the yellow colour, which replaces the blue set
    // above; the ellipse stays.
    modo().tela()->tratarTecla("w", TelaDeDesenho::teclaSemCodigo, false);
    modo().tela()->tratarTecla("1", TelaDeDesenho::teclaSemCodigo, false);
    // One press and release is one stroke, hence tracos 1 below.
    QTest::mousePress(modo().tela(), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(modo().tela(), Qt::LeftButton, {}, QPoint(90, 40));
    const QJsonObject aberto = delegado.relatorio()[QStringLiteral("desenho")].toObject();
    // The right screen in core points: x from 1280, 768 high, its bottom 32 above the primary's.
    EXPECT_EQ(aberto, (QJsonObject{{"aberto", true},
                                   {"ferramenta", "elipse"},
                                   {"cor", "amarelo"},
                                   {"quadro", "branco"},
                                   {"tracos", 1},
                                   {"tela", QJsonArray{1280, 32, 1024, 768}},
                                   {"salvo", QJsonValue::Null}}));
}

}  // namespace
}  // namespace tarvelo
