// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/x11/ampliacao_direta_x11.h"

#include "plataforma/x11/conexao_x11.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>

namespace tarvelo {
namespace {

using x11::AmpliacaoDiretaX11;
using x11::Resposta;

constexpr int espera = 5000;  // ms, bound of every wait for the server
constexpr QSize tamanho(320, 240);

class Janela final : public QWidget {
public:
    explicit Janela(QRect quadro = QRect(QPoint(50, 50), tamanho), QColor cor = Qt::black)
        : QWidget(nullptr, Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint | Qt::Tool), cor(cor) {
        setGeometry(quadro);
    }
    QColor cor;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), cor); }
};

// Every pixel its own colour, so a pixel shown one off is told apart.
QImage padrao() {
    QImage imagem(tamanho, QImage::Format_RGB32);
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x) imagem.setPixel(x, y, qRgb(x & 0xff, y & 0xff, (x >> 8) * 64 + 17));
    return imagem;
}

// The window as the server holds it.
QImage naTela(const QWidget& janela) {
    xcb_connection_t* c = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    const auto id = static_cast<xcb_window_t>(janela.winId());
    Resposta<xcb_get_image_reply_t> resposta(
        xcb_get_image_reply(c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, id, 0, 0, std::uint16_t(tamanho.width()),
                                             std::uint16_t(tamanho.height()), ~0u),
                            nullptr));
    QImage imagem(tamanho, QImage::Format_RGB32);
    if (!resposta || xcb_get_image_data_length(resposta.get()) < int(imagem.sizeInBytes())) return {};
    std::memcpy(imagem.bits(), xcb_get_image_data(resposta.get()), std::size_t(imagem.sizeInBytes()));
    return imagem.convertToFormat(QImage::Format_RGB32);
}

// What Qt paints for the same part of the picture.
QImage comoOQt(const QImage& imagem, const QRectF& fonte) {
    QImage esperada(tamanho, QImage::Format_RGB32);
    QPainter(&esperada).drawImage(QRectF(QPointF(), QSizeF(tamanho)), imagem, fonte);
    return esperada;
}

int diferentes(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += (a.pixel(x, y) & 0xffffff) != (b.pixel(x, y) & 0xffffff);
    return n;
}

class AmpliacaoDiretaNoX : public testing::TestWithParam<QRectF> {};

// The server's frame is pixel for pixel what Qt paints for the same part of the picture: at
// whole and fractional factors and offsets, at the corners, and over the whole picture.
TEST_P(AmpliacaoDiretaNoX, ShowsThePartOfThePictureAsQtWouldPaintIt) {
    Janela janela;
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    const QImage imagem = padrao();
    AmpliacaoDiretaX11 direta;
    ASSERT_TRUE(direta.carregar(janela, imagem));
    const QRectF fonte = GetParam();
    ASSERT_TRUE(direta.mostrar(janela, fonte));
    const QImage esperada = comoOQt(imagem, fonte);
    int n = -1;
    const bool igual = QTest::qWaitFor([&] { return (n = diferentes(naTela(janela), esperada)) == 0; }, espera);
    EXPECT_TRUE(igual) << n << " pixels unlike Qt's";
}

INSTANTIATE_TEST_SUITE_P(Partes, AmpliacaoDiretaNoX,
                         testing::Values(QRectF(80, 60, 160, 120), QRectF(0, 0, 160, 120), QRectF(160, 120, 160, 120),
                                         QRectF(0, 0, 320, 240), QRectF(37.5, 20.25, 40, 30),
                                         QRectF(101.3, 77.9, 128, 96)));

struct Mudanca {
    const char* nome;
    QRectF fonte;
    QRect parte;
};

void PrintTo(const Mudanca& caso, std::ostream* saida) { *saida << caso.nome; }

class ParteNoX : public testing::TestWithParam<Mudanca> {};

// A part of the picture changed and only its part of the window is shown again: the whole
// window is then pixel for pixel what Qt paints for the new picture, with no seam nor stale
// band at the edges of the part, at whole and fractional factors and offsets.
TEST_P(ParteNoX, ShowingOnlyTheChangedPartLeavesTheWholeWindowAsQtWouldPaintIt) {
    Janela janela;
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    const Mudanca& caso = GetParam();
    const QImage antes = padrao();
    QImage depois = antes;
    for (int y = caso.parte.top(); y <= caso.parte.bottom(); ++y)
        for (int x = caso.parte.left(); x <= caso.parte.right(); ++x) depois.setPixel(x, y, ~antes.pixel(x, y));
    AmpliacaoDiretaX11 direta;
    ASSERT_TRUE(direta.carregar(janela, antes));
    ASSERT_TRUE(direta.mostrar(janela, caso.fonte));
    const QImage esperadaAntes = comoOQt(antes, caso.fonte);
    ASSERT_TRUE(QTest::qWaitFor([&] { return diferentes(naTela(janela), esperadaAntes) == 0; }, espera));
    // The server's picture is now the changed one; the window still shows the old frame.
    ASSERT_TRUE(direta.carregar(janela, depois));
    ASSERT_TRUE(direta.mostrarParte(janela, caso.fonte, caso.parte));
    const QImage esperada = comoOQt(depois, caso.fonte);
    int n = -1;
    const bool igual = QTest::qWaitFor([&] { return (n = diferentes(naTela(janela), esperada)) == 0; }, espera);
    EXPECT_TRUE(igual) << n << " pixels unlike Qt's";
}

