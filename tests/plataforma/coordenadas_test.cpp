// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/coordenadas.h"

#include "impressao.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace tarvelo {
namespace {

struct CasoPonto {
    std::string nome;
    QRect primaria;
    QPointF qt;
    Ponto core;
};

void PrintTo(const CasoPonto& caso, std::ostream* os) { *os << caso.nome; }

class CoordenadasDePonto : public testing::TestWithParam<CasoPonto> {};

TEST_P(CoordenadasDePonto, ConvertsBothWaysAndRoundTrips) {
    const CasoPonto& caso = GetParam();
    EXPECT_EQ(coordenadas::paraCore(caso.qt, caso.primaria), caso.core);
    EXPECT_EQ(coordenadas::paraQt(caso.core, caso.primaria), caso.qt);
    EXPECT_EQ(coordenadas::paraQt(coordenadas::paraCore(caso.qt, caso.primaria), caso.primaria), caso.qt);
    EXPECT_EQ(coordenadas::paraCore(coordenadas::paraQt(caso.core, caso.primaria), caso.primaria), caso.core);
}

INSTANTIATE_TEST_SUITE_P(
    Telas, CoordenadasDePonto,
    testing::Values(
        CasoPonto{"primaryTopLeftIsItsHeightUp", {0, 0, 1280, 800}, {0, 0}, {0, 800}},
        CasoPonto{"primaryBottomEdgeIsZero", {0, 0, 1280, 800}, {0, 800}, {0, 0}},
        CasoPonto{"interiorPoint", {0, 0, 1280, 800}, {100, 100}, {100, 700}},
        CasoPonto{"fractionalPoint", {0, 0, 1280, 800}, {10.5, 20.25}, {10.5, 779.75}},
        CasoPonto{"screenLeftOfAnOffsetPrimaryIsNegativeX", {1024, 0, 1280, 800}, {10, 300}, {-1014, 500}},
        CasoPonto{"screenAboveALowerPrimaryIsAboveItsHeight", {1920, 400, 1280, 800}, {1925, 100}, {5, 1100}},
        CasoPonto{"screenBelowThePrimaryIsNegativeY", {0, 0, 1280, 800}, {50, 1000}, {50, -200}},
        CasoPonto{"negativeQtPosition", {0, 0, 1280, 800}, {-500, -20}, {-500, 820}},
        CasoPonto{"primaryAtNegativePosition", {-1280, -200, 1280, 800}, {0, 0}, {1280, 600}}),
    [](const testing::TestParamInfo<CasoPonto>& info) { return info.param.nome; });

struct CasoRetangulo {
    std::string nome;
    QRect primaria;
    QRectF qt;
    Retangulo core;
};

void PrintTo(const CasoRetangulo& caso, std::ostream* os) { *os << caso.nome; }

class CoordenadasDeRetangulo : public testing::TestWithParam<CasoRetangulo> {};

TEST_P(CoordenadasDeRetangulo, ConvertsBothWaysKeepingTheSize) {
    const CasoRetangulo& caso = GetParam();
    EXPECT_EQ(coordenadas::paraCore(caso.qt, caso.primaria), caso.core);
    EXPECT_EQ(coordenadas::paraQt(caso.core, caso.primaria), caso.qt);
}

INSTANTIATE_TEST_SUITE_P(
    Telas, CoordenadasDeRetangulo,
    testing::Values(
        CasoRetangulo{"primaryItselfSitsAtTheOrigin", {0, 0, 1280, 800}, {0, 0, 1280, 800}, {0, 0, 1280, 800}},
        CasoRetangulo{"shorterScreenOnTheRightAlignedAtTheTop", {0, 0, 1280, 800}, {1280, 0, 1024, 768},
                      {1280, 32, 1024, 768}},
        CasoRetangulo{"screenLeftOfAnOffsetPrimary", {1024, 100, 1280, 800}, {0, 0, 1024, 768},
                      {-1024, 132, 1024, 768}},
        CasoRetangulo{"offsetPrimaryItselfSitsAtTheOrigin", {-1280, -200, 1280, 800}, {-1280, -200, 1280, 800},
                      {0, 0, 1280, 800}},
        CasoRetangulo{"windowInsideThePrimary", {0, 0, 1280, 800}, {100, 50, 200, 100}, {100, 650, 200, 100}}),
    [](const testing::TestParamInfo<CasoRetangulo>& info) { return info.param.nome; });

TEST(CoordenadasLocais, WindowPointsFlipAroundTheWindowHeight) {
    EXPECT_EQ(coordenadas::localParaWidget({10, 20}, 100), QPointF(10, 80));
    EXPECT_EQ(coordenadas::widgetParaLocal({10, 80}, 100), (Ponto{10, 20}));
    EXPECT_EQ(coordenadas::widgetParaLocal(coordenadas::localParaWidget({3.5, 0}, 768), 768), (Ponto{3.5, 0}));
}

}  // namespace
}  // namespace tarvelo
