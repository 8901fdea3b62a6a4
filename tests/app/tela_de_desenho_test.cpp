// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/desenho/tela_de_desenho.h"
#include "auxiliares_desenho.h"
#include "core/ferramenta.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace tarvelo {
namespace {

using teste::DesenhoTest;

// Keys through tratarTecla.

enum class Preparo { nada, doisTracos, quadroBranco, quadroNegro, ferramentaSeta };

// One row of the key table: a starting state, the arguments for tratarTecla and what must hold
// afterwards. Rows are filled by position, so a new field belongs at the end with a default, or
// the existing rows shift.
struct LinhaTecla {
    // Becomes the suffix of the googletest name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    std::string nome;
    Preparo preparo;
    QString texto;
    std::uint16_t codigo;
    bool comando;
    bool tratada;
    // Compared in every row, so a row that leaves it out expects an empty drawing. The same goes
    // for saidas and mudancas, which default to no call.
    std::size_t tracos = 0;
    // The three optional fields are compared only when set. A row writes {} to skip one on the way
    // to a later field.
    std::optional<Ferramenta> ferramenta = std::nullopt;
    std::optional<CorClaranto> cor = std::nullopt;
    std::optional<Quadro> quadro = std::nullopt;
    int saidas = 0;
    int mudancas = 0;
};

// Used by rows where the character has to decide, since a real key code could be handled before
// the text is looked at.
constexpr std::uint16_t outra = TelaDeDesenho::teclaSemCodigo;

// Builds the table in two parts: handwritten rows for the special cases, then generated rows for
// each colour digit and each tool letter. A case added to either enum gets its rows without an
// edit here. It runs while googletest registers the tests, so it can't use anything from the
// fixture.
std::vector<LinhaTecla> linhasDeTecla() {
    // Rows with two strokes tell the outcomes apart by count: 0 after erasing, 1 after undo, 2
    // when nothing happened. DeleteWinsOverItsCharacters passes a key code together with "w" and
    // the command flag, which pins that the code is looked at first: the strokes go and the board
    // stays hidden.
    std::vector<LinhaTecla> linhas = {
        {"DeleteErasesAll", Preparo::doisTracos, "", 51, false, true, 0},
        {"ForwardDeleteErasesAll", Preparo::doisTracos, "", 117, false, true, 0},
        {"DeleteOnEmptyDrawingChangesNothingAndTellsNobody", Preparo::nada, "", 51, false, true, 0},
        {"DeleteWinsOverItsCharacters", Preparo::doisTracos, "w", 51, true, true, 0, {}, {}, Quadro::nenhum},
        {"EscapeAsksToLeave", Preparo::doisTracos, "", 53, false, true, 2, {}, {}, {}, 1},
        {"CommandZUndoesTheLastStroke", Preparo::doisTracos, "z", outra, true, true, 1},
        {"CommandShiftZUndoesToo", Preparo::doisTracos, "Z", outra, true, true, 1},
        {"CommandWithAnotherLetterIsPassedOn", Preparo::doisTracos, "w", outra, true, false, 2,
         Ferramenta::caneta, {}, Quadro::nenhum},
        {"CommandWithAToolLetterIsPassedOn", Preparo::nada, "m", outra, true, false, 0, Ferramenta::caneta},
        {"NoCharactersIsPassedOn", Preparo::doisTracos, "", outra, false, false, 2},
        {"ZWithoutCommandIsPassedOn", Preparo::doisTracos, "z", outra, false, false, 2},
        {"ThreeSelectsBlue", Preparo::nada, "3", outra, false, true, 0, {}, CorClaranto::azul, {}, 0, 1},
        {"ZeroIsPassedOn", Preparo::nada, "0", outra, false, false, 0, {}, CorClaranto::vermelho},
        {"SixIsPassedOn", Preparo::nada, "6", outra, false, false, 0, {}, CorClaranto::vermelho},
        {"ExclamationMarkIsPassedOn", Preparo::nada, "!", outra, false, false, 0, {}, CorClaranto::vermelho},
        {"OtherLetterIsPassedOn", Preparo::nada, "x", outra, false, false, 0, Ferramenta::caneta},
        {"WShowsTheWhiteBoard", Preparo::nada, "w", outra, false, true, 0, {}, {}, Quadro::branco, 0, 1},
        {"ShiftWShowsTheWhiteBoard", Preparo::nada, "W", outra, false, true, 0, {}, {}, Quadro::branco, 0, 1},
        {"WOnTheWhiteBoardHidesIt", Preparo::quadroBranco, "w", outra, false, true, 0, {}, {}, Quadro::nenhum, 0, 1},
        {"WOnTheBlackBoardMakesItWhite", Preparo::quadroNegro, "w", outra, false, true, 0, {}, {}, Quadro::branco, 0,
         1},
        {"BShowsTheBlackBoard", Preparo::quadroBranco, "b", outra, false, true, 0, {}, {}, Quadro::negro, 0, 1},
        {"BOnTheBlackBoardHidesIt", Preparo::quadroNegro, "B", outra, false, true, 0, {}, {}, Quadro::nenhum, 0, 1},
        {"OnlyTheFirstCharacterCounts", Preparo::ferramentaSeta, "mw", outra, false, true, 0, Ferramenta::marcaTexto,
         {}, Quadro::nenhum, 0, 1},
    };
    // The digit is the position in the enum plus one: index 2 gives "3", which has to agree with
    // the handwritten ThreeSelectsBlue. The row for vermelho, the colour the canvas starts with,
    // still expects one change to be reported.
    const auto cores = allCases<CorClaranto>();
    for (std::size_t i = 0; i < cores.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        linhas.push_back({"Digit" + n + "SelectsColour" + n, Preparo::nada, QString::fromStdString(n), outra, false,
                          true, 0, {}, cores[i], {}, 0, 1});
    }
    // These rows start from seta rather than from the initial caneta, since otherwise the row for
    // caneta would pass even if its letter did nothing.
    for (const Ferramenta f : allCases<Ferramenta>()) {
        const char letra = tecla(f);
        // std::toupper returns an int, hence the cast back to char.
        const char maiuscula = char(std::toupper(letra));
        for (const char c : {letra, maiuscula}) {
            // For the letter m the names are LetterLowermSelectsTool and LetterUpperMSelectsTool.
            // A tool key without an upper case form would give the same name twice, and googletest
            // rejects duplicate parameter names.
            linhas.push_back({std::string("Letter") + (c == letra ? "Lower" : "Upper") + c + "SelectsTool",
                              Preparo::ferramentaSeta, QString(QChar(c)), outra, false, true, 0, f, {}, {}, 0, 1});
        }
    }
    return linhas;
}

// DesenhoTest is already a test fixture, so only the parameter interface is added. TestWithParam
// would bring in a second testing::Test base.
class TeclaTest : public DesenhoTest, public testing::WithParamInterface<LinhaTecla> {};

// Prepares the canvas, sends one key straight to tratarTecla and compares the state with the row.
// The counters aren't reset after the preparation, so a row's mudancas covers the prepared board
// or tool as well as the key.
TEST_P(TeclaTest, HandlesTheDrawingKey) {
    const LinhaTecla& linha = GetParam();
    switch (linha.preparo) {
    case Preparo::nada: break;
    case Preparo::doisTracos:
        // Each drag ends as one finished stroke, which gives the rows their starting count of two.
        arrastar({{100, 100}, {200, 120}});
        arrastar({{300, 300}, {400, 320}});
        break;
    case Preparo::quadroBranco: tela.definirQuadro(Quadro::branco); break;
    case Preparo::quadroNegro: tela.definirQuadro(Quadro::negro); break;
    case Preparo::ferramentaSeta: tela.definirFerramenta(Ferramenta::seta); break;
    }
    // The result says whether the key was consumed, not whether something changed: Delete on an
    // empty drawing still returns true, with no change reported.
    EXPECT_EQ(tela.tratarTecla(linha.texto, linha.codigo, linha.comando), linha.tratada);
    EXPECT_EQ(tela.desenho().tracos.size(), linha.tracos);
    if (linha.ferramenta) {
        EXPECT_EQ(tela.ferramenta(), *linha.ferramenta);
    }
    if (linha.cor) {
        EXPECT_EQ(tela.cor(), *linha.cor);
    }
    if (linha.quadro) {
        EXPECT_EQ(tela.desenho().quadro, *linha.quadro);
    }
    EXPECT_EQ(saidas, linha.saidas);
    EXPECT_EQ(mudancas, linha.mudancas);
}

// The last argument names each case after its row, so a failure shows the behaviour instead of an
// index.
INSTANTIATE_TEST_SUITE_P(Teclas, TeclaTest, testing::ValuesIn(linhasDeTecla()),
                         [](const testing::TestParamInfo<LinhaTecla>& info) { return info.param.nome; });

// Keys as Qt delivers them: the same table reached through the canvas's key events.

struct LinhaEvento {
    // Here the defaults are real expectations, unlike the optional fields of LinhaTecla: a row
    // that stops after tracos still checks that no board is shown, the colour is vermelho and
    // nobody asked to leave.
    std::string nome;
    int tecla;
    Qt::KeyboardModifiers modificadores;
    QString texto;
    bool aceita;
    std::size_t tracos;
    Quadro quadro = Quadro::nenhum;
    CorClaranto cor = CorClaranto::vermelho;
    int saidas = 0;
};

class EventoDeTeclaTest : public DesenhoTest, public testing::WithParamInterface<LinhaEvento> {};

// Always starts from two strokes, so 0, 1 or 2 left over means erased, undone or untouched.
TEST_P(EventoDeTeclaTest, ReachesTheTableThroughKeyEvents) {
    const LinhaEvento& linha = GetParam();
    arrastar({{100, 100}, {200, 120}});
    arrastar({{300, 300}, {400, 320}});
    QKeyEvent evento(QEvent::KeyPress, linha.tecla, linha.modificadores, linha.texto);
    // sendEvent delivers at once and leaves ownership with the caller, so the event can live on
    // the stack and be inspected on the next line. A QKeyEvent starts out accepted, so a false
    // value shows that it was explicitly ignored on the way.
    QApplication::sendEvent(&tela, &evento);
    EXPECT_EQ(evento.isAccepted(), linha.aceita);
    EXPECT_EQ(tela.desenho().tracos.size(), linha.tracos);
    EXPECT_EQ(tela.desenho().quadro, linha.quadro);
    EXPECT_EQ(tela.cor(), linha.cor);
    EXPECT_EQ(saidas, linha.saidas);
}

// With Control held the text is a control character, such as "\x1a" for Z, so the letter can't be
// read from the text as it stands; the Super row carries a plain "z". The keypad row checks that
// KeypadModifier doesn't get in the way of a digit, and the Shift+1 row arrives as "!" and so
// selects no colour.
INSTANTIATE_TEST_SUITE_P(
    Teclas, EventoDeTeclaTest,
    testing::Values(LinhaEvento{"BackspaceErasesAll", Qt::Key_Backspace, {}, "\b", true, 0},
                    LinhaEvento{"DeleteErasesAll", Qt::Key_Delete, {}, "\x7f", true, 0},
                    LinhaEvento{"EscapeLeaves", Qt::Key_Escape, {}, "\x1b", true, 2, Quadro::nenhum,
                                CorClaranto::vermelho, 1},
                    LinhaEvento{"ControlZUndoes", Qt::Key_Z, Qt::ControlModifier, "\x1a", true, 1},
                    LinhaEvento{"SuperZUndoes", Qt::Key_Z, Qt::MetaModifier, "z", true, 1},
                    LinhaEvento{"ControlWIsPassedOn", Qt::Key_W, Qt::ControlModifier, "\x17", false, 2},
                    LinhaEvento{"ShiftWShowsTheWhiteBoard", Qt::Key_W, Qt::ShiftModifier, "W", true, 2,
                                Quadro::branco},
                    LinhaEvento{"TopRowThreeSelectsBlue", Qt::Key_3, {}, "3", true, 2, Quadro::nenhum,
                                CorClaranto::azul},
                    LinhaEvento{"KeypadFiveSelectsPink", Qt::Key_5, Qt::KeypadModifier, "5", true, 2, Quadro::nenhum,
                                CorClaranto::rosa},
                    LinhaEvento{"ShiftOneIsPassedOn", Qt::Key_Exclam, Qt::ShiftModifier, "!", false, 2},
                    LinhaEvento{"SixIsPassedOn", Qt::Key_6, {}, "6", false, 2},
                    LinhaEvento{"ShiftAloneIsPassedOn", Qt::Key_Shift, Qt::ShiftModifier, "", false, 2}),
    [](const testing::TestParamInfo<LinhaEvento>& info) { return info.param.nome; });

// Undo in the middle of a drag must touch neither the finished stroke nor the one being drawn.
TEST_F(DesenhoTest, UndoIsRefusedWhileTheMouseButtonIsHeld) {
    arrastar({{100, 100}, {200, 120}});
    QTest::mousePress(&tela, Qt::LeftButton, {}, {300, 300});
    QTest::mouseMove(&tela, {320, 310});
    // True although nothing is undone: the key is consumed, so it isn't passed on to anyone else.
    EXPECT_TRUE(tela.tratarTecla("z", TelaDeDesenho::teclaSemCodigo, true));
    EXPECT_EQ(tela.desenho().tracos.size(), 1u);
    ASSERT_TRUE(tela.desenho().atual);
    // The interrupted drag must still finish normally, taking the count from 1 to 2.
    QTest::mouseRelease(&tela, Qt::LeftButton, {}, {340, 320});
    EXPECT_EQ(tela.desenho().tracos.size(), 2u);
}

// Text box.

class CaixaDeTextoTest : public DesenhoTest {
protected:
    // The tests check keyboard focus, which Qt grants only in an active window, so the window is
    // shown and awaited first. A failed ASSERT in SetUp makes googletest skip the test body.
    void SetUp() override {
        janela.mostrar();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
        tela.definirFerramenta(Ferramenta::texto);
    }

