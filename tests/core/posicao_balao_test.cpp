// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "core/posicao_balao.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tarvelo {
namespace {

// Tests the geometry that ties the balloon to an area: `quadro` turns two fractions into a frame,
// `de` turns a frame back into fractions, and `dentro` only shifts an existing frame. The y axis
// grows upwards, so the bottom of a frame is its y. The shared area `tela` starts at y 25 and ends
// at 900, so a formula that forgets the origin gives wrong numbers.
const Retangulo tela{0, 25, 1440, 875};

// `fx` places the centre and `fy` the bottom edge. The default gives x = 0.5 * 1440 - 100 = 620
// and y = 25 + 0.1 * 875 = 112.5; at `fx` 1 the frame would reach 1540, so it is pulled back to
// 1440 - 200 = 1240.
TEST(PosicaoBalao, FramePlacesCentreAndBottomAndStaysInside) {
    struct Caso {
        const char* nome;
        PosicaoBalao posicao;
        Dimensao tamanho;
        Retangulo area;
        Retangulo esperado;
    };
    const Caso casos[] = {
        {"default position", {0.5, 0.1}, {200, 40}, tela, {620, 112.5, 200, 40}},
        {"right edge", {1, 0.1}, {200, 40}, tela, {1240, 112.5, 200, 40}},
        {"left edge", {0, 0.1}, {200, 40}, tela, {0, 112.5, 200, 40}},
        {"top edge", {0.5, 1}, {200, 40}, tela, {620, 860, 200, 40}},
        {"bottom edge", {0.5, 0}, {200, 40}, tela, {620, 25, 200, 40}},
        {"wider than the area lies flush left", {0.5, 0.1}, {2000, 40}, tela, {0, 112.5, 2000, 40}},
        {"taller than the area lies flush bottom", {0.5, 0.9}, {200, 1000}, tela, {620, 25, 200, 1000}},
        {"second screen to the left, below", {0.25, 0.5}, {100, 20}, {-1920, -200, 1920, 1080},
         {-1490, 340, 100, 20}},
    };
    for (const auto& c : casos) EXPECT_EQ(c.posicao.quadro(c.tamanho, c.area), c.esperado) << c.nome;
}

// The inverse of `quadro`: (620 + 100) / 1440 = 0.5 and (112.5 - 25) / 875 = 0.1. An area without
// size cannot be divided by, so each axis becomes 1 when the frame's reference point is at the
// origin and 0 when it lies before it.
TEST(PosicaoBalao, FractionsOfAFrameAreClampedToTheArea) {
    struct Caso {
        const char* nome;
        Retangulo quadro;
        Retangulo area;
        PosicaoBalao esperado;
    };
    const Caso casos[] = {
        {"default frame", {620, 112.5, 200, 40}, tela, {0.5, 0.1}},
        {"centre left of the area", {-300, 112.5, 200, 40}, tela, {0, 0.1}},
        {"centre right of the area", {1500, 112.5, 200, 40}, tela, {1, 0.1}},
        {"bottom above the top", {620, 950, 200, 40}, tela, {0.5, 1}},
        {"bottom below the area", {620, 0, 200, 40}, tela, {0.5, 0}},
        {"zero-sized area at the frame's centre", {-100, 0, 200, 40}, {0, 0, 0, 0}, {1, 1}},
        {"zero-sized area beside the frame", {-500, -100, 200, 40}, {0, 0, 0, 0}, {0, 0}},
    };
    for (const auto& c : casos) EXPECT_EQ(PosicaoBalao::de(c.quadro, c.area), c.esperado) << c.nome;
}

// The size is kept even when it does not fit; the left and bottom edges then win over the right
// and top ones.
TEST(PosicaoBalao, AFrameIsBroughtWhollyInsideAnAreaMovingAsLittleAsItTakes) {
    struct Caso {
        const char* nome;
        Retangulo quadro;
        Retangulo area;
        Retangulo esperado;
    };
    const Caso casos[] = {
        {"inside stays", {100, 100, 200, 40}, tela, {100, 100, 200, 40}},
        {"past the left edge", {-50, 100, 200, 40}, tela, {0, 100, 200, 40}},
        {"past the right edge", {1400, 100, 200, 40}, tela, {1240, 100, 200, 40}},
        {"below the bottom", {100, 0, 200, 40}, tela, {100, 25, 200, 40}},
        {"above the top, to the right", {1300, 880, 200, 40}, tela, {1240, 860, 200, 40}},
        {"off every edge of an area to the left", {500, 500, 200, 40}, {-1920, -200, 1920, 1080},
         {-200, 500, 200, 40}},
        {"wider than the area lies flush left", {300, 100, 2000, 40}, tela, {0, 100, 2000, 40}},
        {"taller than the area lies flush bottom", {100, 300, 200, 1000}, tela, {100, 25, 200, 1000}},
    };
    for (const auto& c : casos) EXPECT_EQ(PosicaoBalao::dentro(c.quadro, c.area), c.esperado) << c.nome;
}

// The round trip holds only while `quadro` does not clamp. With `fx` 0.9 the frame ends at 1296 +
// 100 = 1396, still within 1440.
TEST(PosicaoBalao, AFrameThatWasNotClampedGivesBackItsFractions) {
    for (const PosicaoBalao p : {PosicaoBalao{0.5, 0.1}, PosicaoBalao{0.25, 0.75}, PosicaoBalao{0.9, 0.3}}) {
        const PosicaoBalao volta = PosicaoBalao::de(p.quadro({200, 40}, tela), tela);
        EXPECT_DOUBLE_EQ(volta.fx, p.fx);
        EXPECT_DOUBLE_EQ(volta.fy, p.fy);
    }
}

}  // namespace
}  // namespace tarvelo