INSTANTIATE_TEST_SUITE_P(
    Partes, ParteNoX,
    testing::Values(Mudanca{"Inside", QRectF(80, 60, 160, 120), QRect(120, 90, 40, 20)},
                    Mudanca{"OnePixel", QRectF(80, 60, 160, 120), QRect(150, 100, 1, 1)},
                    Mudanca{"AcrossTheEdges", QRectF(80, 60, 160, 120), QRect(60, 40, 60, 200)},
                    Mudanca{"FractionalFactor", QRectF(37.5, 20.25, 40, 30), QRect(50, 30, 7, 5)},
                    Mudanca{"FractionalOffset", QRectF(101.3, 77.9, 128, 96), QRect(101, 77, 3, 3)},
                    Mudanca{"AtTheFarCorner", QRectF(101.3, 77.9, 128, 96), QRect(226, 170, 10, 10)},
                    Mudanca{"OutOfSight", QRectF(80, 60, 160, 120), QRect(0, 0, 30, 30)}),
    [](const testing::TestParamInfo<Mudanca>& info) { return std::string(info.param.nome); });

TEST(AmpliacaoDiretaX11Test, AWindowWithoutItsNativeOneIsLeftToQtAndAPictureServesOnlyItsWindow) {
    AmpliacaoDiretaX11 direta;
    const QImage imagem = padrao();
    Janela escondida;
    EXPECT_FALSE(direta.carregar(escondida, imagem));
    EXPECT_EQ(escondida.internalWinId(), 0u) << "no native window made for it";

    auto primeira = std::make_unique<Janela>();
    primeira->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(primeira.get()));
    ASSERT_TRUE(direta.carregar(*primeira, imagem));
    Janela segunda;
    segunda.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&segunda));
    EXPECT_FALSE(direta.mostrar(segunda, QRectF(0, 0, 160, 120))) << "the picture is the first window's";
    EXPECT_TRUE(direta.mostrar(*primeira, QRectF(0, 0, 160, 120)));

    // The first window gone on the server (a round trip of Qt's after it): letting go of its
    // picture fails there, and that failure is not taken for the next window's.
    primeira.reset();
    ASSERT_FALSE(naTela(segunda).isNull());
    ASSERT_TRUE(direta.carregar(segunda, imagem));
    ASSERT_TRUE(direta.mostrar(segunda, QRectF(80, 60, 160, 120)));
    const QImage esperada = comoOQt(imagem, QRectF(80, 60, 160, 120));
    EXPECT_TRUE(QTest::qWaitFor([&] { return diferentes(naTela(segunda), esperada) == 0; }, espera));
    direta.soltar();
    EXPECT_FALSE(direta.mostrar(segunda, QRectF(80, 60, 160, 120))) << "nothing held after soltar";
}

// Live: a window under the zoom's, partly on its screen, painted anew shows in the picture
// the server holds, once per change; where no window is, and where one went, the root
// window's background; and the watch's clock rests once the redraw is done.
TEST(AmpliacaoDiretaX11Test, FollowingRedrawsThePictureWhenAWindowUnderTheZoomChanges) {
    // A background of the root's own, unlike anything else here.
    xcb_connection_t* x = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    const xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const QColor fundo(0x33, 0x66, 0x99);
    const std::uint32_t pixel = fundo.rgb() & 0xffffff;
    xcb_change_window_attributes(x, raiz, XCB_CW_BACK_PIXEL, &pixel);
    xcb_clear_area(x, 0, raiz, 0, 0, 0, 0);
    xcb_flush(x);
    Janela baixo(QRect(100, 100, 80, 60), Qt::red);
    baixo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&baixo));
    Janela janela;
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    AmpliacaoDiretaX11 direta;
    ASSERT_TRUE(direta.carregar(janela, padrao()));
    int mudancas = 0;
    ASSERT_TRUE(direta.acompanhar(janela, [&](const QRect&) { ++mudancas; }));
    EXPECT_TRUE(direta.acompanhando());
    // (60, 60) of the picture is (110, 110) of the root: inside the window under it.
    const auto cor = [&](int x, int y) { return QColor(direta.ler().pixel(x, y)); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return mudancas >= 1 && cor(60, 60) == QColor(Qt::red); }, espera));
    EXPECT_EQ(cor(10, 10), fundo) << "where no window is, the root's background, not the still picture";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !direta.proximoQuadro().isActive(); }, espera));

    const int antes = mudancas;
    baixo.cor = Qt::blue;
    baixo.update();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cor(60, 60) == QColor(Qt::blue); }, espera));
    EXPECT_GT(mudancas, antes);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !direta.proximoQuadro().isActive(); }, espera));

    direta.parar();
    EXPECT_FALSE(direta.acompanhando());
    EXPECT_FALSE(direta.proximoQuadro().isActive());
    EXPECT_EQ(cor(60, 60), QColor(Qt::blue)) << "still again, it keeps what it showed last";
    // Shown again after following: the frames go on from the same picture.
    EXPECT_TRUE(direta.mostrar(janela, QRectF(0, 0, 160, 120)));

    ASSERT_TRUE(direta.acompanhar(janela, [&](const QRect&) { ++mudancas; }));
    baixo.hide();
    EXPECT_TRUE(QTest::qWaitFor([&] { return cor(60, 60) == fundo && cor(79, 59) == fundo; }, espera))
        << "the window gone leaves the background, not its picture: " << qPrintable(cor(60, 60).name());
}

