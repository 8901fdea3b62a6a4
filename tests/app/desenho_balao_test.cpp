// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// The balloon painted from kept pictures (the capsule with its shadow, the labels) looks as
// it does painted from scratch, whatever was painted before it.
#include "app/teclas/desenho_balao.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace tarvelo {
namespace {

using Rotulos = std::vector<std::string>;

struct Caso {
    const char* nome;
    Rotulos rotulos;
    double escala;
    // Where the capsule starts, in points: fractions land between pixels.
    double x;
    bool comSombra;
    // The painter's own by default; a widget's painter has the widget's.
    Qt::LayoutDirection direcao = Qt::LayoutDirectionAuto;
};

QImage pintar(const Caso& caso, bool guardando) {
    const QSizeF t = DesenhoBalao::tamanhoBalao(caso.rotulos, 28);
    const QSize tamanho(int(caso.x + t.width()) + 40, int(t.height()) + 40);
    QImage imagem(tamanho * caso.escala, QImage::Format_ARGB32_Premultiplied);
    imagem.setDevicePixelRatio(caso.escala);
    imagem.fill(Qt::transparent);
    QPainter painter(&imagem);
    painter.setLayoutDirection(caso.direcao);
    const QRectF em(caso.x, 20, t.width(), t.height());
    if (guardando) {
        DesenhoBalao::desenhar(painter, caso.rotulos, 28, em, caso.comSombra);
    } else {
        DesenhoBalao::desenharSemGuardar(painter, caso.rotulos, 28, em, caso.comSombra);
    }
    return imagem;
}

// The largest difference of one channel between the two, and where.
int diferenca(const QImage& a, const QImage& b, QPoint& onde) {
    int maior = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* la = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* lb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int d = std::max({std::abs(qRed(la[x]) - qRed(lb[x])), std::abs(qGreen(la[x]) - qGreen(lb[x])),
                                    std::abs(qBlue(la[x]) - qBlue(lb[x])), std::abs(qAlpha(la[x]) - qAlpha(lb[x]))});
            if (d > maior) {
                maior = d;
                onde = {x, y};
            }
        }
    }
    return maior;
}

TEST(DesenhoBalaoTest, KeptPicturesPaintWhatPaintingFromScratchPaints) {
    // In this order the kept capsule is first narrow, then reused for narrower and wider
    // ones, outgrown, and painted again at another scale and without the shadow; labels
    // come back after others were painted.
    const std::vector<Caso> casos{
        {"one shortcut", {"Ctrl+S"}, 1, 30, true},
        {"text on a half pixel", {"abc"}, 1, 30.5, true},
        {"three chunks", {"Ctrl+Z ×3", "hello world", "Esc"}, 1, 12.25, true},
        {"a narrower one after a wider one", {"a"}, 1, 7, true},
        {"wider than any before", {std::string(60, 'W'), "Ctrl+Alt+Shift+Super+Del"}, 1, 3, true},
        {"no labels at all", {}, 1, 10, true},
        {"twice the pixels", {"Ctrl+Z ×3", "hello world"}, 2, 12.5, true},
        {"one and a half the pixels", {"abc", "Ctrl+S"}, 1.5, 9, true},
        {"without a compositor", {"Ctrl+Z ×3", "hello world", "Esc"}, 1, 12, false},
        {"accents and symbols", {"ação ⌫ ↩ ü ǺŲ∫", "ß"}, 1, 4.75, true},
        {"stacked marks and right to left", {"q\u0308\u0308\u0308\u0308", "שלום abc"}, 1, 6, true},
        {"right to left in a left-to-right widget", {"שלום abc"}, 1, 6, true, Qt::LeftToRight},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QImage guardado = pintar(caso, true);
        const QImage novo = pintar(caso, false);
        QPoint onde;
        EXPECT_LE(diferenca(guardado, novo, onde), 2) << "at " << onde.x() << "," << onde.y();
        // Not two empty pictures: the capsule's middle is its dark fill.
        const QRgb meio = guardado.pixel(int((caso.x + 14) * caso.escala), guardado.height() / 2);
        EXPECT_EQ(qAlpha(meio), 191);
    }
}

// Rows and columns of the white ink of a balloon painted alone, in pixels.
QRect tinta(const std::string& rotulo) {
    const QImage imagem = pintar({"", {rotulo}, 1, 10, true}, true);
    QRect r;
    for (int y = 0; y < imagem.height(); ++y) {
        for (int x = 0; x < imagem.width(); ++x) {
            if (qRed(imagem.pixel(x, y)) > 128) r |= QRect(x, y, 1, 1);
        }
    }
    return r;
}

// Fonts draw most of the special keys' symbols as small as a lower-case letter: beside the
// capitals of "Ctrl+" they looked smaller than the letters around them.
TEST(DesenhoBalaoTest, SpecialKeySymbolsAreAsTallAsTheCapitalsAndLevelWithThem) {
    const QRect letra = tinta("H");
    ASSERT_GT(letra.height(), 15);
    for (const std::string simbolo : {"⇥", "↩", "⌫", "←", "→", "↑", "↓"}) {
        SCOPED_TRACE(simbolo);
        const QRect s = tinta(simbolo);
        EXPECT_NEAR(s.height(), letra.height(), 2);
        EXPECT_NEAR(s.top(), letra.top(), 2);
        EXPECT_NEAR(s.bottom(), letra.bottom(), 2);
    }
    // Inside a label too, and the balloon makes room for it.
    const QRect rotulo = tinta("Shift+⇥");
    EXPECT_NEAR(rotulo.height(), letra.height(), 2) << "the symbol grows no taller than the capitals";
    EXPECT_GT(DesenhoBalao::tamanhoBalao({"Shift+⇥"}, 28).width(), rotulo.width());
}

}  // namespace
}  // namespace tarvelo
