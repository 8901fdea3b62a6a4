// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/x11/pintura_direta_x11.h"

#include "plataforma/x11/conexao_x11.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>

namespace tarvelo {
namespace {

using x11::PinturaDiretaX11;
using x11::Resposta;

constexpr int espera = 5000;  // ms, bound of every wait for the server
const QColor azul(20, 40, 220);

// Painted blue by Qt: what the direct paints are told apart from.
class Janela final : public QWidget {
public:
    explicit Janela(bool translucida)
        : QWidget(nullptr, Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint | Qt::Tool) {
        setAttribute(Qt::WA_TranslucentBackground, translucida);
        setGeometry(100, 100, 300, 200);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), azul); }
};

xcb_connection_t* conexaoDoQt() {
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// The window's pixel as the server holds it (0xAARRGGBB; no alpha in a window of depth 24).
std::uint32_t pixel(const QWidget& janela, int x, int y) {
    xcb_connection_t* c = conexaoDoQt();
    const auto id = static_cast<xcb_window_t>(janela.winId());
    Resposta<xcb_get_image_reply_t> imagem(xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, id, std::int16_t(x), std::int16_t(y), 1, 1, ~0u), nullptr));
    if (!imagem || xcb_get_image_data_length(imagem.get()) < 4) return 0xDEADBEEF;
    std::uint32_t valor = 0;
    std::memcpy(&valor, xcb_get_image_data(imagem.get()), 4);
    return imagem->depth == 32 ? valor : (valor & 0xFFFFFF);
}

std::uint32_t cor(const QColor& c, bool translucida) { return translucida ? c.rgba() : (c.rgb() & 0xFFFFFF); }

bool chega(const QWidget& janela, int x, int y, std::uint32_t esperado) {
    return QTest::qWaitFor([&] { return pixel(janela, x, y) == esperado; }, espera);
}

std::function<void(QPainter&)> preencher(const QRect& onde, const QColor& c) {
    return [onde, c](QPainter& p) { p.fillRect(onde, c); };
}

class PinturaDiretaNoX : public testing::TestWithParam<bool> {};

// In both kinds of window the area is painted in the window's coordinates, over a cleared
// picture, and nothing outside it changes; paints keep coming as the server gives back the
// images, also when one outgrows them.
TEST_P(PinturaDiretaNoX, PaintsTheAreaOverAClearedPictureAndLeavesTheRestAlone) {
    const bool translucida = GetParam();
    Janela janela(translucida);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    ASSERT_TRUE(chega(janela, 10, 10, cor(azul, translucida)));

    PinturaDiretaX11 direta;
    const QColor vermelho(200, 30, 60);
    ASSERT_TRUE(direta.pintar(janela, QRect(40, 30, 120, 80), preencher(QRect(50, 40, 100, 60), vermelho)));
    EXPECT_TRUE(chega(janela, 60, 50, cor(vermelho, translucida)));
    EXPECT_TRUE(chega(janela, 45, 35, cor(QColor(0, 0, 0, 0), translucida))) << "the area starts cleared";
    EXPECT_EQ(pixel(janela, 170, 50), cor(azul, translucida)) << "beyond the area";
    EXPECT_EQ(pixel(janela, 35, 50), cor(azul, translucida)) << "beyond the area";

    for (int i = 0; i < 12; ++i) {
        const QColor c(10 * i, 200 - 10 * i, 90);
        ASSERT_TRUE(direta.pintar(janela, QRect(200, 100, 40, 40), preencher(QRect(200, 100, 40, 40), c))) << i;
        ASSERT_TRUE(chega(janela, 220, 120, cor(c, translucida))) << i;
    }
    const QColor verde(30, 180, 40);
    ASSERT_TRUE(direta.pintar(janela, janela.rect(), preencher(janela.rect(), verde))) << "larger than the images so far";
    EXPECT_TRUE(chega(janela, 290, 190, cor(verde, translucida)));
}

INSTANTIATE_TEST_SUITE_P(Janelas, PinturaDiretaNoX, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Translucida" : "Opaca"; });

TEST(PinturaDiretaX11Test, AWindowWithoutItsNativeOneIsLeftToQtAndANewWindowIsPaintedAfterTheOldWentAway) {
    PinturaDiretaX11 direta;
    Janela escondida(true);
    EXPECT_FALSE(direta.pintar(escondida, QRect(0, 0, 10, 10), preencher(QRect(0, 0, 10, 10), Qt::red)));
    EXPECT_EQ(escondida.internalWinId(), 0u) << "no native window made for it";

    const QColor amarelo(240, 200, 20);
    {
        Janela primeira(true);
        primeira.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&primeira));
        ASSERT_TRUE(direta.pintar(primeira, QRect(0, 0, 50, 50), preencher(QRect(0, 0, 50, 50), amarelo)));
        ASSERT_TRUE(chega(primeira, 20, 20, amarelo.rgba()));
    }
    Janela segunda(true);
    segunda.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&segunda));
    ASSERT_TRUE(chega(segunda, 20, 20, azul.rgba()));
    // The first paint on the new window may still meet the old one's failure first.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            direta.pintar(segunda, QRect(0, 0, 50, 50), preencher(QRect(0, 0, 50, 50), amarelo));
            return pixel(segunda, 20, 20) == amarelo.rgba();
        },
        espera));
}

}  // namespace
}  // namespace tarvelo