// A window under the zoom whose every pixel is its own colour, anew at each phase.
class Video final : public QWidget {
public:
    explicit Video(QRect quadro) : QWidget(nullptr, Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint | Qt::Tool) {
        setGeometry(quadro);
    }
    static QRgb cor(int x, int y, int fase) { return qRgb((x * 7 + fase) & 0xff, (y * 5) & 0xff, fase & 0xff); }
    int fase = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        QImage imagem(size(), QImage::Format_RGB32);
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x) imagem.setPixel(x, y, cor(x, y, fase));
        QPainter(this).drawImage(0, 0, imagem);
    }
};

struct Visao {
    const char* nome;
    QRectF fonte;
};

void PrintTo(const Visao& caso, std::ostream* saida) { *saida << caso.nome; }

class SozinhaNoX : public testing::TestWithParam<Visao> {};

// Live, a window under the zoom repainted whole, as a video: the zoom shows each frame as the
// picture it is then, pixel for pixel, whether the frame reads only that window or also around
// it; and the picture has it when read, when panned over and once still again.
TEST_P(SozinhaNoX, AWindowRepaintedWholeShowsAsThePictureItMakes) {
    const QRectF fonte = GetParam().fonte;
    QRectF vista = fonte;
    // At (80, 60) of the picture: the zoom window is at (50, 50) of the root.
    Video video(QRect(130, 110, 160, 120));
    video.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&video));
    Janela janela;
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    AmpliacaoDiretaX11 direta;
    ASSERT_TRUE(direta.carregar(janela, padrao()));
    ASSERT_TRUE(direta.mostrar(janela, fonte));
    // As the zoom's window does with every redraw.
    ASSERT_TRUE(direta.acompanhar(janela, [&](const QRect& parte) { direta.mostrarParte(janela, vista, parte); }));
    const auto mostraOQueLe = [&] {
        int n = -1;
        const bool igual = QTest::qWaitFor(
            [&] { return (n = diferentes(naTela(janela), comoOQt(direta.ler(), vista))) == 0; }, espera);
        return igual ? testing::AssertionSuccess() : testing::AssertionFailure() << n << " pixels unlike the picture";
    };
    const auto temAFase = [&](int fase) {
        const QImage lida = direta.ler();
        for (const QPoint p : {QPoint(0, 0), QPoint(159, 119), QPoint(77, 45)})
            if (lida.pixel(p + QPoint(80, 60)) != Video::cor(p.x(), p.y(), fase)) return false;
        return true;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return temAFase(0) && !direta.proximoQuadro().isActive(); }, espera));
    EXPECT_TRUE(mostraOQueLe());

    for (const int fase : {40, 80}) {
        video.fase = fase;
        video.update();
        EXPECT_TRUE(QTest::qWaitFor([&] { return temAFase(fase); }, espera)) << "phase " << fase;
        EXPECT_TRUE(mostraOQueLe()) << "phase " << fase;
    }
    // A frame shown and the picture not read since: a pan shows all of it.
    const auto mostrouAFase = [&](int fase) {
        const QImage antes = naTela(janela);
        video.fase = fase;
        video.update();
        return QTest::qWaitFor([&] { return naTela(janela) != antes && !direta.proximoQuadro().isActive(); }, espera);
    };
    ASSERT_TRUE(mostrouAFase(120));
    vista = fonte.translated(-fonte.width() / 4, fonte.height() / 8);
    ASSERT_TRUE(direta.mostrar(janela, vista));
    EXPECT_TRUE(mostraOQueLe()) << "panned";
    // Back, and a frame shown and not read: stopping keeps it.
    vista = fonte;
    ASSERT_TRUE(direta.mostrar(janela, vista));
    ASSERT_TRUE(mostraOQueLe());
    ASSERT_TRUE(mostrouAFase(160));
    direta.parar();
    EXPECT_TRUE(temAFase(160)) << "still again, it keeps what was shown last";
}

INSTANTIATE_TEST_SUITE_P(Vistas, SozinhaNoX,
                         testing::Values(Visao{"TheWindowExactly", QRectF(80, 60, 160, 120)},
                                         Visao{"InsideItAtAFractionalFactor", QRectF(101.3, 77.9, 100, 75)},
                                         Visao{"OverItsEdge", QRectF(60, 40, 160, 120)}),
                         [](const testing::TestParamInfo<Visao>& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace tarvelo
