// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "core/desenho.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tarvelo {
namespace {

// Base instant for the strokes. Tests pass time in as T plus seconds, so the three-second idle
// limit is checked without waiting on a real clock.
constexpr Instante T{1'700'000'000.0};
constexpr auto caneta = Ferramenta::caneta;
constexpr auto borracha = Ferramenta::borracha;
constexpr auto vermelho = CorClaranto::vermelho;

// A vertical pen stroke at x, from y 0 to 100, committed at `agora`.
void riscar(Desenho& d, double x, Instante agora = T) {
    // The stroke stays in progress until terminar, which moves it to tracos, adds one undo step
    // and records `agora` as the last end.
    d.comecar({x, 0}, caneta, vermelho, false);
    d.continuar({x, 100}, false);
    d.terminar(agora);
}

// The exact value riscar commits at this x, so tests can compare whole lists, order included,
// instead of just counting strokes.
Traco vertical(double x) { return Traco(caneta, vermelho, {{x, 0}, {x, 100}}); }

TEST(Desenho, StartsEmpty) {
    const Desenho d;
    EXPECT_TRUE(d.vazio());
    EXPECT_EQ(d.quadro, Quadro::nenhum);
    EXPECT_FALSE(d.ultimoFim);
    EXPECT_FALSE(d.escrevendo);
    EXPECT_FALSE(d.deveApagarSozinho(T + 100));
}

TEST(Desenho, ClickWithThePenCommitsADotAndOneUndoStep) {
    Desenho d;
    d.comecar({10, 10}, caneta, vermelho, false);
    // A stroke still being drawn already counts as content, although tracos is empty until
    // terminar.
    EXPECT_FALSE(d.vazio());
    d.continuar({10, 10}, false);
    d.terminar(T);
    ASSERT_EQ(d.tracos.size(), 1u);
    EXPECT_EQ(d.tracos[0], Traco(caneta, vermelho, {{10, 10}}));
    EXPECT_EQ(d.ultimoFim, T);
    EXPECT_FALSE(d.atual);
    d.desfazer();
    EXPECT_TRUE(d.vazio());
    // With no steps left, undo does nothing rather than fail.
    d.desfazer();
    EXPECT_TRUE(d.vazio());
}

// The last argument applies to the whole stroke, and the latest event decides it. A repeated point
// is dropped from pontos, but its flag must still be taken, or changing it while the pointer rests
// would have no effect.
TEST(Desenho, RepeatedPointIsNotRecordedButStraightFollowsTheLastEvent) {
    Desenho d;
    d.comecar({0, 0}, caneta, vermelho, false);
    d.continuar({5, 5}, true);
    d.continuar({5, 5}, false);
    ASSERT_TRUE(d.atual);
    EXPECT_EQ(d.atual->pontos, (std::vector<Ponto>{{0, 0}, {5, 5}}));
    EXPECT_FALSE(d.atual->reto);
    d.continuar({5, 5}, true);
    d.terminar(T);
    EXPECT_TRUE(d.tracos.at(0).reto);
}

// comecar ignores the text tool, so no stroke is in progress and the later continuar and terminar
// must do nothing, not even set ultimoFim. Text enters the drawing through escrever.
TEST(Desenho, TextToolDoesNotStartAStroke) {
    Desenho d;
    d.comecar({0, 0}, Ferramenta::texto, vermelho, false);
    d.continuar({5, 5}, false);
    d.terminar(T);
    EXPECT_TRUE(d.vazio());
    EXPECT_FALSE(d.ultimoFim);
}

// A second comecar without terminar replaces the stroke in progress. The first is lost: it is
// neither committed nor given an undo step.
TEST(Desenho, NewStrokeDiscardsAnUnfinishedOne) {
    Desenho d;
    d.comecar({0, 0}, caneta, vermelho, false);
    d.comecar({50, 50}, Ferramenta::retangulo, CorClaranto::azul, true);
    d.terminar(T);
    EXPECT_EQ(d.tracos, std::vector<Traco>{Traco(Ferramenta::retangulo, CorClaranto::azul, {{50, 50}}, true)});
}

// --- Eraser --------------------------------------------------------------------------

TEST(Borracha, RemovesAPenStrokeWithin14PointsAndLeavesItAt15) {
    for (const auto& [distancia, sobra] : {std::pair{15.0, 1u}, {14.0, 0u}, {3.0, 0u}}) {
        SCOPED_TRACE(distancia);
        Desenho d;
        riscar(d, 0);
        // Pressing erases at once, without waiting for a move. At y 50 the stroke's recorded
        // points, at y 0 and 100, are at least 50 away, so the 14 has to be measured to the
        // segment between them, not to its points.
        d.comecar({distancia, 50}, borracha, vermelho, false);
        EXPECT_EQ(d.tracos.size(), sobra);
    }
}

// An event that removes something adds one undo step, and an event that touches nothing adds none.
// One drag that removes three strokes therefore takes three undos, not one.
TEST(Borracha, EachErasingEventIsItsOwnUndoStep) {
    Desenho d;
    riscar(d, 0);
    riscar(d, 100);
    riscar(d, 200);
    riscar(d, 300);
    d.comecar({-50, 50}, borracha, vermelho, false);  // touches nothing
    d.continuar({0, 50}, false);                       // first stroke
    d.continuar({50, 50}, false);                      // nothing
    d.continuar({100, 50}, false);                     // second
    d.continuar({250, 50}, false);                     // nothing
    d.continuar({200, 50}, false);                     // third
    d.continuar({200, 60}, false);                     // third is already gone
    d.terminar(T + 1);
    EXPECT_EQ(d.tracos, std::vector<Traco>{vertical(300)});
    EXPECT_EQ(d.ultimoFim, T + 1);

    // The first three undos bring the erased strokes back, last erased first and each in its old
    // place. The next four take off the pen strokes, and the eighth finds no step left.
    const std::vector<std::vector<Traco>> aposCadaDesfazer{
        {vertical(200), vertical(300)},
        {vertical(100), vertical(200), vertical(300)},
        {vertical(0), vertical(100), vertical(200), vertical(300)},
        {vertical(0), vertical(100), vertical(200)},
        {vertical(0), vertical(100)},
        {vertical(0)},
        {},
        {},
    };
    for (std::size_t i = 0; i < aposCadaDesfazer.size(); ++i) {
        SCOPED_TRACE(i);
        d.desfazer();
        EXPECT_EQ(d.tracos, aposCadaDesfazer[i]);
    }
}

TEST(Borracha, RemovesEveryStrokeUnderItInOneStepKeepingTheOrder) {
    Desenho d;
    riscar(d, 0);
    riscar(d, 40);
    riscar(d, 10);
    riscar(d, 80);
    // The strokes at 0 and 10 are each 5 away and go together; those at 40 and 80 are 35 and 75
    // away and stay.
    d.comecar({5, 50}, borracha, vermelho, false);
    EXPECT_EQ(d.tracos, (std::vector<Traco>{vertical(40), vertical(80)}));
    // The eraser press has to end first, because undo is refused while anything is in progress.
    d.terminar(T);
    d.desfazer();
    EXPECT_EQ(d.tracos.size(), 4u);
}

// Text is hit by its box, not by its letters. The box grown by 12 runs from 88 to 162 in x and 88
// to 132 in y, so 87.99 just misses, while (95, 95) hits although it lies outside the original
// box.
TEST(Borracha, TouchesTextInsideItsBoxGrownBy12) {
    Desenho d;
    d.escrever("oi", vermelho, {100, 100, 50, 20}, T);
    d.comecar({87.99, 110}, borracha, vermelho, false);
    EXPECT_EQ(d.tracos.size(), 1u);
    d.continuar({95, 95}, false);
    EXPECT_TRUE(d.tracos.empty());
}

// While the eraser is held, the drawing is not due for auto-erase even 10 s after the last stroke.
// Releasing at T + 5 counts as a new end, which moves the due time from T + 3 to T + 8, though no
// stroke is added.
TEST(Borracha, ReleaseCommitsNothingButRestartsTheIdleClock) {
    Desenho d;
    riscar(d, 0, T);
    riscar(d, 100, T);
    d.comecar({0, 50}, borracha, vermelho, false);
    d.continuar({500, 500}, false);
    ASSERT_TRUE(d.atual);
    // An eraser in progress keeps a single point however far it moves, unlike a pen stroke, which
    // collects its path.
    EXPECT_EQ(d.atual->pontos.size(), 1u);
    EXPECT_FALSE(d.deveApagarSozinho(T + 10));
    d.terminar(T + 5);
    EXPECT_EQ(d.tracos, std::vector<Traco>{vertical(100)});
    EXPECT_FALSE(d.atual);
    EXPECT_FALSE(d.deveApagarSozinho(T + 7.999));
    EXPECT_TRUE(d.deveApagarSozinho(T + 8));
}

TEST(Borracha, MissingEverythingLeavesTheHistoryAlone) {
    Desenho d;
    riscar(d, 0);
    d.comecar({500, 500}, borracha, vermelho, false);
    d.continuar({600, 600}, false);
    // Ending at the same T as the pen stroke keeps ultimoFim equal, so the comparison below can
    // differ only if the misses left a step or a stroke behind.
    d.terminar(T);
    Desenho esperado;
    riscar(esperado, 0);
    EXPECT_EQ(d, esperado);
}

// --- Text ----------------------------------------------------------------------------

struct TextoEmBranco {
    // Becomes part of the generated test name, where GoogleTest allows only letters, digits and
    // underscores, and it must be unique within the suite.
    std::string nome;
    std::string texto;
};

// GoogleTest finds this by argument type and prints the name in failures; the text itself would be
// invisible.
void PrintTo(const TextoEmBranco& t, std::ostream* os) { *os << t.nome; }

class EscreverEmBranco : public testing::TestWithParam<TextoEmBranco> {};

// Blank text adds no stroke and no undo step, and it does not restart the idle clock even though T
// + 60 is passed in. The copy is taken before escrevendo is set, so equality also demands that
// escrever switch it off.
TEST_P(EscreverEmBranco, ClosesTheBoxAndChangesNothingElse) {
    Desenho d;
    riscar(d, 0);
    const Desenho antes = d;
    d.escrevendo = true;
    d.escrever(GetParam().texto, vermelho, {0, 0, 10, 10}, T + 60);
    EXPECT_EQ(d, antes);
}

// Blank covers Unicode spaces as well as ASCII ones. These take several bytes each in UTF-8, so a
// byte-by-byte test for spaces would take them for content.
INSTANTIATE_TEST_SUITE_P(Desenho, EscreverEmBranco,
                         testing::Values(TextoEmBranco{"Empty", ""}, TextoEmBranco{"Spaces", "   "},
                                         TextoEmBranco{"LineBreaksAndTabs", "\n\t \r\n"},
                                         TextoEmBranco{"UnicodeSpaces", "\u00A0\u3000\u2028\u2003"}),
                         [](const testing::TestParamInfo<TextoEmBranco>& info) { return info.param.nome; });

// White space matters only for deciding whether the text is blank. Once it has content it is kept
// whole, including the leading space and the final line break.
TEST(Desenho, TextIsStoredUntrimmedAsOneUndoStep) {
    Desenho d;
    d.escrevendo = true;
    d.escrever(" palavra\n", CorClaranto::verde, {10, 20, 60, 14}, T);
    EXPECT_FALSE(d.escrevendo);
    EXPECT_EQ(d.tracos, std::vector<Traco>{Traco::escrito(" palavra\n", CorClaranto::verde, {10, 20, 60, 14})});
    EXPECT_EQ(d.ultimoFim, T);
    d.desfazer();
    EXPECT_TRUE(d.tracos.empty());
}

TEST(Desenho, TextWithInvisibleButNonSpaceCharactersIsKept) {
    Desenho d;
    // A zero-width space is a format character, not white space; a stray byte is content.
    d.escrever("\u200B", vermelho, {0, 0, 1, 1}, T);
    d.escrever(std::string(" \xFF "), vermelho, {0, 0, 1, 1}, T);
    EXPECT_EQ(d.tracos.size(), 2u);
}

// --- Undo, erase all, clear ----------------------------------------------------------

TEST(Desenho, UndoIsRefusedWhileDrawing) {
    Desenho d;
    riscar(d, 0);
    d.comecar({50, 50}, caneta, vermelho, false);
    const Desenho antes = d;
    d.desfazer();
    EXPECT_EQ(d, antes);
    // This press replaces the pen stroke and erases nothing, being 50 away from the stroke at 0.
    // Undo must be refused during an eraser drag too, so that stroke stays.
    d.comecar({50, 50}, borracha, vermelho, false);
    d.desfazer();
    EXPECT_EQ(d.tracos.size(), 1u);
}

// Undo steps cover the stroke list alone. An open text box does not block undo the way a stroke in
// progress does, and ultimoFim stays at T even with the list empty.
TEST(Desenho, UndoLeavesBoardTimeAndTextBoxAlone) {
    Desenho d;
    riscar(d, 0, T);
    d.quadro = Quadro::negro;
    d.escrevendo = true;
    d.desfazer();
    EXPECT_TRUE(d.tracos.empty());
    EXPECT_EQ(d.quadro, Quadro::negro);
    EXPECT_EQ(d.ultimoFim, T);
    EXPECT_TRUE(d.escrevendo);
}

// All committed strokes go in a single step, so one undo returns both. The stroke in progress is
// dropped and does not come back with them.
TEST(Desenho, EraseAllIsUndoneInOneStep) {
    Desenho d;
    riscar(d, 0);
    riscar(d, 100);
    d.quadro = Quadro::branco;
    d.comecar({300, 300}, caneta, vermelho, false);
    d.apagarTudo();
    EXPECT_TRUE(d.vazio());
    EXPECT_EQ(d.quadro, Quadro::branco);
    d.desfazer();
    EXPECT_EQ(d.tracos, (std::vector<Traco>{vertical(0), vertical(100)}));
}

// What counts is whether tracos is empty, not whether there is history. With an empty list the
// call changes nothing, so here the stroke in progress survives, unlike when there is something to
// erase.
TEST(Desenho, EraseAllOfNothingAddsNoStepAndKeepsTheStrokeInProgress) {
    Desenho d;
    riscar(d, 0);
    d.comecar({0, 50}, borracha, vermelho, false);  // history now holds a step
    d.terminar(T);
    d.comecar({7, 7}, caneta, vermelho, false);
    const Desenho antes = d;
    d.apagarTudo();
    EXPECT_EQ(d, antes);
    ASSERT_TRUE(d.atual);
}

// Unlike apagarTudo, limpar cannot be undone: it drops the history along with the strokes, the
// stroke in progress, the last end and the open text box. The board alone is kept.
TEST(Desenho, ClearForgetsHistoryAndTimeButKeepsTheBoard) {
    Desenho d;
    riscar(d, 0);
    riscar(d, 100);
    d.quadro = Quadro::negro;
    d.escrevendo = true;
    d.comecar({5, 5}, caneta, vermelho, false);
    d.limpar();
    Desenho esperado;
    esperado.quadro = Quadro::negro;
    EXPECT_EQ(d, esperado);
    d.desfazer();
    EXPECT_TRUE(d.tracos.empty());
    EXPECT_FALSE(d.deveApagarSozinho(T + 100));
}

// tracos can be changed directly, without adding an undo step. The next step must start from the
// list as it then stands, so undoing the stroke at 100 keeps both the longer first stroke and the
// added one at 50.
TEST(Desenho, UndoRestoresStrokesWrittenStraightIntoTheList) {
    Desenho d;
    riscar(d, 0);
    d.tracos[0].pontos.push_back({0, 200});
    d.tracos.push_back(vertical(50));
    const std::vector<Traco> escritos = d.tracos;
    riscar(d, 100);
    d.desfazer();
    EXPECT_EQ(d.tracos, escritos);
}

TEST(Desenho, UndoStepsBackThroughEveryEarlierValueInOrder) {
    Desenho d;
    riscar(d, 0);
    riscar(d, 40);
    riscar(d, 10);
    riscar(d, 80);
    d.comecar({5, 50}, borracha, vermelho, false);  // takes the 1st and 3rd, far apart
    d.terminar(T);
    d.apagarTudo();
    riscar(d, 300);
    d.comecar({300, 50}, borracha, vermelho, false);
    d.terminar(T);
    // Eight operations give eight steps, undone newest first: the last eraser hit, the stroke at
    // 300, the erase-all, the first eraser hit, then the four pen strokes. The fourth entry shows
    // that strokes erased from separate places return to their own positions, not to the end.
    const std::vector<std::vector<Traco>> aposCadaDesfazer{
        {vertical(300)},
        {},
        {vertical(40), vertical(80)},
        {vertical(0), vertical(40), vertical(10), vertical(80)},
        {vertical(0), vertical(40), vertical(10)},
        {vertical(0), vertical(40)},
        {vertical(0)},
        {},
    };
    for (std::size_t i = 0; i < aposCadaDesfazer.size(); ++i) {
        SCOPED_TRACE(i);
        d.desfazer();
        EXPECT_EQ(d.tracos, aposCadaDesfazer[i]);
    }
}

TEST(Desenho, UndoGoesBackToTheValuesAsTheyWereBeforeTheListWasChangedFromOutside) {
    Desenho d;
    riscar(d, 0);
    riscar(d, 100);
    d.tracos[0].pontos.push_back({0, 200});
    const Traco mudado = d.tracos[0];
    riscar(d, 200);
    d.comecar({100, 50}, borracha, vermelho, false);
    d.terminar(T);
    // Removes the stroke at 200 behind the history's back. Undoing the eraser step must still give
    // the full list from before the erasing, not just put 100 back into what is left.
    d.tracos.pop_back();
    d.desfazer();
    EXPECT_EQ(d.tracos, (std::vector<Traco>{mudado, vertical(100), vertical(200)}));
    d.desfazer();
    EXPECT_EQ(d.tracos, (std::vector<Traco>{mudado, vertical(100)}));
    d.desfazer();
    // This step dates from before the first stroke was lengthened, so undoing it brings back the
    // short version, vertical(0), instead of mudado.
    EXPECT_EQ(d.tracos, std::vector<Traco>{vertical(0)});
    d.desfazer();
    EXPECT_TRUE(d.tracos.empty());
}

// A copy takes the undo history with it, and from then on the two are separate. Undoing and
// erasing in the copy must not use up or alter the steps of the original.
TEST(Desenho, CopiesUndoIndependently) {
    Desenho d;
    riscar(d, 0);
    riscar(d, 100);
    Desenho copia = d;
    copia.desfazer();
    copia.comecar({0, 50}, borracha, vermelho, false);
    EXPECT_EQ(d.tracos, (std::vector<Traco>{vertical(0), vertical(100)}));
    EXPECT_NE(d, copia);
    d.desfazer();
    EXPECT_EQ(d.tracos, std::vector<Traco>{vertical(0)});
    d.desfazer();
    EXPECT_TRUE(d.tracos.empty());
}

// Both lists are empty, but the undone drawing has no step left while the erased one can still go
// back two. Code that compares drawings to detect a change will therefore see a difference even
// when the strokes match.
TEST(Desenho, EqualityIncludesTheUndoHistory) {
    Desenho desfeito;
    riscar(desfeito, 0, T);
    desfeito.desfazer();
    Desenho apagado;
    riscar(apagado, 0, T);
    apagado.apagarTudo();
    EXPECT_EQ(desfeito.tracos, apagado.tracos);
    EXPECT_NE(desfeito, apagado);
    Desenho outroApagado;
    riscar(outroApagado, 0, T);
    outroApagado.apagarTudo();
    EXPECT_EQ(outroApagado, apagado);
}

// --- Auto-erase ----------------------------------------------------------------------

TEST(ApagarSozinho, IsDueAtExactlyThreeSecondsAfterTheLastStroke) {
    Desenho d;
    riscar(d, 0, T);
    EXPECT_FALSE(d.deveApagarSozinho(T + 2.999));
    EXPECT_TRUE(d.deveApagarSozinho(T + 3.0));
    EXPECT_TRUE(d.deveApagarSozinho(T + 60));
}

// No value means nothing is waiting: no strokes, a stroke in progress or an open text box. Zero
// means the erasing is due now, so callers must tell the two apart.
TEST(ApagarSozinho, TellsHowLongItStillWaitsAndWhenNothingWaits) {
    Desenho d;
    EXPECT_EQ(d.esperaParaApagar(T), std::nullopt) << "empty";
    riscar(d, 0, T);
    EXPECT_EQ(d.esperaParaApagar(T), 3.0);
    EXPECT_EQ(d.esperaParaApagar(T + 1), 2.0);
    // About a millisecond is left. Doubles of this size are spaced roughly 0.24 microseconds
    // apart, so the remainder is inexact but must stay above zero.
    EXPECT_GT(*d.esperaParaApagar(T + 2.999), 0.0);
    EXPECT_EQ(d.esperaParaApagar(T + 3), 0.0);
    EXPECT_EQ(d.esperaParaApagar(T + 60), 0.0) << "overdue is due now, not negative";
    d.comecar({5, 5}, caneta, vermelho, false);
    EXPECT_EQ(d.esperaParaApagar(T + 60), std::nullopt) << "a stroke being drawn";
    d.terminar(T + 61);
    EXPECT_EQ(d.esperaParaApagar(T + 62), 2.0) << "counted from the last end";
    d.escrevendo = true;
    EXPECT_EQ(d.esperaParaApagar(T + 62), std::nullopt) << "text being typed";
    d.escrevendo = false;
    d.limpar();
    EXPECT_EQ(d.esperaParaApagar(T + 62), std::nullopt) << "cleared";
}

// Being busy hides the due time without moving it. The stroke ended at T + 1 is due from T + 4, so
// at T + 10 closing the text box makes it due at once.
TEST(ApagarSozinho, WaitsWhileDrawingOrWriting) {
    Desenho d;
    riscar(d, 0, T);
    d.comecar({5, 5}, caneta, vermelho, false);
    EXPECT_FALSE(d.deveApagarSozinho(T + 10));
    d.terminar(T + 1);
    d.escrevendo = true;
    EXPECT_FALSE(d.deveApagarSozinho(T + 10));
    d.escrevendo = false;
    EXPECT_TRUE(d.deveApagarSozinho(T + 10));
}

// Ten seconds is well past the limit, but an empty list has nothing to erase and is never due.
TEST(ApagarSozinho, NeedsStrokesLeft) {
    Desenho d;
    riscar(d, 0, T);
    d.apagarTudo();
    EXPECT_FALSE(d.deveApagarSozinho(T + 10));
}

}  // namespace
}  // namespace tarvelo
