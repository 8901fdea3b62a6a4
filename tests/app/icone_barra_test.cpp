// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/icone_barra.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <array>
#include <cmath>
#include <numeric>
#include <vector>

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

// The strongest alpha among the mark's light pixels (its fill, not its dark edge).
int alfaMaximoDoClaro(const QImage& imagem, QRect area = {}) {
    if (area.isNull()) area = imagem.rect();
    int maximo = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = QColor::fromRgba(imagem.pixel(x, y));
            if (c.alpha() > 0 && c.lightnessF() > 0.8) maximo = std::max(maximo, c.alpha());
        }
    }
    return maximo;
}

QImage pixels(const QIcon& icone, int lado) {
    return icone.pixmap(lado, lado).toImage().convertToFormat(QImage::Format_ARGB32);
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
        EXPECT_EQ(alfaMaximoDoClaro(pixels(ligado.icone, lado)), 255) << lado;
        // The light mark fades; its dark edge keeps its strength (see below).
        // (Where its antialiased border overlaps the edge the two add up a little.)
        EXPECT_NEAR(alfaMaximoDoClaro(pixels(desligado.icone, lado)), qRound(0.35 * 255), 15) << lado;
    }
    // On a light panel the dark mark fades as one piece.
    const IconeBarra::Imagem escura = IconeBarra::imagem(false, pacote, std::nullopt, IconeBarra::Fundo::claro);
    EXPECT_NEAR(alfaMaximo(escura.icone, 22), qRound(0.35 * 255), 2);
}

// The icon laid over a panel of colour `painel`, as the tray shows it.
QImage sobrePainel(const QIcon& icone, const QColor& painel, int lado = 22) {
    QImage imagem(lado, lado, QImage::Format_ARGB32);
    imagem.fill(painel);
    QPainter p(&imagem);
    icone.paint(&p, imagem.rect());
    return imagem;
}

// Pixels whose lightness differs from the panel's by at least `diferenca` (0 to 1).
int destacados(const QImage& imagem, const QColor& painel, double diferenca) {
    int n = 0;
    for (int y = 0; y < imagem.height(); ++y) {
        for (int x = 0; x < imagem.width(); ++x) {
            if (std::abs(QColor(imagem.pixel(x, y)).lightnessF() - painel.lightnessF()) >= diferenca) ++n;
        }
    }
    return n;
}

struct Painel {
    const char* nome;
    QColor cor;
    IconeBarra::Fundo fundo;
};

TEST(IconeBarra, OnOrOffTheMarkStandsOutOnLightAndDarkPanels) {
    const QColor claro(214, 214, 214);
    const QColor escuro(48, 48, 48);
    const std::vector<Painel> paineis{
        {"light panel not measured", claro, IconeBarra::Fundo::desconhecido},
        {"dark panel not measured", escuro, IconeBarra::Fundo::desconhecido},
        {"light panel measured", claro, IconeBarra::Fundo::claro},
        {"dark panel measured", escuro, IconeBarra::Fundo::escuro},
    };
    for (const Painel& p : paineis) {
        SCOPED_TRACE(p.nome);
        const QImage ligado = sobrePainel(IconeBarra::imagem(true, PacoteSemTraducao(), std::nullopt, p.fundo).icone, p.cor);
        const QImage desligado =
            sobrePainel(IconeBarra::imagem(false, PacoteSemTraducao(), std::nullopt, p.fundo).icone, p.cor);
        // On: much of the mark far from the panel. Off: dimmed, and still plainly there.
        EXPECT_GE(destacados(ligado, p.cor, 0.5), 40);
        EXPECT_GE(destacados(desligado, p.cor, 0.25), 20);
    }
    // Dimmed on a light panel that was not measured, its dark outline still stands out fully:
    // a faded white mark alone would all but vanish there.
    const QImage desligadoNaClara = sobrePainel(IconeBarra::imagem(false, PacoteSemTraducao()).icone, claro);
    EXPECT_GE(destacados(desligadoNaClara, claro, 0.5), 15);
}

