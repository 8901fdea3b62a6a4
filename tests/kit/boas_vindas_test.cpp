// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/boas_vindas.h"

#include "../app/auxiliares.h"
#include "plataforma/falsa/app_da_frente_falsa.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <unistd.h>

namespace tarvelo {
namespace {

using BoasVindas::Conteudo;

// Covers the welcome screen twice over. The plain tests build the bare view from made-up content
// and measure its geometry, pixels and font; the window tests show it for real and watch, through
// a fake front-application service, who gets the focus after it closes. There is one open window
// at a time, reached through BoasVindas::aberta, so the fixture closes it after each test. Events
// are processed after a close before the recorded activations are checked.
Conteudo conteudo(int gestos = 3) {
    Conteudo c{.titulo = "Bem-vindo",
               .cor = QColor(116, 72, 194),
               .nome = "Produto",
               .codigo = "MZ-40 · CÓDIGO",
               .frase = "Uma frase.",
               .gestos = {},
               .dica = "Uma dica.",
               .versao = "Versão 2.0 (7)",
               .botao = "Começar"};
    // The gestures are numbered from zero, so three of them give Ctrl+0 to Ctrl+2 with the texts
    // Faz 0. to Faz 2.
    for (int i = 0; i < gestos; ++i) c.gestos.push_back({QStringLiteral("Ctrl+%1").arg(i), QStringLiteral("Faz %1.").arg(i)});
    return c;
}

template <typename T = QWidget>
T* filho(QWidget* vista, const char* nome) {
    // Searches the whole tree below the view and gives null when no child has both this name and
    // this type.
    return vista->findChild<T*>(QString::fromLatin1(nome));
}

bool perto(QColor a, QColor b) {
    // Allows a difference of 3 in each channel for rendering and ignores alpha: red 119 still
    // matches 116, red 120 does not.
    return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 && std::abs(a.blue() - b.blue()) <= 3;
}

TEST(BoasVindas, TheContentIsLaidOutByItsFixedNumbers) {
    const std::unique_ptr<QWidget> vista(BoasVindas::vista(conteudo()));
    // The band takes rows 0 to 175 and the card strip the next 122, which leaves 66 of the 364
    // rows for the mark, tip, version line and button.
    EXPECT_EQ(vista->size(), QSize(520, 364));
    EXPECT_EQ(filho(vista.get(), "banda")->geometry(), QRect(0, 0, 520, 176));
    EXPECT_EQ(filho(vista.get(), "cartoes")->geometry(), QRect(0, 176, 520, 122));
    EXPECT_EQ(filho(vista.get(), "icone")->geometry(), QRect(420, 54, 76, 76));
    EXPECT_EQ(filho(vista.get(), "marca")->geometry(), QRect(20, 336, 57, 13));

    // Labels sit on their baselines' origins, measured from the bottom.
    const auto base = [&](const char* nome) {
        const QWidget* w = filho(vista.get(), nome);
        // QRect::bottom is the last row inside the rectangle, hence the extra 1. In a parent 364
        // high, a label whose last row is 349 stands 14 above the lower edge.
        return QPoint(w->x(), w->parentWidget()->height() - w->geometry().bottom() - 1);
    };
    EXPECT_EQ(base("codigo"), QPoint(24, 118));
    EXPECT_EQ(base("nome"), QPoint(22, 64));
    EXPECT_EQ(base("frase"), QPoint(24, 26));
    EXPECT_EQ(base("dica"), QPoint(20, 37));
    EXPECT_EQ(base("rodape"), QPoint(87, 14));

    // Key labels 14 points in from each card's corner; descriptions 8 below, 10 off the bottom.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QWidget* tecla = filho(vista.get(), qPrintable(QStringLiteral("tecla%1").arg(i)));
        const QWidget* descricao = filho(vista.get(), qPrintable(QStringLiteral("descricao%1").arg(i)));
        ASSERT_TRUE(tecla && descricao);
        // A third of 520 is 173.33, so the labels start at 14, 187 and 361 after rounding.
        // Rounding the card width first would put the third one at 360.
        EXPECT_EQ(tecla->x(), qRound(i * 520.0 / 3 + 14));
        EXPECT_EQ(tecla->y(), 15);
        EXPECT_EQ(descricao->x(), tecla->x());
        EXPECT_EQ(descricao->y(), tecla->geometry().bottom() + 1 + 8);
        EXPECT_EQ(descricao->geometry().bottom() + 1, 111);
        // The card width of 173.33 less 14 on either side is 145.33, cut to 145.
        EXPECT_EQ(descricao->width(), 145);
    }

