// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/desenho/modo_desenho.h"
#include "auxiliares.h"
#include "plataforma/coordenadas.h"
#include "plataforma/falsa/plataforma_falsa.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

namespace tarvelo {
namespace {

// Deletes what sair() handed to deleteLater, as the event loop would.
void entregarExclusoes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Plays the owner of a ModoDesenho: the hooks read and write preferences held in memory, count the
// calls and take the time from relogio, which moves only when a test sets it. Tests act through
// entrar, the canvas and the toolbar, then look at the mode, the counters and the fake platform.
class ModoDesenhoTest : public testing::Test {
protected:
    ModoDesenhoTest() {
        // A point on the first screen, so the canvas opens there unless a test moves the pointer
        // before entrar.
        plataforma.definirCursor({100, 200});
        modo.prefs = [this] { return preferencias; };
        // Applies the change it is handed to the test's own preferences, so a stored choice can be
        // read back from preferencias, and counts the calls.
        modo.guardar = [this](const std::function<void(Preferencias&)>& mudar) {
            mudar(preferencias);
            ++guardadas;
        };
        modo.aoEntrar = [this] { ++entradas; };
        modo.aoSair = [this] { ++saidas; };
        modo.agora = [this] { return relogio; };
    }
    ~ModoDesenhoTest() override {
        // Replaced first, so that closing a mode the test left open no longer touches the
        // counters. sair does nothing when the mode is already off.
        modo.aoSair = [] {};
        modo.sair();
        // The window is only queued for deletion by sair; this destroys it while the mode and the
        // fake platform still exist.
        entregarExclusoes();
    }

    // A finished pen stroke across the canvas, ending at the current clock.
    void tracar() {
        // The canvas must be open, as tela() is null otherwise. The end of the stroke is timed by
        // relogio and not by the real clock.
        QWidget* tela = modo.tela();
        QTest::mousePress(tela, Qt::LeftButton, {}, QPoint(100, 100));
        QTest::mouseEvent(QTest::MouseMove, tela, Qt::NoButton, {}, QPoint(150, 120));
        QTest::mouseRelease(tela, Qt::LeftButton, {}, QPoint(200, 140));
    }

    // Our top-level drawing windows on screen.
    static int janelasVisiveis() {
        int n = 0;
        // The toolbar and its tip are top-level windows too, hence the cast. Windows already
        // closed but still awaiting deletion are hidden and do not count.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (dynamic_cast<JanelaDeDesenho*>(w) != nullptr && w->isVisible()) ++n;
        return n;
    }

