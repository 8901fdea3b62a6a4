// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/icone_barra.h"

#include <QImage>
#include <QPixmap>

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

TEST(IconeBarra, DescriptionIsLocalized) {
    const PacoteTabela ingles({{"Tarvelo: ligado", "Tarvelo: on"}, {"Tarvelo: desligado", "Tarvelo: off"}});
    EXPECT_EQ(IconeBarra::imagem(true, ingles).descricao, QStringLiteral("Tarvelo: on"));
    EXPECT_EQ(IconeBarra::imagem(false, ingles).descricao, QStringLiteral("Tarvelo: off"));
}

}  // namespace
}  // namespace tarvelo