    auto* botao = filho<BoasVindas::BotaoDaMarca>(vista.get(), "comecar");
    ASSERT_NE(botao, nullptr);
    // The width depends on the font in use, so it is measured: the text rounded up plus 32. The
    // right edge stays at 500; a text 60.2 wide gives a button of 93 starting at 407.
    const int largura = int(std::ceil(QFontMetricsF(botao->font()).horizontalAdvance("Começar"))) + 32;
    EXPECT_EQ(botao->geometry(), QRect(500 - largura, 316, largura, 30));
    EXPECT_EQ(filho<QLabel>(vista.get(), "rodape")->text(), QStringLiteral("Versão 2.0 (7) · © Sorvanta"));
}

TEST(BoasVindas, OnlyTheFirstThreeGesturesGetCardsAndMissingOnesLeaveTheStripBare) {
    const std::unique_ptr<QWidget> cinco(BoasVindas::vista(conteudo(5)));
    // Counts by name prefix, so a fourth or fifth key label would show up here whatever its
    // number.
    EXPECT_EQ(cinco->findChildren<QLabel*>(QRegularExpression("^tecla")).size(), 3);

    const std::unique_ptr<QWidget> dois(BoasVindas::vista(conteudo(2)));
    EXPECT_EQ(dois->findChildren<QLabel*>(QRegularExpression("^tecla")).size(), 2);
    const QImage imagem = teste::renderizar(*dois);
    // The three x positions fall in the first, second and third card places. With two gestures the
    // third place must show the strip colour, near its bottom here and higher up in the last
    // check.
    EXPECT_TRUE(perto(imagem.pixelColor(80, 176 + 116), BoasVindas::cartao()));
    EXPECT_TRUE(perto(imagem.pixelColor(260, 176 + 116), BoasVindas::cartao()));
    EXPECT_TRUE(perto(imagem.pixelColor(430, 176 + 116), BoasVindas::faixa()));
    EXPECT_TRUE(perto(imagem.pixelColor(430, 176 + 40), BoasVindas::faixa()));
}

TEST(BoasVindas, PaintedColoursOfBandStripGapsAndButton) {
    const std::unique_ptr<QWidget> vista(BoasVindas::vista(conteudo()));
    const QImage imagem = teste::renderizar(*vista);
    EXPECT_TRUE(perto(imagem.pixelColor(3, 3), QColor(116, 72, 194)));
    // The band's very last pixel; the row below it already belongs to the strip, whose own colour
    // shows for a moment before the card begins.
    EXPECT_TRUE(perto(imagem.pixelColor(519, 175), QColor(116, 72, 194)));
    EXPECT_TRUE(perto(imagem.pixelColor(100, 176), BoasVindas::faixa()));
    EXPECT_TRUE(perto(imagem.pixelColor(100, 178), BoasVindas::cartao()));
    // One strip-coloured column between neighbouring cards, the rest card.
    for (const int gap : {173, 347}) {
        // The card edges at 173.33 and 346.67 put the gaps near columns 173 and 347. Looking three
        // columns to either side allows for rounding but still demands exactly one strip-coloured
        // column, since each match adds 1.
        int faixa = 0;
        for (int x = gap - 3; x <= gap + 3; ++x) faixa += perto(imagem.pixelColor(x, 250), BoasVindas::faixa());
        EXPECT_EQ(faixa, 1) << "near x = " << gap;
    }
    // One pixel inside the first key label, which starts at x 14 and 15 rows down the strip.
    EXPECT_TRUE(perto(imagem.pixelColor(15, 176 + 16), BoasVindas::preto()));
    EXPECT_TRUE(perto(imagem.pixelColor(300, 302), BoasVindas::osso()));
    // The button covers rows 316 to 345 and ends before x 500, so this samples its last row near
    // the right end.
    EXPECT_TRUE(perto(imagem.pixelColor(497, 345), BoasVindas::preto()));
}

TEST(BoasVindas, TheBrandFaceFallsBackToAHeavyCondensedSystemFace) {
    // The fallback can only be observed where the brand family is absent.
    if (QFontDatabase::families().contains("Barlow Condensed")) GTEST_SKIP() << "the brand face is installed";
    const QFont marca = BoasVindas::fonteDaMarca(46);
    // QFontInfo tells which face was really matched, not which one was requested, so this checks
    // the weight the system delivered.
    EXPECT_GE(QFontInfo(marca).weight(), int(QFont::Bold));
    QFont comum = marca;
    // The same font without its stretch serves as the yardstick: the text must come out narrower
    // with the stretch than without it.
    comum.setStretch(QFont::Unstretched);
    EXPECT_LT(QFontMetricsF(marca).horizontalAdvance("Tarvelo"), QFontMetricsF(comum).horizontalAdvance("Tarvelo"));
}

class JanelaDeBoasVindas : public testing::Test {
protected:
    falsa::AppDaFrenteFalsa frente;
    const AppAtiva editor{0x100, 4000};
    const AppAtiva navegador{0x200, 4001};
    // Carries this process's own pid, which marks it as us; the other two use made-up pids.
    const AppAtiva nos{0x300, ::getpid()};

