// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/gnome/balao_gnome.h"

#include <QByteArray>
#include <QImage>

#include <gtest/gtest.h>

#include <array>
#include <utility>

namespace tarvelo::gnome {
namespace {

// The extension reads the bytes as Cogl's RGBA_8888_PRE, rows `passo` apart: whatever the
// machine's byte order and Qt's layout of the painted picture.
TEST(BalaoGnome, ThePictureCrossesAsPremultipliedRgbaBytesWithItsSizeRowsPlaceAndOpacity) {
    QImage imagem(3, 2, QImage::Format_ARGB32_Premultiplied);
    imagem.fill(Qt::transparent);
    imagem.setPixel(0, 0, qRgba(200, 100, 50, 255));
    imagem.setPixel(2, 1, qPremultiply(qRgba(255, 0, 0, 128)));
    const QList<QVariant> a = BalaoGnome::argumentos(imagem, {-40, 700}, 0.25);
    ASSERT_EQ(a.size(), 7);
    const QByteArray bytes = a[0].toByteArray();
    EXPECT_EQ(a[1].toUInt(), 3u);
    EXPECT_EQ(a[2].toUInt(), 2u);
    const uint passo = a[3].toUInt();
    EXPECT_GE(passo, 12u);
    EXPECT_EQ(bytes.size(), qsizetype(passo * 2));
    const auto pixel = [&](uint x, uint y) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData()) + y * passo + 4 * x;
        return std::array<int, 4>{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(pixel(0, 0), (std::array<int, 4>{200, 100, 50, 255}));
    EXPECT_EQ(pixel(1, 0), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(pixel(2, 1), (std::array<int, 4>{128, 0, 0, 128})) << "premultiplied, as painted";
    EXPECT_EQ(a[4].toInt(), -40) << "a screen left of the primary";
    EXPECT_EQ(a[5].toInt(), 700);
    EXPECT_DOUBLE_EQ(a[6].toDouble(), 0.25);
    for (const auto& [dada, enviada] : {std::pair{1.5, 1.0}, {-0.1, 0.0}}) {
        EXPECT_DOUBLE_EQ(BalaoGnome::argumentos(imagem, {}, dada)[6].toDouble(), enviada);
    }
    // The D-Bus types the extension's interface declares: ay u u u i i d.
    EXPECT_EQ(a[0].metaType(), QMetaType::fromType<QByteArray>());
    EXPECT_EQ(a[1].metaType(), QMetaType::fromType<uint>());
    EXPECT_EQ(a[3].metaType(), QMetaType::fromType<uint>());
    EXPECT_EQ(a[4].metaType(), QMetaType::fromType<int>());
    EXPECT_EQ(a[6].metaType(), QMetaType::fromType<double>());
}

}  // namespace
}  // namespace tarvelo::gnome