    falsa::PlataformaFalsa plataforma;
    PacoteSemTraducao pacote;
    // Built from plataforma and pacote, so it has to be declared after them: members are
    // initialised in order of declaration and destroyed in reverse.
    ModoDesenho modo{plataforma, pacote};
    Preferencias preferencias;
    Instante relogio{1000};
    int guardadas = 0;
    int entradas = 0;
    int saidas = 0;
};

TEST_F(ModoDesenhoTest, EnteringTwiceKeepsOneCanvasAndLeavingWhileOffSaysNothing) {
    // Leaving before ever entering must not call aoSair.
    modo.sair();
    EXPECT_EQ(saidas, 0);

    modo.entrar();
    JanelaDeDesenho* primeira = modo.janela();
    ASSERT_NE(primeira, nullptr);
    modo.entrar();
    EXPECT_EQ(modo.janela(), primeira);
    EXPECT_EQ(janelasVisiveis(), 1);
    // The second entrar neither replaced the window nor announced a new start.
    EXPECT_EQ(entradas, 1);

    modo.sair();
    modo.sair();
    EXPECT_EQ(modo.janela(), nullptr);
    EXPECT_EQ(modo.tela(), nullptr);
    EXPECT_EQ(janelasVisiveis(), 0);
    // The toolbar outlives the canvas: it is hidden but can still be asked for.
    EXPECT_FALSE(modo.barra().janela().isVisible());
    EXPECT_EQ(saidas, 1);
}

TEST_F(ModoDesenhoTest, EveryOpeningStartsWithAnEmptyDrawing) {
    modo.entrar();
    tracar();
    ASSERT_EQ(modo.tela()->desenho().tracos.size(), 1u);
    modo.sair();
    // Destroys the first window before reopening, so the empty drawing belongs to a new canvas.
    entregarExclusoes();
    modo.entrar();
    EXPECT_TRUE(modo.tela()->desenho().vazio());
    EXPECT_EQ(modo.tela()->desenho().quadro, Quadro::nenhum);
}

TEST_F(ModoDesenhoTest, EachCanvasWindowHasItsPointerReadTheShortWay) {
    modo.entrar();
    QWidget* primeira = modo.janela();
    ASSERT_EQ(plataforma.ponteiroDireto().assumidas().size(), 1u);
    EXPECT_EQ(plataforma.ponteiroDireto().assumidas()[0], primeira);
    modo.sair();
    entregarExclusoes();
    modo.entrar();
    const auto& assumidas = plataforma.ponteiroDireto().assumidas();
    ASSERT_EQ(assumidas.size(), 2u);
    // The list keeps an entry per window taken over. The first reads null because its window has
    // been deleted, which is why the deletions are delivered before reopening.
    EXPECT_EQ(assumidas[0], nullptr);
    EXPECT_EQ(assumidas[1], modo.janela());
}

TEST_F(ModoDesenhoTest, SwitchingLogsBothWays) {
    // Created before entering so that it catches both messages. The exact comparison also fails on
    // any further line it captures.
    const teste::CapturaDiario diario("tarvelo");
    modo.entrar();
    modo.sair();
    EXPECT_EQ(diario.linhas(), (QStringList{"modo desenho ligado", "modo desenho desligado"}));
}

// cursor is where the pointer stands before drawing opens, and tela the index of the expected
// screen in QGuiApplication::screens().
struct Lugar {
    std::string nome;
    Ponto cursor;
    int tela;
};
// GoogleTest finds this by argument-dependent lookup and shows the name in failures; without it
// the parameter would be dumped as raw bytes.
void PrintTo(const Lugar& l, std::ostream* os) { *os << l.nome; }

class ModoDesenhoLugarTest : public ModoDesenhoTest, public testing::WithParamInterface<Lugar> {};

TEST_P(ModoDesenhoLugarTest, CanvasCoversTheScreenUnderThePointerWithTheBarAtItsTopCentre) {
    // Overrides the fixture's position. It must come before entrar, which chooses the screen.
    plataforma.definirCursor(GetParam().cursor);
    modo.entrar();
    ASSERT_NE(modo.janela(), nullptr);
    const QScreen* tela = QGuiApplication::screens().at(GetParam().tela);
    // The canvas takes the full geometry, including space reserved for panels, while the toolbar
    // is placed within availableGeometry.
    EXPECT_EQ(modo.janela()->geometry(), tela->geometry());
    EXPECT_EQ(modo.tela()->size(), tela->geometry().size());

    const QRect barra = modo.barra().janela().geometry();
    const QRect visivel = tela->availableGeometry();
    EXPECT_TRUE(modo.barra().janela().isVisible());
    EXPECT_GT(barra.width(), 0);
    // One pixel of tolerance, because centres are whole numbers and a bar of even width cannot sit
    // exactly in the middle of an odd one, or the reverse.
    EXPECT_NEAR(barra.center().x(), visivel.center().x(), 1);
    EXPECT_EQ(barra.top(), visivel.top() + 12);
}

// Core points: the left screen spans y 0…800, the right one x 1280…2304, y 32…800.
INSTANTIATE_TEST_SUITE_P(ModoDesenho, ModoDesenhoLugarTest,
                         testing::Values(Lugar{"PointerOnTheFirstScreen", {100, 200}, 0},
                                         Lugar{"PointerOnTheSecondScreen", {1500, 300}, 1},
                                         Lugar{"PointerOnTheSharedEdgeBelongsToTheSecond", {1280, 300}, 1},
                                         Lugar{"PointerBelowTheSecondGoesToTheNearest", {1700, 10}, 1}),
                         [](const auto& info) { return info.param.nome; });

TEST_F(ModoDesenhoTest, TheAutoEraseClockRunsOnlyWhileADrawingWaitsAndIsSetForWhenItIsDue) {
    // The timer exists only while drawing is open: it is null here and again after sair.
    EXPECT_EQ(modo.relogio(), nullptr);
    modo.entrar();
    ASSERT_NE(modo.relogio(), nullptr);
    // Refers to the mode's own timer, so it must not be used once sair has been called.
    const QTimer& clock = *modo.relogio();
    EXPECT_FALSE(clock.isActive()) << "nothing drawn, nothing to wait for";

    tracar();
    ASSERT_TRUE(clock.isActive());
    EXPECT_TRUE(clock.isSingleShot());
    // Three seconds in milliseconds, counted from the release at 1000.
    EXPECT_EQ(clock.interval(), 3000);

    // Half of the first wait has passed. If the clock still counted from the first stroke, the
    // interval after the next release would be 1500 and not 3000.
    relogio = Instante{1001.5};
    QTest::mousePress(modo.tela(), Qt::LeftButton, {}, QPoint(300, 300));
    EXPECT_FALSE(clock.isActive()) << "a held button postpones";
    QTest::mouseRelease(modo.tela(), Qt::LeftButton, {}, QPoint(320, 300));
    EXPECT_TRUE(clock.isActive());
    EXPECT_EQ(clock.interval(), 3000) << "counted from the last release";

    modo.tela()->abrirTexto({400, 400});
    EXPECT_FALSE(clock.isActive()) << "an open text box postpones";
    // The last release was at 1001.5, so the drawing was due at 1004.5. At 1006 that is 1.5
    // seconds late, and the interval must be 0, not negative.
    relogio = Instante{1006};
    modo.tela()->cancelarTexto();
    EXPECT_TRUE(clock.isActive());
    EXPECT_EQ(clock.interval(), 0) << "overdue once the box is gone: due at once";

    modo.tela()->apagarTudo();
    EXPECT_FALSE(clock.isActive()) << "nothing left to erase";
    modo.sair();
    EXPECT_EQ(modo.relogio(), nullptr);
}

TEST_F(ModoDesenhoTest, SwitchingAutoEraseWhileDrawingSetsOrStopsTheClock) {
    preferencias.apagarSozinho = false;
    modo.entrar();
    tracar();
    EXPECT_FALSE(modo.relogio()->isActive());

    relogio = Instante{1001};
    preferencias.apagarSozinho = true;
    // The mode learns of the change through this call; altering preferencias alone would not set
    // the timer.
    modo.preferenciasMudaram();
    EXPECT_TRUE(modo.relogio()->isActive());
    // The wait counts from the stroke and not from the moment of switching on: one of the three
    // seconds is gone, leaving 2000.
    EXPECT_EQ(modo.relogio()->interval(), 2000);

    preferencias.apagarSozinho = false;
    modo.preferenciasMudaram();
    EXPECT_FALSE(modo.relogio()->isActive());
    // Ten seconds after the stroke, but a direct check must also respect the switch being off.
    modo.conferirApagar(Instante{1010});
    EXPECT_EQ(modo.tela()->desenho().tracos.size(), 1u);
}

TEST_F(ModoDesenhoTest, TheClockErasesAnIdleDrawingByItself) {
    modo.entrar();
    tracar();
    // Set again a moment before the end, the clock comes by itself once it is due.
    relogio = Instante{1002.95};
    modo.preferenciasMudaram();
    // Due at 1003 and now 1002.95, so 50 milliseconds remain, short enough to wait for in real
    // time.
    ASSERT_EQ(modo.relogio()->interval(), 50);
    // relogio does not advance by itself. Left at 1002.95, the timer would fire, find the drawing
    // not yet due and be set again.
    relogio = Instante{1003};
    // Runs the event loop so the real timer can fire; the two seconds are only an upper limit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return modo.tela()->desenho().tracos.empty(); }, 2000));
    EXPECT_FALSE(modo.relogio()->isActive());
}

TEST_F(ModoDesenhoTest, AClockThatComesEarlyIsSetAgainForTheRest) {
    modo.entrar();
    tracar();
    relogio = Instante{1002.5};
    // Called directly, as if the timer had fired after 2.5 of the 3 seconds. Nothing is erased and
    // the remaining half second is set.
    modo.conferirApagar(relogio);
    EXPECT_EQ(modo.tela()->desenho().tracos.size(), 1u);
    EXPECT_TRUE(modo.relogio()->isActive());
    EXPECT_EQ(modo.relogio()->interval(), 500);
}

// segundos is the time from the end of the stroke to the check, and apaga tells whether the
// strokes should be gone by then.
struct Apagar {
    std::string nome;
    bool apagarSozinho;
    double segundos;
    // What is going on when the clock looks: nothing, a held mouse button or an open text box.
    enum { nada, botaoApertado, escrevendo } durante;
    bool apaga;
};
void PrintTo(const Apagar& a, std::ostream* os) { *os << a.nome; }

class ModoDesenhoApagarTest : public ModoDesenhoTest, public testing::WithParamInterface<Apagar> {};

TEST_P(ModoDesenhoApagarTest, ErasesOnlyAnIdleDrawingWhenAsked) {
    const Apagar& caso = GetParam();
    preferencias.apagarSozinho = caso.apagarSozinho;
    modo.entrar();
    // A board is set so the test can tell erasing the strokes from resetting the whole drawing: it
    // must stay in each case.
    modo.tela()->definirQuadro(Quadro::branco);
    tracar();
    if (caso.durante == Apagar::botaoApertado) {
        // Pressed and moved but not released, which leaves a second stroke under way when the
        // check comes.
        QTest::mousePress(modo.tela(), Qt::LeftButton, {}, QPoint(300, 300));
        QTest::mouseEvent(QTest::MouseMove, modo.tela(), Qt::NoButton, {}, QPoint(320, 310));
    } else if (caso.durante == Apagar::escrevendo) {
        modo.tela()->abrirTexto({400, 400});
    }

    // The moment is passed as an argument, so relogio can stay at 1000, when the stroke ended.
    modo.conferirApagar(Instante{1000 + caso.segundos});
    const Desenho& desenho = modo.tela()->desenho();
    EXPECT_EQ(desenho.tracos.empty(), caso.apaga);
    EXPECT_EQ(desenho.quadro, Quadro::branco);
}

// 2.9 and 3.0 seconds pin the limit as inclusive. The 600-second cases show that a postponement or
// the switch holds however late the check comes.
INSTANTIATE_TEST_SUITE_P(
    ModoDesenho, ModoDesenhoApagarTest,
    testing::Values(Apagar{"JustBeforeThreeSecondsStays", true, 2.9, Apagar::nada, false},
                    Apagar{"AtThreeSecondsGoesAndTheBoardStays", true, 3.0, Apagar::nada, true},
                    Apagar{"SwitchedOffStaysForever", false, 600, Apagar::nada, false},
                    Apagar{"AHeldButtonPostpones", true, 600, Apagar::botaoApertado, false},
                    Apagar{"AnOpenTextBoxPostpones", true, 600, Apagar::escrevendo, false}),
    [](const auto& info) { return info.param.nome; });

TEST_F(ModoDesenhoTest, CheckingWhileOffDoesNothing) {
    modo.conferirApagar(Instante{5000});
    EXPECT_EQ(modo.tela(), nullptr);
}

TEST_F(ModoDesenhoTest, OpensWithTheStoredToolAndColourAndStoresChanges) {
    preferencias.ferramenta = Ferramenta::seta;
    preferencias.corDesenho = CorClaranto::verde;
    modo.entrar();
    EXPECT_EQ(modo.tela()->ferramenta(), Ferramenta::seta);
    EXPECT_EQ(modo.tela()->cor(), CorClaranto::verde);
    // Opening with the stored tool and colour saves once in itself, before the user has changed
    // anything.
    EXPECT_EQ(guardadas, 1);
    EXPECT_TRUE(modo.barra().botoesFerramenta().at(Ferramenta::seta)->isChecked());

    // Passes only the typed text, with no key code: "o" picks the ellipse and "3" blue.
    modo.tela()->tratarTecla("o", TelaDeDesenho::teclaSemCodigo, false);
    modo.tela()->tratarTecla("3", TelaDeDesenho::teclaSemCodigo, false);
    EXPECT_EQ(preferencias.ferramenta, Ferramenta::elipse);
    EXPECT_EQ(preferencias.corDesenho, CorClaranto::azul);
    EXPECT_TRUE(modo.barra().botoesFerramenta().at(Ferramenta::elipse)->isChecked());
    // The tool buttons exclude one another even when the change comes from the keyboard and not
    // from a click.
    EXPECT_FALSE(modo.barra().botoesFerramenta().at(Ferramenta::seta)->isChecked());
}

TEST_F(ModoDesenhoTest, TheEraserIsNeverTheStoredTool) {
    preferencias.ferramenta = Ferramenta::marcaTexto;
    modo.entrar();
    modo.tela()->tratarTecla("e", TelaDeDesenho::teclaSemCodigo, false);
    // A colour chosen while erasing is stored, but it neither leaves the eraser nor changes the
    // stored tool.
    modo.tela()->tratarTecla("4", TelaDeDesenho::teclaSemCodigo, false);
    EXPECT_EQ(modo.tela()->ferramenta(), Ferramenta::borracha);
    EXPECT_TRUE(modo.barra().botoesFerramenta().at(Ferramenta::borracha)->isChecked());
    EXPECT_EQ(preferencias.ferramenta, Ferramenta::marcaTexto);
    EXPECT_EQ(preferencias.corDesenho, CorClaranto::verde);

    modo.sair();
    // Reopened without delivering the deletions, so the old window may still exist while the new
    // one opens.
    modo.entrar();
    // The highlighter is back because the eraser was never written to the preferences.
    EXPECT_EQ(modo.tela()->ferramenta(), Ferramenta::marcaTexto);
}

TEST_F(ModoDesenhoTest, ToolbarButtonsChangeTheCanvas) {
    modo.entrar();
    BarraDeFerramentas& barra = modo.barra();
    QTest::mouseClick(barra.botoesFerramenta().at(Ferramenta::retangulo), Qt::LeftButton);
    QTest::mouseClick(barra.botoesCor().at(CorClaranto::rosa), Qt::LeftButton);
    EXPECT_EQ(modo.tela()->ferramenta(), Ferramenta::retangulo);
    EXPECT_EQ(modo.tela()->cor(), CorClaranto::rosa);
    EXPECT_EQ(preferencias.ferramenta, Ferramenta::retangulo);
    EXPECT_EQ(preferencias.corDesenho, CorClaranto::rosa);

    // Two strokes, so that undo can be seen to remove just one and leave the other for the
    // erase-all button.
    tracar();
    tracar();
    QTest::mouseClick(&barra.botaoDesfazer(), Qt::LeftButton);
    EXPECT_EQ(modo.tela()->desenho().tracos.size(), 1u);
    QTest::mouseClick(&barra.botaoApagarTudo(), Qt::LeftButton);
    EXPECT_TRUE(modo.tela()->desenho().tracos.empty());

    QTest::mouseClick(&barra.botaoSair(), Qt::LeftButton);
    EXPECT_EQ(modo.janela(), nullptr);
    EXPECT_EQ(saidas, 1);
}

TEST_F(ModoDesenhoTest, TheSameBoardTwiceFromTheToolbarTurnsItOff) {
    modo.entrar();
    BotaoComDica* branco = modo.barra().botoesQuadro().at(Quadro::branco);
    BotaoComDica* negro = modo.barra().botoesQuadro().at(Quadro::negro);

    QTest::mouseClick(branco, Qt::LeftButton);
    EXPECT_EQ(modo.tela()->desenho().quadro, Quadro::branco);
    EXPECT_TRUE(branco->isChecked());
    // Choosing the other board switches straight to it, without passing through none. Only a click
    // on the active board turns it off.
    QTest::mouseClick(negro, Qt::LeftButton);
    EXPECT_EQ(modo.tela()->desenho().quadro, Quadro::negro);
    EXPECT_FALSE(branco->isChecked());
    QTest::mouseClick(negro, Qt::LeftButton);
    EXPECT_EQ(modo.tela()->desenho().quadro, Quadro::nenhum);
    EXPECT_FALSE(branco->isChecked());
    EXPECT_FALSE(negro->isChecked());
}

TEST_F(ModoDesenhoTest, ToolbarChoicesWhileOffChangeNothing) {
    // barra() gives a toolbar even while drawing is closed, so its callbacks can be called with no
    // canvas behind them.
    BarraDeFerramentas& barra = modo.barra();
    barra.aoEscolherFerramenta(Ferramenta::texto);
    barra.aoEscolherCor(CorClaranto::azul);
    barra.aoEscolherQuadro(Quadro::negro);
    barra.aoDesfazer();
    barra.aoApagarTudo();
    barra.aoSair();
    // Compared with fresh defaults: with no canvas open, a choice is dropped and not kept for the
    // next session.
    EXPECT_EQ(preferencias, Preferencias());
    EXPECT_EQ(guardadas, 0);
    EXPECT_EQ(saidas, 0);
}

TEST_F(ModoDesenhoTest, EscapeOnTheCanvasLeaves) {
    modo.entrar();
    // A QPointer turns null when its object is destroyed, which lets the test see when the
    // deletion happens. Deleting the window inside sair would destroy the canvas while it was
    // still handling its own key event.
    QPointer<JanelaDeDesenho> janela = modo.janela();
    QTest::keyClick(modo.tela(), Qt::Key_Escape);
    EXPECT_EQ(modo.janela(), nullptr);
    EXPECT_EQ(saidas, 1);
    // Deleted only once the key event is over.
    ASSERT_FALSE(janela.isNull());
    entregarExclusoes();
    EXPECT_TRUE(janela.isNull());
}

TEST_F(ModoDesenhoTest, LeavingCancelsAnOpenTextBox) {
    modo.entrar();
    modo.tela()->abrirTexto({200, 200});
    // The box must survive sair for the last check to read it. It does, because the deletions have
    // not been delivered yet; the box is only hidden.
    QPointer<QLineEdit> caixa = modo.tela()->caixa();
    ASSERT_FALSE(caixa.isNull());
    modo.sair();
    EXPECT_FALSE(caixa->isVisible());
}

// ativacoes is the full list of activations the fake platform should have recorded, empty where
// the focus goes to nobody.
struct Foco {
    std::string nome;
    // What was in front when drawing began, and whether it quit while drawing.
    std::optional<AppAtiva> frente;
    bool terminou;
    std::vector<AppAtiva> ativacoes;
};
void PrintTo(const Foco& f, std::ostream* os) { *os << f.nome; }

class ModoDesenhoFocoTest : public ModoDesenhoTest, public testing::WithParamInterface<Foco> {};

TEST_P(ModoDesenhoFocoTest, LeavingHandsTheFocusBackOnlyToAnotherLiveApp) {
    const Foco& caso = GetParam();
    // Set before entrar, which is when the application in front is remembered.
    plataforma.appDaFrente().definirFrente(caso.frente);
    modo.entrar();
    // Dereferences the optional, so a case with terminou set must also name an application.
    if (caso.terminou) plataforma.appDaFrente().terminar(*caso.frente);
    modo.sair();
    EXPECT_EQ(plataforma.appDaFrente().ativacoes(), caso.ativacoes);

    // Forgotten: the next session hands nothing back unless something was in front then.
    plataforma.appDaFrente().definirFrente(std::nullopt);
    modo.entrar();
    modo.sair();
    // The recorded list is cumulative, so an unchanged list means that the second session
    // activated nothing.
    EXPECT_EQ(plataforma.appDaFrente().ativacoes(), caso.ativacoes);
}

const AppAtiva editor{0x400007, 4242};
// Carries this process's own id, the mark of our own windows, which must not be handed the focus
// as if they were another application.
const AppAtiva nos{0x600003, ::getpid()};

INSTANTIATE_TEST_SUITE_P(
    ModoDesenho, ModoDesenhoFocoTest,
    testing::Values(Foco{"AnotherAppGetsItBack", editor, false, {editor}},
                    Foco{"AnAppThatQuitGetsNothing", editor, true, {}},
                    Foco{"OurselvesGetNothing", nos, false, {}},
                    Foco{"NothingInFrontNothingHandedBack", std::nullopt, false, {}}),
    [](const auto& info) { return info.param.nome; });

TEST_F(ModoDesenhoTest, WindowsStackInLevelOrder) {
    modo.entrar();
    QWidget* canvas = modo.janela();
    QWidget* barra = &modo.barra().janela();
    // The order runs from bottom to top: the toolbar has to be above the canvas, or a full-screen
    // canvas would cover it.
    EXPECT_EQ(plataforma.niveis().ordem(), (std::vector<QWidget*>{canvas, barra}));

    // The tip joins the stack when it is first shown, on top of the toolbar it belongs to.
    modo.barra().mostrarDica(*modo.barra().botoesCor().at(CorClaranto::azul));
    EXPECT_EQ(plataforma.niveis().ordem(), (std::vector<QWidget*>{canvas, barra, &modo.barra().dica()}));

    modo.sair();
    EXPECT_FALSE(modo.barra().dica().isVisible());
    // Hiding is not enough: the mode must also forget which button the tip was for.
    EXPECT_FALSE(modo.barra().dicaAtual());
}

TEST_F(ModoDesenhoTest, WithoutACompositorTheToolbarIsCutToItsShapeAndTheCanvasOpaque) {
    PainelSemTeclado& barra = modo.barra().janela();
    // An empty mask means the window is not cut. With a compositor the toolbar needs no cutting.
    EXPECT_TRUE(barra.mask().isEmpty());
    modo.entrar();
    EXPECT_TRUE(modo.janela()->comCompositor());
    modo.sair();

    plataforma.compositor().definir(false);
    // The toolbar and its tip follow the change at once, even with drawing closed, whereas the
    // canvas is checked after it opens again.
    EXPECT_FALSE(barra.mask().isEmpty());
    EXPECT_FALSE(modo.barra().dica().mask().isEmpty());
    modo.entrar();
    EXPECT_FALSE(modo.janela()->comCompositor());
    modo.sair();
    plataforma.compositor().definir(true);
    EXPECT_TRUE(barra.mask().isEmpty());
}

// Without a compositor the canvas shows a picture of the screen taken as it opens: what
// hides at aoPreparar must be off the screen, on the server's side, before that picture.
TEST_F(ModoDesenhoTest, WithoutACompositorThePictureIsTakenAfterPreparingAndSynchronising) {
    // What the mode looked like at the moment aoPreparar ran, to be compared with its state after
    // entrar has returned.
    struct Visto {
        bool janela, visivel, comFundo;
        int sincronizacoes;
    };
    std::optional<Visto> visto;
    modo.aoPreparar = [&] {
        // The null checks come first, so a canvas missing at this point shows up as a failed
        // expectation and not as a crash.
        visto = Visto{modo.janela() != nullptr, modo.janela() != nullptr && modo.janela()->isVisible(),
                      modo.tela() != nullptr && !modo.tela()->fundo().isNull(), plataforma.niveis().sincronizacoes()};
    };
    plataforma.compositor().definir(false);
    modo.entrar();
    ASSERT_TRUE(visto);
    EXPECT_TRUE(visto->janela);
    EXPECT_FALSE(visto->visivel);
    EXPECT_FALSE(visto->comFundo);
    EXPECT_EQ(visto->sincronizacoes, 0);
    // 0 inside the hook and 1 afterwards: synchronising happens after the preparation, so whatever
    // the hook hides is off the screen before the picture is taken.
    EXPECT_EQ(plataforma.niveis().sincronizacoes(), 1);
    EXPECT_FALSE(modo.tela()->fundo().isNull());
    modo.sair();

    // With a compositor the screen shows through live; its picture is only kept for saving,
    // taken the same way.
    plataforma.compositor().definir(true);
    // Emptied so that the next assertion proves the hook ran again, and does not pass on the first
    // session's record.
    visto.reset();
    modo.entrar();
    ASSERT_TRUE(visto);
    EXPECT_FALSE(visto->visivel);
    EXPECT_EQ(visto->sincronizacoes, 1);
    EXPECT_EQ(plataforma.niveis().sincronizacoes(), 2);
    // The canvas gets no background, since the live screen shows through; the picture is kept on
    // the window instead.
    EXPECT_TRUE(modo.tela()->fundo().isNull());
    EXPECT_FALSE(modo.janela()->telaPorBaixo().isNull());
}

TEST(ModoDesenhoBarra, TheToolbarIsBuiltWhenDrawingFirstOpensAndThenKept) {
    falsa::PlataformaFalsa plataforma;
    plataforma.definirCursor({100, 200});
    PacoteSemTraducao pacote;
    // Counts hidden panels too, because the toolbar stays alive between sessions. Adding the
    // comparison works since true converts to 1.
    const auto paineis = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) n += dynamic_cast<PainelSemTeclado*>(w) != nullptr;
        return n;
    };
    // Taken as a baseline, so panels that exist for other reasons do not upset the counts.
    const int antes = paineis();
    ModoDesenho modo(plataforma, pacote);
    EXPECT_EQ(paineis(), antes) << "nothing of the toolbar exists before drawing opens";
    modo.entrar();
    // The bar and its tip.
    EXPECT_EQ(paineis(), antes + 2);
    PainelSemTeclado* barra = &modo.barra().janela();
    modo.sair();
    modo.entrar();
    // The same address after reopening: the toolbar is reused and not rebuilt.
    EXPECT_EQ(&modo.barra().janela(), barra);
    EXPECT_EQ(paineis(), antes + 2);
    modo.sair();
    entregarExclusoes();
}

