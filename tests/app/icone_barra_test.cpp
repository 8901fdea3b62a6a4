// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/icone_barra.h"

#include <QImage>
#include <QPixmap>

#include <array>
#include <numeric>

#include <gtest/gtest.h>

namespace tarvelo {
namespace {

int alfaMaximo(const QIcon& icone, int lado) {
    const QImage imagem = icone.pixmap(lado, lado).toImage().convertToFormat(QImage::Format_ARGB32);
    int maximo = 0;
    for (int y = 0; y < imagem.height(); ++y) {
        for (int x = 0; x < imagem.width(); ++x) maximo = std::max(maximo, qAlpha(imagem.pixel(x, y)));
    }
    return maximo;
}

TEST(IconeBarra, OnIsTheFullMarkOffIsDimmedEachWithItsDescription) {
    const PacoteSemTraducao pacote;
    const IconeBarra::Imagem ligado = IconeBarra::imagem(true, pacote);
    const IconeBarra::Imagem desligado = IconeBarra::imagem(false, pacote);

    EXPECT_EQ(ligado.opacidade, 1.0);
    EXPECT_EQ(desligado.opacidade, 0.35);
    EXPECT_EQ(ligado.descricao, QStringLiteral("Tarvelo: ligado"));
    EXPECT_EQ(desligado.descricao, QStringLiteral("Tarvelo: desligado"));

    for (const int lado : {16, 22, 48}) {
        EXPECT_EQ(alfaMaximo(ligado.icone, lado), 255) << lado;
        EXPECT_NEAR(alfaMaximo(desligado.icone, lado), qRound(0.35 * 255), 2) << lado;
    }
}

TEST(IconeBarra, MarkIsSquareAndLeavesTheCornersClear) {
    const QImage imagem =
        IconeBarra::imagem(true, PacoteSemTraducao()).icone.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(imagem.size(), QSize(32, 32));
    EXPECT_EQ(qAlpha(imagem.pixel(31, 0)), 0);
    EXPECT_EQ(qAlpha(imagem.pixel(0, 31)), 0);
}

// Fully coloured pixels of the ring per quadrant of the icon: top-left, top-right,
// bottom-left, bottom-right.
std::array<int, 4> quadrantes(const QIcon& icone, const QColor& cor, int lado = 44) {
    const QImage imagem = icone.pixmap(lado, lado).toImage().convertToFormat(QImage::Format_ARGB32);
    std::array<int, 4> n{};
    for (int y = 0; y < imagem.height(); ++y) {
        for (int x = 0; x < imagem.width(); ++x) {
            if (imagem.pixel(x, y) == cor.rgba()) ++n[std::size_t((y < lado / 2 ? 0 : 2) + (x < lado / 2 ? 0 : 1))];
        }
    }
    return n;
}

struct Volta {
    const char* nome;
    double fracao;
    bool restante;
    std::array<bool, 4> cheios;
};

TEST(IconeBarra, TheTimersRingSweepsClockwiseFromTheTop) {
    const QColor verde(0, 255, 0);
    const std::array<Volta, 6> casos{{
        {"nothing yet", 0, false, {false, false, false, false}},
        {"a count-up's first quarter", 0.25, false, {false, true, false, false}},
        {"a count-down's last quarter", 0.25, true, {true, false, false, false}},
        {"three quarters counted up", 0.75, false, {false, true, true, true}},
        {"three quarters left", 0.75, true, {true, false, true, true}},
        {"a full turn", 1, true, {true, true, true, true}},
    }};
    for (const Volta& v : casos) {
        const IconeBarra::Imagem imagem =
            IconeBarra::imagem(false, PacoteSemTraducao(), IconeBarra::Anel{v.fracao, v.restante, verde});
        const std::array<int, 4> n = quadrantes(imagem.icone, verde);
        for (std::size_t q = 0; q < 4; ++q) {
            // A quarter arc ends exactly on an axis: at most the antialiased cap spills over.
            if (v.cheios[q])
                EXPECT_GE(n[q], 40) << v.nome << ", quadrant " << q;
            else
                EXPECT_EQ(n[q], 0) << v.nome << ", quadrant " << q;
        }
        EXPECT_EQ(imagem.descricao, QStringLiteral("Tarvelo: desligado"));
    }
}

TEST(IconeBarra, TheRingLeavesTheMarkInsideItAndTheDimmingToTheMarkAlone) {
    const QColor verde(0, 255, 0);
    for (const bool ligado : {false, true}) {
        const IconeBarra::Imagem imagem =
            IconeBarra::imagem(ligado, PacoteSemTraducao(), IconeBarra::Anel{1, false, verde});
        const QImage pixels = imagem.icone.pixmap(44, 44).toImage().convertToFormat(QImage::Format_ARGB32);
        // The ring at full strength even when the mark is dimmed.
        const std::array<int, 4> anel = quadrantes(imagem.icone, verde);
        EXPECT_GE(std::accumulate(anel.begin(), anel.end(), 0), 200);
        // The mark inside: its brightest pixel near the centre shows the highlight's state.
        int maximo = 0;
        for (int y = 14; y < 30; ++y) {
            for (int x = 14; x < 30; ++x) maximo = std::max(maximo, qAlpha(pixels.pixel(x, y)));
        }
        EXPECT_NEAR(maximo, ligado ? 255 : qRound(0.35 * 255), 2) << ligado;
    }
}

TEST(IconeBarra, DescriptionIsLocalized) {
    const PacoteTabela ingles({{"Tarvelo: ligado", "Tarvelo: on"}, {"Tarvelo: desligado", "Tarvelo: off"}});
    EXPECT_EQ(IconeBarra::imagem(true, ingles).descricao, QStringLiteral("Tarvelo: on"));
    EXPECT_EQ(IconeBarra::imagem(false, ingles).descricao, QStringLiteral("Tarvelo: off"));
}

}  // namespace
}  // namespace tarvelo
