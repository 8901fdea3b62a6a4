// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/desenho/janela_de_desenho.h"
#include "plataforma/falsa/plataforma_falsa.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace tarvelo {
namespace {

// Exercises the full-screen drawing window against a fake platform, on the two screens picked by
// index and with or without a compositor. The tests build the window for a screen's geometry, call
// mostrar(), and then inspect the window, its canvas from tela() and the stacking record in
// niveis(). Registration happens on construction, while stacking and the background picture belong
// to showing, so the order of the calls matters. The parameter is an index into
// QGuiApplication::screens(), which means the test display must offer at least two screens.
class JanelaDeDesenhoTest : public testing::TestWithParam<int> {
protected:
    falsa::PlataformaFalsa plataforma;
};

TEST_P(JanelaDeDesenhoTest, CoversTheWholeScreenAndTakesMouseAndKeys) {
    const QRect geometria = QGuiApplication::screens().at(GetParam())->geometry();
    JanelaDeDesenho janela(geometria, plataforma.niveis());
    // Registration is already counted here, before mostrar(), so it comes from the constructor.
    EXPECT_EQ(plataforma.niveis().registradas(), 1u);

    janela.mostrar();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    EXPECT_TRUE(janela.isVisible());
    EXPECT_EQ(janela.geometry(), geometria);
    // The canvas geometry is relative to its window, so it starts at (0, 0) even on a screen whose
    // own origin is elsewhere.
    EXPECT_EQ(janela.tela().geometry(), QRect(QPoint(), geometria.size()));
    EXPECT_EQ(QApplication::focusWidget(), &janela.tela());
    // Only a lower bound, as showing may restack more than once; what matters is the resulting
    // order, checked next.
    EXPECT_GE(plataforma.niveis().chamadasEmpilhar(), 1);
    ASSERT_EQ(plataforma.niveis().ordem().size(), 1u);
    EXPECT_EQ(plataforma.niveis().ordem()[0], &janela);
    // A compositor shows the live screen through.
    EXPECT_TRUE(janela.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_TRUE(janela.tela().fundo().isNull());
}

TEST_P(JanelaDeDesenhoTest, WithoutACompositorIsOpaqueAndShowsTheScreenAsItWasBeforeOpening) {
    // The offscreen platform's grab of a secondary screen does not follow X11's root
    // coordinates; the end-to-end tests cover capturing on a real display.
    if (GetParam() != 0) GTEST_SKIP() << "offscreen grabs of secondary screens differ from X11";
    const QRect geometria = QGuiApplication::screens().at(GetParam())->geometry();
    // What the screen shows: a window painted blue over it, green at one corner.
    QWidget abaixo(nullptr, Qt::FramelessWindowHint);
    QPalette paleta = abaixo.palette();
    paleta.setColor(QPalette::Window, Qt::blue);
    abaixo.setPalette(paleta);
    abaixo.setAutoFillBackground(true);
    auto* canto = new QWidget(&abaixo);
    canto->setGeometry(0, 0, 10, 10);
    canto->setStyleSheet("background: #00ff00");
    abaixo.setGeometry(geometria);
    abaixo.show();
    // The lower window must be on screen before the drawing window opens, or its colours could not
    // be in the picture.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&abaixo));

    JanelaDeDesenho janela(geometria, plataforma.niveis(), false);
    EXPECT_FALSE(janela.testAttribute(Qt::WA_TranslucentBackground));
    janela.mostrar();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    const QImage fundo = janela.tela().fundo();
    ASSERT_EQ(fundo.size(), geometria.size());
    // The green child covers pixels 0 to 9 on both axes, so (5, 5) is green while (20, 20) and the
    // last pixel are blue.
    EXPECT_EQ(fundo.pixelColor(5, 5), QColor(Qt::green));
    EXPECT_EQ(fundo.pixelColor(20, 20), QColor(Qt::blue));
    EXPECT_EQ(fundo.pixelColor(geometria.width() - 1, geometria.height() - 1), QColor(Qt::blue));
}

TEST(JanelaDeDesenho, WithoutACompositorKeepsABackgroundTheOwnerGave) {
    falsa::PlataformaFalsa plataforma;
    JanelaDeDesenho janela(QGuiApplication::screens().at(0)->geometry(), plataforma.niveis(), false);
    QImage dado(16, 16, QImage::Format_ARGB32_Premultiplied);
    dado.fill(Qt::magenta);
    // Given before mostrar(), and 16 by 16 on purpose: a grab made while showing would replace it
    // with an image of the screen's size.
    janela.tela().definirFundo(dado);
    janela.mostrar();
    EXPECT_EQ(janela.tela().fundo().size(), QSize(16, 16));
    EXPECT_EQ(janela.tela().fundo().pixelColor(0, 0), QColor(Qt::magenta));
}

// Runs both parameterised tests for screens 0 and 1.
INSTANTIATE_TEST_SUITE_P(Telas, JanelaDeDesenhoTest, testing::Values(0, 1));

TEST(JanelaDeDesenho, IsAnOverrideRedirectTranslucentWindowThatIsNotClickThrough) {
    falsa::PlataformaFalsa plataforma;
    JanelaDeDesenho janela(QGuiApplication::screens().at(0)->geometry(), plataforma.niveis());
    const Qt::WindowFlags exigidas =
        Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint | Qt::Tool;
    // Qt::Tool is made of several bits, so the masked flags are compared with the whole set; a
    // plain non-zero test would pass on a partial match.
    EXPECT_EQ(janela.windowFlags() & exigidas, exigidas);
    EXPECT_FALSE(janela.windowFlags().testFlag(Qt::WindowTransparentForInput));
    EXPECT_FALSE(janela.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(janela.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_FALSE(janela.testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_FALSE(janela.tela().testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_FALSE(janela.testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(janela.tela().cursor().shape(), Qt::CrossCursor);
}

TEST(JanelaDeDesenho, CanvasFollowsTheWindowSize) {
    falsa::PlataformaFalsa plataforma;
    JanelaDeDesenho janela(QGuiApplication::screens().at(0)->geometry(), plataforma.niveis());
    janela.mostrar();
    // Resized after being shown, with no event processing before the check, so the canvas has to
    // follow within the call.
    janela.setGeometry(QGuiApplication::screens().at(1)->geometry());
    EXPECT_EQ(janela.tela().size(), QGuiApplication::screens().at(1)->geometry().size());
}

}  // namespace
}  // namespace tarvelo
