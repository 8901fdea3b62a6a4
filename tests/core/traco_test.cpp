// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "core/traco.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tarvelo {
namespace {

// Checks the drawing tools and their strokes: the properties of each tool, the path a stroke is
// drawn with, and the hit test. `caminho` builds its path from the stroke's points, with `ponta`
// supplying arrow heads and `caixa` the boxes of rectangles and ellipses. `toca` tells whether a
// point lies within a given radius of what is painted. It is asked many times of the same stroke
// and remembers some of its work, so the last tests check that this memory neither goes stale nor
// affects equality. The y axis grows upwards.
constexpr auto caneta = Ferramenta::caneta;
constexpr auto marcaTexto = Ferramenta::marcaTexto;
constexpr auto seta = Ferramenta::seta;
constexpr auto retangulo = Ferramenta::retangulo;
constexpr auto elipse = Ferramenta::elipse;
constexpr auto vermelho = CorClaranto::vermelho;

// One degree in radians, so that angles below can be written in degrees.
constexpr double grau = 0.017453292519943295;

// For points that come out of sines and cosines, where exact equality would fail on rounding.
void expectPerto(Ponto a, Ponto b) {
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
}

// The three lists run parallel to the order of the enum, so a tool that is added or moved needs
// its entry in the same place in each. Text and eraser have width 0 because neither is drawn as a
// line.
TEST(Ferramenta, LettersWidthsAndOpacitiesFollowTheToolbarOrder) {
    const std::string letras = "pmarote";
    const double larguras[] = {4, 18, 4, 4, 4, 0, 0};
    const double opacidades[] = {1, 0.4, 1, 1, 1, 1, 1};
    const auto casos = allCases<Ferramenta>();
    for (std::size_t i = 0; i < casos.size(); ++i) {
        // Names the tool in a failure message, which would otherwise show only the two values.
        SCOPED_TRACE(rawValue(casos[i]));
        EXPECT_EQ(tecla(casos[i]), letras[i]);
        EXPECT_EQ(largura(casos[i]), larguras[i]);
        EXPECT_EQ(opacidade(casos[i]), opacidades[i]);
        EXPECT_EQ(daTecla(static_cast<char32_t>(letras[i])), casos[i]);
    }
}

// The lookup takes either one code point or a piece of text. Text must hold exactly one character:
// "pe" is refused although both of its letters are tools, and so is the empty string.
TEST(Ferramenta, KeyLookupFoldsCaseAndRefusesOtherCharacters) {
    EXPECT_EQ(daTecla(U'P'), caneta);
    EXPECT_EQ(daTecla(U'E'), Ferramenta::borracha);
    EXPECT_EQ(daTecla("E"), Ferramenta::borracha);
    EXPECT_EQ(daTecla("o"), elipse);
    EXPECT_EQ(daTecla(U'x'), std::nullopt);
    EXPECT_EQ(daTecla(U'1'), std::nullopt);
    EXPECT_EQ(daTecla(U'é'), std::nullopt);
    EXPECT_EQ(daTecla(""), std::nullopt);
    EXPECT_EQ(daTecla("pe"), std::nullopt);
    EXPECT_EQ(daTecla("é"), std::nullopt);
    // The Kelvin sign lower-cases to k, which is no tool.
    EXPECT_EQ(daTecla(U'\u212A'), std::nullopt);
}

// A shaft shorter than 2 gets no head. At exactly 2 it does, with sides of 0.6 * 2 = 1.2.
TEST(Ponta, NeedsTwoPointsOfShaft) {
    EXPECT_EQ(Traco::ponta({0, 0}, {1.9, 0}), std::nullopt);
    const auto cabeca = Traco::ponta({0, 0}, {2, 0});
    // Ends the test when there is no head, since reading an empty optional would be undefined.
    ASSERT_TRUE(cabeca);
    EXPECT_NEAR(std::hypot(cabeca->first.x - 2, cabeca->first.y), 1.2, 1e-12);
}

// The side is the smaller of 0.6 times the shaft and 18. The two meet at a length of 30: 29 gives
// 17.4, 30 gives 18, and 100 stays at 18. Lengths are measured from the tip, the second argument,
// with the shaft starting away from the origin so that a missing offset shows up.
TEST(Ponta, IsSixtyPercentOfTheShaftUpToEighteenPoints) {
    for (const auto& [comprimento, lado] : {std::pair{100.0, 18.0}, {20.0, 12.0}, {30.0, 18.0}, {29.0, 17.4}}) {
        SCOPED_TRACE(comprimento);
        const auto cabeca = Traco::ponta({5, 5}, {5, 5 + comprimento});
        ASSERT_TRUE(cabeca);
        EXPECT_NEAR(std::hypot(cabeca->first.x - 5, cabeca->first.y - 5 - comprimento), lado, 1e-9);
        EXPECT_NEAR(std::hypot(cabeca->second.x - 5, cabeca->second.y - 5 - comprimento), lado, 1e-9);
    }
}

// With sides of 18, the ends of the head lie 18 * cos 28° = 15.9 behind the tip and 18 * sin 28° =
// 8.5 to either side, near (84.1, -8.5) and (84.1, 8.5).
TEST(Ponta, OpensTwentyEightDegreesEachSideBackFromTheTip) {
    const auto cabeca = Traco::ponta({0, 0}, {100, 0});
    ASSERT_TRUE(cabeca);
    // The first point turns with the positive angle, so it lies below a rightward shaft.
    expectPerto(cabeca->first, {100 - 18 * std::cos(28 * grau), -18 * std::sin(28 * grau)});
    expectPerto(cabeca->second, {100 - 18 * std::cos(28 * grau), 18 * std::sin(28 * grau)});
}

// The origin is the smaller coordinate on each axis and the size is the absolute difference, so
// width and height do not go negative when the drag runs left or down.
TEST(Caixa, SpansTheDragWhicheverWayItWent) {
    EXPECT_EQ(Traco::caixa({10, 10}, {4, 30}, false), (Retangulo{4, 10, 6, 20}));
    EXPECT_EQ(Traco::caixa({4, 30}, {10, 10}, false), (Retangulo{4, 10, 6, 20}));
    EXPECT_EQ(Traco::caixa({3, 3}, {3, 3}, true), (Retangulo{3, 3, 0, 0}));
}

// The side is the longer of the two distances, and the starting corner stays fixed. From (10, 10)
// to (4, 30) the distances are 6 and 20, so the side is 20 and the box grows left to x = 10 - 20 =
// -10.
TEST(Caixa, SquareGrowsFromTheStartInTheDragDirection) {
    EXPECT_EQ(Traco::caixa({10, 10}, {4, 30}, true), (Retangulo{-10, 10, 20, 20}));
    EXPECT_EQ(Traco::caixa({0, 0}, {-5, -3}, true), (Retangulo{-5, -5, 5, 5}));
    EXPECT_EQ(Traco::caixa({0, 0}, {2, -7}, true), (Retangulo{0, -7, 7, 7}));
    // A purely horizontal drag still gives a square, grown upwards.
    EXPECT_EQ(Traco::caixa({0, 0}, {-8, 0}, true), (Retangulo{-8, 0, 8, 8}));
}

// Wraps a list of elements so that a whole path can be compared at once, order included.
Caminho caminho(std::vector<Caminho::Elemento> elementos) { return Caminho{std::move(elementos)}; }

// A freehand pen keeps its points in order. With the straight flag the middle points stay in the
// stroke but are left out of the path.
TEST(Caminho, PenDrawsThePolylineOrOnlyFirstToLastWhenStraight) {
    const std::vector<Ponto> pontos{{0, 0}, {5, 7}, {9, 2}};
    using M = Caminho::MoverPara;
    using L = Caminho::LinhaPara;
    EXPECT_EQ(Traco(caneta, vermelho, pontos).caminho(), caminho({M{{0, 0}}, L{{5, 7}}, L{{9, 2}}}));
    EXPECT_EQ(Traco(marcaTexto, vermelho, pontos, true).caminho(), caminho({M{{0, 0}}, L{{9, 2}}}));
    // One point is a zero-length segment, painted as a dot by the round cap.
    EXPECT_EQ(Traco(caneta, vermelho, {{3, 4}}).caminho(), caminho({M{{3, 4}}, L{{3, 4}}}));
}

// Middle points do not bend an arrow, whose shaft runs from the first point to the last. The first
// stroke is 1.9 long, under the minimum for a head, so only its shaft remains.
TEST(Caminho, ArrowIsShaftFromFirstToLastPlusOpenHead) {
    using M = Caminho::MoverPara;
    using L = Caminho::LinhaPara;
    const Traco curta(seta, vermelho, {{0, 0}, {1, 1}, {1.9, 0}});
    EXPECT_EQ(curta.caminho(), caminho({M{{0, 0}}, L{{1.9, 0}}}));

    const Traco longa(seta, vermelho, {{0, 0}, {50, 80}, {100, 0}});
    const auto cabeca = Traco::ponta({0, 0}, {100, 0});
    ASSERT_TRUE(cabeca);
    // The head is a separate line that starts at one end, passes through the tip and stops at the
    // other. It is not closed, so the arrow has no base line.
    EXPECT_EQ(longa.caminho(),
              caminho({M{{0, 0}}, L{{100, 0}}, M{cabeca->first}, L{{100, 0}}, L{cabeca->second}}));
}

// The middle point (0, 0) lies outside the expected box, so a box taken around all points would be
// larger and fail. With the flag set, the sides 6 and 20 become a square of 20.
TEST(Caminho, RectangleAndEllipseUseTheBoxOfFirstAndLastPoint) {
    const std::vector<Ponto> pontos{{10, 10}, {0, 0}, {4, 30}};
    EXPECT_EQ(Traco(retangulo, vermelho, pontos).caminho(), caminho({Caminho::Caixa{{4, 10, 6, 20}}}));
    EXPECT_EQ(Traco(retangulo, vermelho, pontos, true).caminho(), caminho({Caminho::Caixa{{-10, 10, 20, 20}}}));
    EXPECT_EQ(Traco(elipse, vermelho, pontos, true).caminho(), caminho({Caminho::Elipse{{-10, 10, 20, 20}}}));
}

// An empty path is a valid answer here. A stroke without points has no first or last one to read,
// so it must be handled before the shape is built.
TEST(Caminho, TextEraserAndEmptyStrokesHaveNoPath) {
    EXPECT_TRUE(Traco::escrito("oi", vermelho, {1, 2, 3, 4}).caminho().vazio());
    EXPECT_TRUE(Traco(Ferramenta::borracha, vermelho, {{1, 1}, {5, 5}}).caminho().vazio());
    EXPECT_TRUE(Traco(caneta, vermelho, {}).caminho().vazio());
}

// Spaces and the line break are kept, not trimmed. The single point is the origin of the box; the
// full size stays in `caixaTexto`.
TEST(Escrito, KeepsTheTextAsTypedAtTheBoxOrigin) {
    const Traco t = Traco::escrito(" olá \n", CorClaranto::azul, {7, 8, 40, 12});
    EXPECT_EQ(t.ferramenta, Ferramenta::texto);
    EXPECT_EQ(t.cor, CorClaranto::azul);
    EXPECT_EQ(t.pontos, (std::vector<Ponto>{{7, 8}}));
    EXPECT_FALSE(t.reto);
    EXPECT_EQ(t.texto, " olá \n");
    EXPECT_EQ(t.caixaTexto, (Retangulo{7, 8, 40, 12}));
}

// --- Hit test -------------------------------------------------------------------------

struct Toque {
    std::string nome;
    Traco traco;
    Ponto ponto;
    bool toca;
};

// Prints the case by name, since the stroke inside it has no short readable form.
void PrintTo(const Toque& t, std::ostream* os) { *os << t.nome; }

class TocaComRaio12 : public testing::TestWithParam<Toque> {};

// The reach is the radius plus half the width of the stroke, because the distance is measured to
// the painted edge and not to the centre line. A pen reaches 12 + 4 / 2 = 14 and a highlighter 12
// + 18 / 2 = 21. Text has no outline: its box grows by 12 on each side, keeping square corners.
TEST_P(TocaComRaio12, AnswersAsTheStrokedOutline) {
    const Toque& t = GetParam();
    EXPECT_EQ(t.traco.toca(t.ponto, 12), t.toca);
}

// The strokes are shared by many cases and are constant, so no case can change the points another
// one relies on.
const Traco linha(caneta, vermelho, {{0, 0}, {50, 0}, {100, 0}});
const Traco marca(marcaTexto, vermelho, {{0, 0}, {100, 0}});
const Traco ponto(caneta, vermelho, {{0, 0}});
const Traco zigue(caneta, vermelho, {{0, 0}, {100, 100}, {200, 0}});
const Traco linhaReta(caneta, vermelho, {{0, 0}, {50, 80}, {100, 0}}, true);
const Traco flecha(seta, vermelho, {{0, 0}, {100, 0}});
const Traco caixaGrande(retangulo, vermelho, {{0, 0}, {200, 100}});
const Traco caixaPonto(retangulo, vermelho, {{5, 5}});
// The drag goes 100 left and 10 up, so the square takes the longer side, spans x from -100 to 0,
// and has its top at y = 100 instead of 10.
const Traco quadrado(retangulo, vermelho, {{0, 0}, {-100, 10}}, true);
const Traco oval(elipse, vermelho, {{0, 0}, {200, 100}});
// This box has no width, so the ellipse collapses to the vertical segment from (0, 0) to (0, 100),
// and a formula that divides by the half-width would break down.
const Traco ovalAchatado(elipse, vermelho, {{0, 0}, {0, 100}});
// The square box of side 100 makes this a circle around (50, 50) with radius 50, so its outer
// limit is 64 from the centre. The diagonal cases probe just within and just beyond that.
const Traco circulo(elipse, vermelho, {{0, 0}, {100, 10}}, true);
const Traco escrito = Traco::escrito("oi", vermelho, {100, 100, 50, 20});
const Traco borracha(Ferramenta::borracha, vermelho, {{0, 0}});

// The lower outer point of the head of `flecha`: a point straight below it is nearer the
// head than the shaft, so only the head can be what touches it.
const Ponto pontaBaixa{100 - 18 * std::cos(28 * grau), -18 * std::sin(28 * grau)};

// Cases come in pairs on either side of the limit. The corner cases show that reach is round:
// (-9.9, -9.9) is under 14 away on each axis, but its distance is 9.9 * √2 = 14.0007, so it
// misses, while 9.89 gives 13.99 and hits. Interiors are not part of the outline, so the centre of
// a rectangle or an ellipse misses; only text answers inside its box.
INSTANTIATE_TEST_SUITE_P(
    Traco, TocaComRaio12,
    testing::Values(
        Toque{"PenLineAt14", linha, {50, 14}, true},
        Toque{"PenLineBeyond14", linha, {50, 14.01}, false},
        Toque{"PenLineBelowAt14", linha, {25, -14}, true},
        Toque{"PenRoundCapAt14", linha, {114, 0}, true},
        Toque{"PenRoundCapBeyond14", linha, {114.01, 0}, false},
        Toque{"PenCapCornerBeyond14", linha, {109.9, 9.9}, false},
        Toque{"HighlighterAt21", marca, {50, 21}, true},
        Toque{"HighlighterBeyond21", marca, {50, 21.01}, false},
        Toque{"HighlighterRoundEndAt21", marca, {-21, 0}, true},
        Toque{"OnePointPenIsADotOfRadius14", ponto, {0, 14}, true},
        Toque{"OnePointPenBeyond14", ponto, {14.01, 0}, false},
        Toque{"PolylineSecondSegment", zigue, {150 + 9.8, 50 + 9.8}, true},
        Toque{"PolylineInsideTheBendButFar", zigue, {100, 50}, false},
        Toque{"StraightPenIgnoresMiddlePoints", linhaReta, {50, 80}, false},
        Toque{"StraightPenAlongFirstToLast", linhaReta, {50, 14}, true},
        Toque{"ArrowShaftAt14", flecha, {30, 14}, true},
        Toque{"ArrowHeadEndAt14", flecha, {pontaBaixa.x, pontaBaixa.y - 13.999}, true},
        Toque{"ArrowHeadEndBeyond14", flecha, {pontaBaixa.x, pontaBaixa.y - 14.01}, false},
        Toque{"RectangleEdgeInsideAt14", caixaGrande, {100, 14}, true},
        Toque{"RectangleEdgeInsideBeyond14", caixaGrande, {100, 14.01}, false},
        Toque{"RectangleEdgeOutsideAt14", caixaGrande, {214, 50}, true},
        Toque{"RectangleEdgeOutsideBeyond14", caixaGrande, {214.01, 50}, false},
        Toque{"RectangleCentreIsNotOutline", caixaGrande, {100, 50}, false},
        Toque{"RectangleRoundCornerBeyond14", caixaGrande, {-9.9, -9.9}, false},
        Toque{"RectangleRoundCornerWithin14", caixaGrande, {-9.89, -9.89}, true},
        Toque{"OnePointRectangleIsADot", caixaPonto, {5, 19}, true},
        Toque{"OnePointRectangleBeyond14", caixaPonto, {5, 19.01}, false},
        Toque{"SquareUsesTheGrownSide", quadrado, {-50, 100 + 14}, true},
        Toque{"SquareBeyondItsTop", quadrado, {-50, 100 + 14.01}, false},
        Toque{"EllipseTopOutsideAt14", oval, {100, 114}, true},
        Toque{"EllipseTopOutsideBeyond14", oval, {100, 114.01}, false},
        Toque{"EllipseTopInsideAt14", oval, {100, 86}, true},
        Toque{"EllipseTopInsideBeyond14", oval, {100, 85.99}, false},
        Toque{"EllipseSideOutsideAt14", oval, {-14, 50}, true},
        Toque{"EllipseSideOutsideBeyond14", oval, {-14.01, 50}, false},
        Toque{"EllipseCentreIsNotOutline", oval, {100, 50}, false},
        Toque{"EllipseBoxCornerIsNotOutline", oval, {0, 0}, false},
        Toque{"FlatEllipseIsItsSegment", ovalAchatado, {14, 50}, true},
        Toque{"FlatEllipseBeyond14", ovalAchatado, {14.01, 50}, false},
        Toque{"CircleDiagonalAt14", circulo, {50 + 63.999 * std::cos(1.0), 50 + 63.999 * std::sin(1.0)}, true},
        Toque{"CircleDiagonalBeyond14", circulo, {50 + 64.01 * std::cos(1.0), 50 + 64.01 * std::sin(1.0)},
              false},
        Toque{"TextBoxGrownBy12", escrito, {95, 95}, true},
        Toque{"TextBoxLeftEdgeAt12", escrito, {88, 110}, true},
        Toque{"TextBoxLeftBeyond12", escrito, {87.99, 110}, false},
        Toque{"TextBoxTopRightCornerGrown", escrito, {162, 132}, true},
        Toque{"TextBoxInside", escrito, {125, 110}, true},
        Toque{"EraserIsNeverTouched", borracha, {0, 0}, false}),
    [](const testing::TestParamInfo<Toque>& info) { return info.param.nome; });

// Points along the normal of an off-axis point of the ellipse, where neither the box nor
// the axes give the answer away.
TEST(Toca, EllipseAnswersAlongTheNormalToAHundredthOfAPoint) {
    // The box puts the centre at (100, 50), with half-axes of 100 and 50.
    const Traco t(elipse, vermelho, {{0, 0}, {200, 100}});
    const double a = 100;
    const double b = 50;
    // The angles cover all four quadrants, so a sign mistake in one of them cannot hide behind the
    // symmetry of the ellipse.
    for (const double angulo : {0.3, 0.7, 1.2, 2.0, 2.9, 4.0, 5.5}) {
        SCOPED_TRACE(angulo);
        const Ponto sobre{100 + a * std::cos(angulo), 50 + b * std::sin(angulo)};
        // The normal is the gradient of x²/a² + y²/b², which at this point is proportional to (cos
        // / a, sin / b). It does not point along the radius except on the axes. Dividing by its
        // length `n` makes distances along it real ones.
        const double nx = std::cos(angulo) / a;
        const double ny = std::sin(angulo) / b;
        const double n = std::hypot(nx, ny);
        // A positive distance goes outwards and a negative one goes into the ellipse.
        const auto aDistancia = [&](double d) { return Ponto{sobre.x + d * nx / n, sobre.y + d * ny / n}; };
        // The limit is 14, so 13.995 must hit and 14.005 must miss. The hit test may therefore be
        // off by at most 0.005 here.
        EXPECT_TRUE(t.toca(aDistancia(13.995), 12));
        EXPECT_FALSE(t.toca(aDistancia(14.005), 12));
        // The curve bends no tighter than 25 points, so inside the nearest point is still the foot.
        EXPECT_TRUE(t.toca(aDistancia(-13.995), 12));
        EXPECT_FALSE(t.toca(aDistancia(-14.005), 12));
    }
}

// `pontos` is a public list that can change between two calls without the stroke being told, so
// anything remembered from an earlier answer has to be checked against the current points.
TEST(Toca, FollowsPointsAddedAfterAnEarlierAnswer) {
    Traco t(caneta, vermelho, {{0, 0}, {10, 0}});
    EXPECT_FALSE(t.toca({500, 500}, 12));
    // The new point is 10 away from the one asked about, which is within the reach of 14.
    t.pontos.push_back({500, 490});
    EXPECT_TRUE(t.toca({500, 500}, 12));
    // Replaces the whole list with a shorter one. The old far end must be forgotten and the new
    // one found.
    t.pontos = {{0, 0}, {-300, 0}};
    EXPECT_FALSE(t.toca({500, 500}, 12));
    EXPECT_TRUE(t.toca({-300, 10}, 12));
    // A copy taken after measuring must answer correctly by itself, and asking it must work on a
    // constant stroke.
    const Traco copia = t;
    EXPECT_TRUE(copia.toca({-300, 10}, 12));
}

// What the hit test remembers is not part of the drawing, so two strokes with the same content are
// equal even if only one has been measured.
TEST(Traco, EqualityIgnoresWhatTheHitTestRemembered) {
    Traco medido(caneta, vermelho, {{0, 0}, {10, 5}, {20, 0}});
    const Traco novo = medido;
    // The answer is ignored; the call is there to leave something remembered in one of the two
    // strokes.
    medido.toca({10, 5}, 12);
    EXPECT_EQ(medido, novo);
    // The straight flag changes what is drawn, so unlike the remembered data it does count in the
    // comparison.
    medido.reto = true;
    EXPECT_NE(medido, novo);
}

}  // namespace
}  // namespace tarvelo
