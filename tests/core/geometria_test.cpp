// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "core/geometria.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tarvelo {
namespace {

// One search case: the frames in the order they are searched, the point, and the expected index
// into that list, or no value when there is no screen to choose.
struct Busca {
    std::string nome;
    std::vector<Retangulo> telas;
    Ponto ponto;
    std::optional<std::size_t> esperado;
};

// Makes GoogleTest print the case name in failures instead of the raw bytes of the struct.
void PrintTo(const Busca& b, std::ostream* os) { *os << b.nome; }

class TelaContendo : public testing::TestWithParam<Busca> {};

// A frame holding the point wins, the first listed if several do. Otherwise the nearest by
// straight-line distance is taken, the earlier one on a tie, so just an empty list gives no
// answer.
TEST_P(TelaContendo, FindsTheScreen) {
    const Busca& b = GetParam();
    EXPECT_EQ(Geometria::tela(b.ponto, b.telas), b.esperado);
}

// Side by side, the right one taller.
const std::vector<Retangulo> lado{{0, 0, 400, 300}, {400, 0, 500, 600}};
// A screen to the left of the primary one, at negative x, and one below it.
const std::vector<Retangulo> negativas{{-1920, 0, 1920, 1080}, {0, 0, 2560, 1440}, {0, -1080, 1920, 1080}};
// Four screens meeting at (100, 100).
const std::vector<Retangulo> quatro{{0, 0, 100, 100}, {100, 0, 100, 100}, {0, 100, 100, 100}, {100, 100, 100, 100}};

// Frames include their left and lower edges but not the right and upper ones, so a shared edge has
// one owner: x 400 belongs to the second screen of `lado`. Its far edge, x 900, lies in no frame
// and is found by the fallback at distance 0. The point (300, 350) is 50 above the first screen
// and 100 left of the second, so it goes to the first.
INSTANTIATE_TEST_SUITE_P(
    Geometria, TelaContendo,
    testing::Values(
        Busca{"EmptyListGivesNone", {}, {0, 0}, std::nullopt},
        Busca{"LeftEdgeBelongsToTheScreenStartingThere", lado, {400, 200}, 1},
        Busca{"JustLeftOfTheSharedEdge", lado, {399, 200}, 0},
        Busca{"LowerLeftCornerIsInside", lado, {0, 0}, 0},
        Busca{"TopEdgeBelongsToTheScreenAbove", {{0, 0, 400, 300}, {0, 300, 400, 300}}, {100, 300}, 1},
        Busca{"SharedCornerOfFourScreensGoesToTheOneStartingThere", quatro, {100, 100}, 3},
        Busca{"RightEdgeOfTheLastScreenFallsBackToIt", lado, {900, 100}, 1},
        Busca{"AboveTheShorterScreenGoesToTheNearest", lado, {300, 350}, 0},
        Busca{"OverlappingFramesTakeTheFirstListed", {{50, 50, 100, 100}, {0, 0, 100, 100}}, {60, 60}, 0},
        Busca{"TieGoesToTheEarlierFrame", {{0, 0, 100, 100}, {200, 0, 100, 100}}, {150, 50}, 0},
        Busca{"TieGoesToTheEarlierFrameInListOrder", {{200, 0, 100, 100}, {0, 0, 100, 100}}, {150, 50}, 0},
        Busca{"StrictlyNearerLaterFrameWins", {{0, 0, 100, 100}, {200, 0, 100, 100}}, {160, 50}, 1},
        // Frame 0 is 50 away diagonally (30, 40), frame 1 45 straight: the largest axis gap alone would
        // pick frame 0.
        Busca{"DistanceIsEuclideanNotLargestAxisGap", {{30, 40, 10, 10}, {45, -5, 10, 10}}, {0, 0}, 1},
        // Frame 0 is 55 away straight, frame 1 50 diagonally: the sum of axis gaps would pick frame 0.
        Busca{"DistanceIsEuclideanNotSumOfAxisGaps", {{-65, -5, 10, 10}, {30, 40, 10, 10}}, {0, 0}, 1},
        Busca{"OneFrameHoldingThePoint", {{10, 10, 5, 5}}, {12, 12}, 0},
        Busca{"OneFrameFarAwayIsStillTheAnswer", {{0, 0, 100, 100}}, {-1e6, 5e5}, 0},
        Busca{"NegativeScreenToTheLeft", negativas, {-1, 500}, 0},
        Busca{"PrimaryStartsAtZero", negativas, {0, 500}, 1},
        Busca{"FarLeftCornerOfNegativeScreen", negativas, {-1920, 0}, 0},
        Busca{"ScreenBelowThePrimary", negativas, {100, -1}, 2},
        Busca{"BelowTheNegativeScreenGoesToItsNearest", negativas, {-1000, -50}, 0}),
    [](const testing::TestParamInfo<Busca>& info) { return info.param.nome; });

// Subtracts the frame's origin, which also works for negative frames: -450 minus -500 is 50.
// Points outside are not clamped, so (10, 10) in a frame at (20, 30) gives (-10, -20).
TEST(Geometria, LocalIsRelativeToTheLowerLeftCorner) {
    EXPECT_EQ(Geometria::local({450, 300}, {400, 0, 500, 600}), (Ponto{50, 300}));
    EXPECT_EQ(Geometria::local({-450, 0}, {-500, -100, 500, 400}), (Ponto{50, 100}));
    EXPECT_EQ(Geometria::local({10, 10}, {20, 30, 100, 100}), (Ponto{-10, -20}));
}

// Ring and disc use the base radius, and the spotlight three times that: 66, 96 and 138. Changing
// one base value therefore changes all three styles.
TEST(Geometria, RadiusPerSizeIsSharedByRingAndDiscAndTripledForSpotlight) {
    const std::vector<std::pair<Tamanho, double>> base{
        {Tamanho::pequeno, 22}, {Tamanho::medio, 32}, {Tamanho::grande, 46}};
    for (const auto& [tamanho, r] : base) {
        SCOPED_TRACE(std::string(rawValue(tamanho)));
        EXPECT_EQ(Geometria::raio(Estilo::anel, tamanho), r);
        EXPECT_EQ(Geometria::raio(Estilo::disco, tamanho), r);
        EXPECT_EQ(Geometria::raio(Estilo::holofote, tamanho), 3 * r);
    }
    EXPECT_EQ(Geometria::raio(Estilo::holofote, Tamanho::grande), 138);
}

// The width depends on the size alone; unlike raio, it takes no style.
TEST(Geometria, RingWidthGrowsWithSize) {
    EXPECT_EQ(Geometria::traco(Tamanho::pequeno), 3);
    EXPECT_EQ(Geometria::traco(Tamanho::medio), 4);
    EXPECT_EQ(Geometria::traco(Tamanho::grande), 5);
}

}  // namespace
}  // namespace tarvelo