    // Measures with the font the canvas itself uses for text, so the expected sizes follow
    // whatever font the machine resolves. The colour is there only because atributos asks for one.
    static QFontMetricsF medidas() { return QFontMetricsF(TelaDeDesenho::atributos(CorClaranto::vermelho).fonte); }
};

TEST_F(CaixaDeTextoTest, ClickWithTheTextToolOpensABoxCentredOnTheClick) {
    QTest::mouseClick(&tela, Qt::LeftButton, {}, {200, 300});
    QLineEdit* caixa = tela.caixa();
    ASSERT_NE(caixa, nullptr);
    EXPECT_TRUE(tela.desenho().escrevendo);
    EXPECT_FALSE(tela.desenho().atual);
    // Only the vertical position is centred; horizontally the click marks the left edge, where the
    // text begins.
    EXPECT_EQ(caixa->x(), 200);
    EXPECT_EQ(caixa->width(), 60);
    EXPECT_EQ(caixa->height(), caixa->sizeHint().height());
    // Widget positions are whole pixels, so an odd height can't be centred exactly. A box 41 high
    // placed at y 280 has its centre at 300.5, which the tolerance of 1 allows.
    EXPECT_NEAR(caixa->y() + caixa->height() / 2.0, 300, 1);
    EXPECT_EQ(caixa->font().pixelSize(), 28);
    EXPECT_TRUE(caixa->font().bold());
    EXPECT_FALSE(caixa->hasFrame());
    EXPECT_EQ(caixa->palette().color(QPalette::Text), corQt(CorClaranto::vermelho));
    // The box must take the focus by itself, so that typing can start without another click.
    EXPECT_EQ(QApplication::focusWidget(), caixa);
}

TEST_F(CaixaDeTextoTest, SecondClickCommitsTheFirstBoxAndOpensAnother) {
    QTest::mouseClick(&tela, Qt::LeftButton, {}, {200, 300});
    QLineEdit* primeira = tela.caixa();
    digitar(primeira, "Olá");
    // Copied before the second click, which closes this box. From then on the pointer primeira is
    // only compared, not dereferenced.
    const QRect campo = primeira->geometry();
    QTest::mouseClick(&tela, Qt::LeftButton, {}, {500, 600});

    ASSERT_EQ(tela.desenho().tracos.size(), 1u);
    const Traco& traco = tela.desenho().tracos[0];
    EXPECT_EQ(traco.ferramenta, Ferramenta::texto);
    // Comparing whole optionals makes a stroke without text fail the check instead of
    // dereferencing an empty value.
    EXPECT_EQ(traco.texto, std::optional<std::string>("Olá"));
    EXPECT_EQ(traco.cor, CorClaranto::vermelho);
    // The text box starts 2 points into the field, centred on its height.
    const double h = medidas().height();
    EXPECT_DOUBLE_EQ(traco.caixaTexto.x, campo.x() + 2);
    // Qt measures y downwards and the document upwards, so the field's bottom edge is subtracted
    // from the canvas height, and half the spare height is added. With a canvas of 800, a field at
    // y 280 that is 40 high and text 34 high, this gives 800 - 320 + 3 = 483.
    EXPECT_DOUBLE_EQ(traco.caixaTexto.y, altura - (campo.y() + campo.height()) + (campo.height() - h) * 0.5);
    EXPECT_DOUBLE_EQ(traco.caixaTexto.largura, medidas().horizontalAdvance("Olá"));
    EXPECT_DOUBLE_EQ(traco.caixaTexto.altura, h);
    // Committing text counts as finishing a stroke, so it records the time of the fixture's clock.
    EXPECT_EQ(tela.desenho().ultimoFim, relogio);

    ASSERT_NE(tela.caixa(), nullptr);
    EXPECT_NE(tela.caixa(), primeira);
    EXPECT_EQ(tela.caixa()->x(), 500);
    EXPECT_TRUE(tela.caixa()->text().isEmpty());
    EXPECT_TRUE(tela.desenho().escrevendo);
}

TEST_F(CaixaDeTextoTest, ReturnCommitsTheTextAndGivesTheKeysBackToTheCanvas) {
    QTest::mouseClick(&tela, Qt::LeftButton, {}, {200, 300});
    // The spaces at both ends check that the text is stored as typed, without trimming.
    QTest::keyClicks(tela.caixa(), " dois ");
    QTest::keyClick(tela.caixa(), Qt::Key_Return);
    EXPECT_EQ(tela.caixa(), nullptr);
    ASSERT_EQ(tela.desenho().tracos.size(), 1u);
    EXPECT_EQ(tela.desenho().tracos[0].texto, std::optional<std::string>(" dois "));
    EXPECT_FALSE(tela.desenho().escrevendo);
    // Without the focus back on the canvas, the next shortcut key wouldn't reach it.
    EXPECT_EQ(QApplication::focusWidget(), &tela);
}

TEST_F(CaixaDeTextoTest, ReturnInAnEmptyBoxRemovesItAndAddsNoStroke) {
    QTest::mouseClick(&tela, Qt::LeftButton, {}, {200, 300});
    QTest::keyClick(tela.caixa(), Qt::Key_Return);
    EXPECT_EQ(tela.caixa(), nullptr);
    EXPECT_TRUE(tela.desenho().tracos.empty());
    EXPECT_FALSE(tela.desenho().escrevendo);
    // An empty box must not count as a finished stroke either, so the end time stays unset.
    EXPECT_FALSE(tela.desenho().ultimoFim);
}

TEST_F(CaixaDeTextoTest, EscapeDropsTheTypedTextWithoutLeavingDrawing) {
    QTest::mouseClick(&tela, Qt::LeftButton, {}, {200, 300});
    QTest::keyClicks(tela.caixa(), "abc");
    QTest::keyClick(tela.caixa(), Qt::Key_Escape);
    EXPECT_EQ(tela.caixa(), nullptr);
    EXPECT_TRUE(tela.desenho().tracos.empty());
    EXPECT_FALSE(tela.desenho().escrevendo);
    // Escape is handled by the box here and must not reach the canvas as well, where the key table
    // expects it to ask to leave.
    EXPECT_EQ(saidas, 0);
    EXPECT_EQ(QApplication::focusWidget(), &tela);
}

TEST_F(CaixaDeTextoTest, KeysWhileTypingGoToTheBoxNotToTheTable) {
    QTest::mouseClick(&tela, Qt::LeftButton, {}, {200, 300});
    // On the canvas w would show the white board and 3 would select azul, so a key leaking past
    // the box would show up in the checks below.
    QTest::keyClicks(tela.caixa(), "w3e");
    EXPECT_EQ(tela.caixa()->text(), "w3e");
    EXPECT_EQ(tela.desenho().quadro, Quadro::nenhum);
    EXPECT_EQ(tela.cor(), CorClaranto::vermelho);
    EXPECT_EQ(tela.ferramenta(), Ferramenta::texto);
}

// The width follows the larger of 60 and the text's advance plus 12, rounded up. An advance of
// 150.3 gives 162.3 and so 163, while a single "i" stays at 60.
TEST_F(CaixaDeTextoTest, BoxWidensWithTheTextAndShrinksBackToSixty) {
    QTest::mouseClick(&tela, Qt::LeftButton, {}, {200, 300});
    QLineEdit* caixa = tela.caixa();
    // This local is the height of the box and hides the fixture's altura, the canvas height used
    // in other tests.
    const int altura = caixa->height();
    QTest::keyClicks(caixa, "abcdefghij");
    EXPECT_EQ(caixa->width(), int(std::ceil(medidas().horizontalAdvance("abcdefghij") + 12)));
    EXPECT_EQ(caixa->height(), altura);
    // One Backspace for each of the ten letters typed above.
    for (int i = 0; i < 10; ++i) QTest::keyClick(caixa, Qt::Key_Backspace);
    EXPECT_TRUE(caixa->text().isEmpty());
    EXPECT_EQ(caixa->width(), 60);
    QTest::keyClicks(caixa, "i");
    EXPECT_EQ(caixa->width(), 60);
}

TEST_F(CaixaDeTextoTest, ColourChangeRecoloursTheOpenBox) {
    QTest::mouseClick(&tela, Qt::LeftButton, {}, {200, 300});
    tela.definirCor(CorClaranto::azul);
    EXPECT_EQ(tela.caixa()->palette().color(QPalette::Text), corQt(CorClaranto::azul));
    EXPECT_EQ(mudancas, 1);
    QTest::keyClicks(tela.caixa(), "azul");
    QTest::keyClick(tela.caixa(), Qt::Key_Return);
    ASSERT_EQ(tela.desenho().tracos.size(), 1u);
    // The stroke takes the colour in force when the text is committed, not the one the box was
    // opened with.
    EXPECT_EQ(tela.desenho().tracos[0].cor, CorClaranto::azul);
}

TEST_F(CaixaDeTextoTest, ChoosingAnotherToolCommitsTheBoxButTheTextToolKeepsIt) {
    QTest::mouseClick(&tela, Qt::LeftButton, {}, {200, 300});
    QTest::keyClicks(tela.caixa(), "fica");
    // Choosing the text tool again is not a change of tool, so the box and its text stay.
    // Switching to caneta commits it just as Return does.
    tela.definirFerramenta(Ferramenta::texto);
    ASSERT_NE(tela.caixa(), nullptr);
    tela.definirFerramenta(Ferramenta::caneta);
    EXPECT_EQ(tela.caixa(), nullptr);
    ASSERT_EQ(tela.desenho().tracos.size(), 1u);
    EXPECT_EQ(tela.desenho().tracos[0].texto, std::optional<std::string>("fica"));
}

// Opening a box commits the pending one first, so "antes" is already a stroke when "depois" is
// cancelled. Cancelling drops only the open box and is not an undo, hence the count stays at 1.
TEST_F(CaixaDeTextoTest, OpeningABoxCommitsTheOpenOneAndCancellingKeepsTheCommitted) {
    QTest::mouseClick(&tela, Qt::LeftButton, {}, {200, 300});
    QTest::keyClicks(tela.caixa(), "antes");
    tela.abrirTexto(local({600, 300}));
    ASSERT_EQ(tela.desenho().tracos.size(), 1u);
    QTest::keyClicks(tela.caixa(), "depois");
    tela.cancelarTexto();
    EXPECT_EQ(tela.caixa(), nullptr);
    EXPECT_FALSE(tela.desenho().escrevendo);
    EXPECT_EQ(tela.desenho().tracos.size(), 1u);
}

TEST_F(CaixaDeTextoTest, ClearingWhileTypingKeepsTheBoxOpenInTheDocument) {
    QTest::mouseClick(&tela, Qt::LeftButton, {}, {200, 300});
    tela.limpar();
    EXPECT_TRUE(tela.desenho().escrevendo);
    // The box outlives the clearing, so the document must still count as being written in and must
    // not be due to erase itself at a later time.
    EXPECT_FALSE(tela.desenho().deveApagarSozinho(relogio + 10));
}

// Mouse into the document.

TEST_F(DesenhoTest, DragRecordsEveryPositionInCanvasPoints) {
    // The third position repeats the second on purpose: a repeated position adds no point, so five
    // positions give four points.
    arrastar({{100, 100}, {150, 120}, {150, 120}, {200, 200}, {250, 250}});
    ASSERT_EQ(tela.desenho().tracos.size(), 1u);
    const Traco& traco = tela.desenho().tracos[0];
    EXPECT_EQ(traco.ferramenta, Ferramenta::caneta);
    EXPECT_EQ(traco.cor, CorClaranto::vermelho);
    // The canvas is 800 high and y is turned upwards: 100 becomes 700, 120 becomes 680, 200
    // becomes 600 and 250 becomes 550.
    EXPECT_EQ(traco.pontos,
              (std::vector<Ponto>{{100, 700}, {150, 680}, {200, 600}, {250, 550}}));
    EXPECT_FALSE(traco.reto);
    EXPECT_FALSE(tela.desenho().atual);
    EXPECT_EQ(tela.desenho().ultimoFim, relogio);
}

// The Shift state for each phase of one drag, and whether the finished stroke has to be straight.
struct LinhaReto {
    std::string nome;
    Qt::KeyboardModifiers aoApertar;
    Qt::KeyboardModifiers aoMover;
    Qt::KeyboardModifiers aoSoltar;
    bool reto;
};

class RetoTest : public DesenhoTest, public testing::WithParamInterface<LinhaReto> {};

TEST_P(RetoTest, StraightFollowsShiftAtTheLastEvent) {
    const LinhaReto& linha = GetParam();
    QTest::mousePress(&tela, Qt::LeftButton, linha.aoApertar, {100, 100});
    // QTest::mouseMove has no parameter for modifiers, so the move goes through mouseEvent. The
    // button is NoButton because a move changes no button.
    QTest::mouseEvent(QTest::MouseMove, &tela, Qt::NoButton, linha.aoMover, {180, 160});
    // Both moves lie off the line from press to release, which passes through (180, 140) and (220,
    // 160). A freehand path through them therefore can't equal the plain segment.
    QTest::mouseEvent(QTest::MouseMove, &tela, Qt::NoButton, linha.aoMover, {220, 130});
    QTest::mouseRelease(&tela, Qt::LeftButton, linha.aoSoltar, {300, 200});
    ASSERT_EQ(tela.desenho().tracos.size(), 1u);
    const Traco& traco = tela.desenho().tracos[0];
    EXPECT_EQ(traco.reto, linha.reto);
    Caminho segmento;
    segmento.moverPara({100, 700});
    segmento.linhaPara({300, 600});
    // Checks both directions: a straight stroke must be exactly the segment from press to release,
    // and a freehand one must differ from it.
    EXPECT_EQ(traco.caminho() == segmento, linha.reto);
}

// The second and third rows differ from a steady Shift only at the release, so they pin that the
// release event itself updates the state in either direction.
INSTANTIATE_TEST_SUITE_P(
    Shift, RetoTest,
    testing::Values(LinhaReto{"HeldThroughoutGivesASegmentFromPressToRelease", Qt::ShiftModifier, Qt::ShiftModifier,
                              Qt::ShiftModifier, true},
                    LinhaReto{"PressedOnlyAtReleaseStillCounts", {}, {}, Qt::ShiftModifier, true},
                    LinhaReto{"LetGoBeforeReleaseGivesTheFreehandLine", Qt::ShiftModifier, Qt::ShiftModifier, {},
                              false}),
    [](const testing::TestParamInfo<LinhaReto>& info) { return info.param.nome; });

// Tool and colour are set before the press and read from the finished stroke. The first and last
// points are the press and the release, with y 260 stored as 800 - 260 = 540.
TEST_F(DesenhoTest, ShapesKeepTheToolAndColourOfTheirPress) {
    tela.definirFerramenta(Ferramenta::retangulo);
    tela.definirCor(CorClaranto::verde);
    arrastar({{100, 100}, {150, 150}, {200, 260}});
    ASSERT_EQ(tela.desenho().tracos.size(), 1u);
    const Traco& traco = tela.desenho().tracos[0];
    EXPECT_EQ(traco.ferramenta, Ferramenta::retangulo);
    EXPECT_EQ(traco.cor, CorClaranto::verde);
    EXPECT_EQ(traco.pontos.front(), (Ponto{100, 700}));
    EXPECT_EQ(traco.pontos.back(), (Ponto{200, 540}));
}

// Another button must neither start a stroke nor record an end time when it is released.
TEST_F(DesenhoTest, OtherButtonsDoNotDraw) {
    QTest::mousePress(&tela, Qt::RightButton, {}, {100, 100});
    EXPECT_FALSE(tela.desenho().atual);
    QTest::mouseRelease(&tela, Qt::RightButton, {}, {100, 100});
    EXPECT_TRUE(tela.desenho().tracos.empty());
    EXPECT_FALSE(tela.desenho().ultimoFim);
}

// The eraser runs down x = 200 from y 90 to 410, so it crosses the strokes at 100 and 400 and
// stays clear of the one at 700. That one remains, starting at (100, 100) in canvas points.
TEST_F(DesenhoTest, EraserDragRemovesTouchedStrokesOneUndoStepEach) {
    arrastar({{100, 100}, {300, 100}});
    arrastar({{100, 400}, {300, 400}});
    arrastar({{100, 700}, {300, 700}});
    tela.definirFerramenta(Ferramenta::borracha);
    // Moves the clock on, so the check on ultimoFim can't pass with the time left by the three
    // strokes drawn before.
    relogio = relogio + 5;
    arrastar({{200, 90}, {200, 250}, {200, 410}});
    ASSERT_EQ(tela.desenho().tracos.size(), 1u);
    EXPECT_EQ(tela.desenho().tracos[0].pontos.front(), (Ponto{100, 100}));
    EXPECT_EQ(tela.desenho().ultimoFim, relogio);
    // One drag removed two strokes, yet each undo brings back only one: 1, then 2, then 3.
    tela.desfazer();
    EXPECT_EQ(tela.desenho().tracos.size(), 2u);
    tela.desfazer();
    EXPECT_EQ(tela.desenho().tracos.size(), 3u);
}

// Reads the tool from inside the callback. If aoMudar ran before the change, or not at all, vista
// would still be caneta.
TEST_F(DesenhoTest, ToolLetterCallsAoMudarAfterTheToolChanged) {
    Ferramenta vista = Ferramenta::caneta;
    tela.aoMudar = [&] { vista = tela.ferramenta(); };
    EXPECT_TRUE(tela.tratarTecla("o", TelaDeDesenho::teclaSemCodigo, false));
    EXPECT_EQ(vista, Ferramenta::elipse);
}

}  // namespace
}  // namespace tarvelo