TEST(ModoDesenhoCompositor, AControllerMadeWithoutACompositorCutsAtOnceAndKeepsTheEarlierWatcher) {
    falsa::PlataformaFalsa plataforma;
    PacoteSemTraducao pacote;
    std::vector<bool> vistos;
    // Registered before the mode exists, so the test can tell whether the mode's own watching
    // displaces it.
    const auto observacao = plataforma.compositor().observar([&](bool ativo) { vistos.push_back(ativo); });
    plataforma.compositor().definir(false);
    {
        // The inner block ends the mode's life before the last change of the compositor.
        ModoDesenho modo(plataforma, pacote);
        // The toolbar is made while there is no compositor, so it has to read the current state
        // and not wait for a change.
        EXPECT_FALSE(modo.barra().janela().mask().isEmpty());
        plataforma.compositor().definir(true);
        EXPECT_TRUE(modo.barra().janela().mask().isEmpty());
    }
    // Gone, it leaves the other watcher watching.
    plataforma.compositor().definir(false);
    // One entry for each of the three changes: before the mode existed, during its life and after
    // its end. Neither its arrival nor its departure cost the first watcher a call.
    EXPECT_EQ(vistos, (std::vector<bool>{false, true, false}));
}

}  // namespace
}  // namespace tarvelo