    void TearDown() override {
        // A test that stopped early may leave its window open. Closing it here, and running the
        // events that follow, happens while frente still exists, because fixture members are
        // destroyed after TearDown.
        if (QWidget* j = BoasVindas::aberta()) j->close();
        QCoreApplication::processEvents();
    }
    static void fechar() {
        ASSERT_NE(BoasVindas::aberta(), nullptr);
        BoasVindas::aberta()->close();
        QCoreApplication::processEvents();
    }
};

TEST_F(JanelaDeBoasVindas, ClosingHandsTheFocusBackToTheApplicationThatHadIt) {
    frente.definirFrente(editor);
    BoasVindas::mostrar(conteudo(), frente);
    QWidget* janela = BoasVindas::aberta();
    ASSERT_NE(janela, nullptr);
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Bem-vindo"));
    EXPECT_TRUE(janela->windowFlags() & Qt::WindowStaysOnTopHint);
    fechar();
    EXPECT_EQ(BoasVindas::aberta(), nullptr);
    EXPECT_EQ(frente.ativacoes(), std::vector<AppAtiva>{editor});
}

TEST_F(JanelaDeBoasVindas, ShowingAgainReplacesTheWindowAndKeepsTheFirstApplication) {
    frente.definirFrente(editor);
    BoasVindas::mostrar(conteudo(), frente);
    QWidget* primeira = BoasVindas::aberta();
    // Our own welcome is now in front.
    frente.definirFrente(nos);
    // We are in front ourselves at this point, so this call must keep the editor remembered
    // instead of recording us.
    BoasVindas::mostrar(conteudo(), frente);
    QWidget* segunda = BoasVindas::aberta();
    ASSERT_NE(segunda, nullptr);
    EXPECT_NE(segunda, primeira);
    EXPECT_EQ(QApplication::topLevelWidgets().count(segunda), 1);
    // Gives a late close of the first window the chance to act, so an activation caused by the
    // replacement would be seen in the next check.
    QCoreApplication::processEvents();
    EXPECT_TRUE(frente.ativacoes().empty()) << "replacing handed the focus away";
    fechar();
    EXPECT_EQ(frente.ativacoes(), std::vector<AppAtiva>{editor});
}

TEST_F(JanelaDeBoasVindas, NothingIsActivatedWithoutAnApplicationOrWhenItHasGone) {
    BoasVindas::mostrar(conteudo(), frente);
    fechar();
    EXPECT_TRUE(frente.ativacoes().empty());

    frente.definirFrente(navegador);
    BoasVindas::mostrar(conteudo(), frente);
    // The browser was recorded when the window opened but ends before the close, so there is
    // nothing left to activate.
    frente.terminar(navegador);
    fechar();
    EXPECT_TRUE(frente.ativacoes().empty());

    // The remembered application is used once: a later close without one activates nothing.
    frente.definirFrente(std::nullopt);
    BoasVindas::mostrar(conteudo(), frente);
    fechar();
    EXPECT_TRUE(frente.ativacoes().empty());
}

TEST_F(JanelaDeBoasVindas, AnotherTitledWindowOfOursKeepsTheFocus) {
    frente.definirFrente(editor);
    BoasVindas::mostrar(conteudo(), frente);
    QWidget alerta;
    alerta.setWindowTitle("alerta");
    alerta.show();
    // The alert is still visible at this point, and handing the focus to the editor would take it
    // away from a window the user has yet to answer.
    fechar();
    EXPECT_TRUE(frente.ativacoes().empty());
}

TEST_F(JanelaDeBoasVindas, ReturnOrEscapeClosesItAndHandsTheFocusBack) {
    for (const Qt::Key tecla : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        SCOPED_TRACE(QKeySequence(tecla).toString().toStdString());
        // A fresh fake in the same object clears the activations of the previous key, so each
        // round expects exactly one.
        frente = falsa::AppDaFrenteFalsa();
        frente.definirFrente(editor);
        BoasVindas::mostrar(conteudo(), frente);
        QWidget* janela = BoasVindas::aberta();
        ASSERT_NE(janela, nullptr);
        janela->activateWindow();
        // The key is sent only once the window is really active; if that does not happen in time,
        // the test stops here.
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela));
        QTest::keyClick(janela, tecla);
        QCoreApplication::processEvents();
        EXPECT_EQ(BoasVindas::aberta(), nullptr);
        EXPECT_EQ(frente.ativacoes(), std::vector<AppAtiva>{editor});
    }
}

}  // namespace
}  // namespace tarvelo
