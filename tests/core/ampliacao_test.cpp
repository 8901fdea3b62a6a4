// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ampliacao.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tarvelo {
namespace {

using namespace Ampliacao;

// n counts wheel notches or key presses: positive goes up, negative goes down, and zero only
// brings atual into the range.
struct CasoPasso {
    const char* nome;
    double atual;
    int n;
    double esperado;
};

class PassosDaAmpliacao : public testing::TestWithParam<CasoPasso> {};

TEST_P(PassosDaAmpliacao, GoesToTheNextStepAndStopsAtTheEnds) {
    EXPECT_DOUBLE_EQ(passar(GetParam().atual, GetParam().n), GetParam().esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, PassosDaAmpliacao,
    testing::Values(CasoPasso{"UpFromTwo", 2, 1, 2.5}, CasoPasso{"DownFromTwo", 2, -1, 1.5},
                    CasoPasso{"TwoNotchesAtOnce", 2, 2, 3}, CasoPasso{"UpFromTheTop", 8, 1, 8},
                    CasoPasso{"DownFromTheBottom", 1.25, -1, 1.25}, CasoPasso{"ManyUpStopAtTheTop", 5, 10, 8},
                    CasoPasso{"ManyDownStopAtTheBottom", 3, -10, 1.25},
                    CasoPasso{"BetweenStepsUpTakesTheNextAbove", 3.5, 1, 4},
                    CasoPasso{"BetweenStepsDownTakesTheNextBelow", 3.5, -1, 3},
                    CasoPasso{"MidEaseJustBelowAStepStillGoesPastIt", 2.5 - 1e-12, 1, 3},
                    CasoPasso{"NoStepsClampsIntoTheRange", 20, 0, 8}),
    [](const testing::TestParamInfo<CasoPasso>& info) { return info.param.nome; });

// Both ends, 1.25 and 8, are valid. Outside them the value is dropped, not clamped: 8.01 gives 2,
// while passar brings 20 down to 8.
TEST(FatorValido, OutsideTheRangeOrNotANumberIsTheInitialFactor) {
    EXPECT_EQ(fatorValido(3.5), 3.5);
    EXPECT_EQ(fatorValido(1.25), 1.25);
    EXPECT_EQ(fatorValido(8), 8);
    EXPECT_EQ(fatorValido(1.2), 2);
    EXPECT_EQ(fatorValido(8.01), 2);
    EXPECT_EQ(fatorValido(std::numeric_limits<double>::quiet_NaN()), 2);
    EXPECT_EQ(fatorValido(std::numeric_limits<double>::infinity()), 2);
}

TEST(Transicao, EasesOutFromOneFactorToTheNextAndEndsExactly) {
    // From 2 to 4, starting at second 100 and lasting 0.15 s. Before the start it gives the first
    // factor, and from 100.15 on exactly the last.
    const Transicao t{2, 4, Instante{100}};
    EXPECT_EQ(t.fator(Instante{99}), 2);
    EXPECT_EQ(t.fator(Instante{100}), 2);
    EXPECT_EQ(t.fator(Instante{100.15}), 4);
    EXPECT_EQ(t.fator(Instante{101}), 4);
    EXPECT_FALSE(t.terminou(Instante{100.1}));
    EXPECT_TRUE(t.terminou(Instante{100.15}));
    // Ease-out: past the geometric middle (2.83) well before half the time.
    const double meio = t.fator(Instante{100.075});
    // The square root of 8 is the geometric mean of 2 and 4, where an even zoom would be at half
    // time. Being above it shows that the start is the faster part.
    EXPECT_GT(meio, std::sqrt(8.0));
    EXPECT_LT(meio, 4);
    double anterior = 2;
    // Fifteen steps of 10 ms cover the whole 0.15 s, and the factor has to grow at each one, the
    // last included.
    for (int i = 1; i <= 15; ++i) {
        const double f = t.fator(Instante{100 + i * 0.01});
        EXPECT_GT(f, anterior) << "at step " << i;
        anterior = f;
    }
}

TEST(Transicao, ZoomingOutEasesDownWithoutGoingPastTheTarget) {
    const Transicao t{8, 6, Instante{0}};
    // Runs to 0.2 s, beyond the end, so holding at the target is checked too.
    for (int i = 0; i <= 20; ++i) {
        const double f = t.fator(Instante{i * 0.01});
        EXPECT_LE(f, 8);
        EXPECT_GE(f, 6);
    }
}

struct CasoRegiao {
    const char* nome;
    Ponto ponteiro;
    double fator;
    Retangulo esperada;
};

class RegiaoDaAmpliacao : public testing::TestWithParam<CasoRegiao> {};

// A screen away from the origin, so a mapping that forgets the screen's corner shows.
constexpr Retangulo tela{1280, 100, 1000, 800};

TEST_P(RegiaoDaAmpliacao, ShowsThePartAroundThePointer) {
    const Retangulo r = regiao(GetParam().ponteiro, GetParam().fator, tela);
    const Retangulo& e = GetParam().esperada;
    EXPECT_DOUBLE_EQ(r.x, e.x);
    EXPECT_DOUBLE_EQ(r.y, e.y);
    EXPECT_DOUBLE_EQ(r.largura, e.largura);
    EXPECT_DOUBLE_EQ(r.altura, e.altura);
}

// The region is the screen's size divided by the factor, and it starts at the pointer's distance
// from the corner times (1 - 1/factor). For QuarterWayAtEight the pointer is 250 and 200 from the
// corner, giving offsets of 250 × 7/8 = 218.75 and 200 × 7/8 = 175. A pointer at (3000, -50) is
// first brought to (2280, 100).
INSTANTIATE_TEST_SUITE_P(
    Casos, RegiaoDaAmpliacao,
    testing::Values(CasoRegiao{"CentreAtTwo", {1780, 500}, 2, {1530, 300, 500, 400}},
                    CasoRegiao{"LowerLeftCornerShowsTheCorner", {1280, 100}, 2, {1280, 100, 500, 400}},
                    CasoRegiao{"UpperRightCornerReachesTheEdgeExactly", {2280, 900}, 4, {2030, 700, 250, 200}},
                    CasoRegiao{"OffTheScreenCountsAsItsEdge", {3000, -50}, 2, {1780, 100, 500, 400}},
                    CasoRegiao{"QuarterWayAtEight", {1530, 300}, 8, {1280 + 218.75, 100 + 175, 125, 100}},
                    CasoRegiao{"FactorOneIsTheWholeScreen", {1500, 700}, 1, {1280, 100, 1000, 800}},
                    CasoRegiao{"FactorBelowOneIsTheWholeScreen", {1500, 700}, 0.5, {1280, 100, 1000, 800}}),
    [](const testing::TestParamInfo<CasoRegiao>& info) { return info.param.nome; });

TEST(RegiaoDaAmpliacao, ThePointUnderThePointerStaysUnderItAndEveryRegionStaysOnTheScreen) {
    for (const double f : passos) {
        // Steps of 125 and 100 divide the 1000 by 800 screen evenly, so the grid takes in both
        // edges and the four corners.
        for (double x = tela.minX(); x <= tela.maxX(); x += 125) {
            for (double y = tela.minY(); y <= tela.maxY(); y += 100) {
                const Retangulo r = regiao({x, y}, f, tela);
                const Ponto mostrado = naTela({x, y}, r, tela);
                // naTela undoes regiao at the pointer; the tolerance only absorbs rounding.
                EXPECT_NEAR(mostrado.x, x, 1e-9) << f << " at " << x << "," << y;
                EXPECT_NEAR(mostrado.y, y, 1e-9) << f << " at " << x << "," << y;
                EXPECT_GE(r.minX(), tela.minX() - 1e-9);
                EXPECT_LE(r.maxX(), tela.maxX() + 1e-9);
                EXPECT_GE(r.minY(), tela.minY() - 1e-9);
                EXPECT_LE(r.maxY(), tela.maxY() + 1e-9);
            }
        }
    }
}

TEST(RegiaoDaAmpliacao, APointAwayFromThePointerShowsFactorTimesFartherAway) {
    const Ponto ponteiro{1600, 400};
    // The region starts at 1280 + 320/2 = 1440 and 100 + 300/2 = 250. The point below is 180 and
    // 140 into it, which doubled and added to the screen's corner gives 1640 and 380.
    const Retangulo r = regiao(ponteiro, 2, tela);
    const Ponto p = naTela({1620, 390}, r, tela);
    EXPECT_DOUBLE_EQ(p.x, 1640);
    EXPECT_DOUBLE_EQ(p.y, 380);
}

}  // namespace
}  // namespace tarvelo