TEST(IconeBarra, OnALightPanelTheMarkIsDarkOnADarkOneLight) {
    const QImage naClara =
        pixels(IconeBarra::imagem(true, PacoteSemTraducao(), std::nullopt, IconeBarra::Fundo::claro).icone, 22);
    const QImage naEscura =
        pixels(IconeBarra::imagem(true, PacoteSemTraducao(), std::nullopt, IconeBarra::Fundo::escuro).icone, 22);
    const auto contar = [](const QImage& imagem, auto&& condicao) {
        int n = 0;
        for (int y = 0; y < imagem.height(); ++y) {
            for (int x = 0; x < imagem.width(); ++x) {
                const QColor c = QColor::fromRgba(imagem.pixel(x, y));
                if (c.alpha() == 255 && condicao(c.lightnessF())) ++n;
            }
        }
        return n;
    };
    const auto escuroDemais = [](double l) { return l < 0.2; };
    const auto claroDemais = [](double l) { return l > 0.8; };
    EXPECT_GT(contar(naClara, escuroDemais), 3 * contar(naClara, claroDemais));
    EXPECT_GT(contar(naEscura, claroDemais), 3 * contar(naEscura, escuroDemais));
    EXPECT_EQ(IconeBarra::corDaMarca(IconeBarra::Fundo::claro), QColor(28, 28, 28));
    EXPECT_EQ(IconeBarra::corDaMarca(IconeBarra::Fundo::desconhecido), QColor(Qt::white));
}

TEST(IconeBarra, TheRingKeepsItsColourInsideAnOpaqueDarkEdgeAndTakesTheMarksColourWithoutOne) {
    const QColor ambar(255, 194, 61);
    for (const IconeBarra::Fundo fundo :
         {IconeBarra::Fundo::desconhecido, IconeBarra::Fundo::escuro, IconeBarra::Fundo::claro}) {
        SCOPED_TRACE(IconeBarra::nome(fundo).toStdString());
        const QImage comCor =
            pixels(IconeBarra::imagem(false, PacoteSemTraducao(), IconeBarra::Anel{1, true, ambar}, fundo).icone, 22);
        const QImage semCor =
            pixels(IconeBarra::imagem(false, PacoteSemTraducao(), IconeBarra::Anel{1, true, std::nullopt}, fundo).icone, 22);
        int ambares = 0;
        int bordas = 0;
        int daMarca = 0;
        for (int y = 0; y < 22; ++y) {
            for (int x = 0; x < 22; ++x) {
                // The rim of the icon, outside the mark.
                if (std::hypot(x + 0.5 - 11, y + 0.5 - 11) < 8) continue;
                const QRgb p = comCor.pixel(x, y);
                if (p == ambar.rgba()) ++ambares;
                if (qAlpha(p) >= 200 && QColor::fromRgba(p).lightnessF() < 0.25) ++bordas;
                if (semCor.pixel(x, y) == IconeBarra::corDaMarca(fundo).rgba()) ++daMarca;
            }
        }
        EXPECT_GE(ambares, 40);
        EXPECT_GE(bordas, 30) << "an edge that stands out from a light panel, whatever the ring's colour";
        EXPECT_GE(daMarca, 40);
    }
}

TEST(IconeBarra, ThePanelIsJudgedByTheColourTheTrayAsksForOrByTheCornersAroundTheIcon) {
    using IconeBarra::Fundo;
    EXPECT_EQ(IconeBarra::pelaCorDosIcones(QColor(20, 20, 20)), Fundo::claro);
    EXPECT_EQ(IconeBarra::pelaCorDosIcones(QColor(230, 230, 230)), Fundo::escuro);
    const auto painel = [](QColor cor) {
        QImage imagem(24, 24, QImage::Format_RGB32);
        imagem.fill(cor);
        return imagem;
    };
    EXPECT_EQ(IconeBarra::pelaImagem(painel(QColor(208, 208, 208))), Fundo::claro);
    EXPECT_EQ(IconeBarra::pelaImagem(painel(QColor(48, 48, 48))), Fundo::escuro);
    // Our own mark in the middle does not count: a white mark on a dark panel is a dark panel.
    QImage comMarca = painel(QColor(48, 48, 48));
    {
        QPainter p(&comMarca);
        p.fillRect(QRect(3, 3, 18, 18), Qt::white);
    }
    EXPECT_EQ(IconeBarra::pelaImagem(comMarca), Fundo::escuro);
    EXPECT_EQ(IconeBarra::pelaImagem(QImage()), std::nullopt);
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
        // The mark inside: its brightest light pixel near the centre shows the highlight's state.
        EXPECT_NEAR(alfaMaximoDoClaro(pixels, QRect(14, 14, 16, 16)), ligado ? 255 : qRound(0.35 * 255), 15) << ligado;
    }
}

TEST(IconeBarra, DescriptionIsLocalized) {
    const PacoteTabela ingles({{"Tarvelo: ligado", "Tarvelo: on"}, {"Tarvelo: desligado", "Tarvelo: off"}});
    EXPECT_EQ(IconeBarra::imagem(true, ingles).descricao, QStringLiteral("Tarvelo: on"));
    EXPECT_EQ(IconeBarra::imagem(false, ingles).descricao, QStringLiteral("Tarvelo: off"));
}

}  // namespace
}  // namespace tarvelo
