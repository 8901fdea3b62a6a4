// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/desenho/caminho_qt.h"
#include "app/desenho/tela_de_desenho.h"
#include "auxiliares.h"
#include "auxiliares_desenho.h"
#include "core/ferramenta.h"

#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace tarvelo {
namespace {

using teste::DesenhoTest;

// Straight (unpremultiplied) colour and alpha of one pixel.
QColor pixel(const QImage& imagem, QPoint onde) { return imagem.pixelColor(onde); }

void esperarCor(const QImage& imagem, QPoint onde, QColor cor, int alfa) {
    const QColor lida = pixel(imagem, onde);
    EXPECT_NEAR(lida.alpha(), alfa, 2) << "at " << onde.x() << "," << onde.y();
    EXPECT_NEAR(lida.red(), cor.red(), 3) << "at " << onde.x() << "," << onde.y();
    EXPECT_NEAR(lida.green(), cor.green(), 3) << "at " << onde.x() << "," << onde.y();
    EXPECT_NEAR(lida.blue(), cor.blue(), 3) << "at " << onde.x() << "," << onde.y();
}

void esperarVazio(const QImage& imagem, QPoint onde) {
    EXPECT_EQ(pixel(imagem, onde).alpha(), 0) << "at " << onde.x() << "," << onde.y();
}

// Pixels of a colour close to red at full strength.
QRect limitesDoVermelho(const QImage& imagem) {
    QRect limites;
    for (int y = 0; y < imagem.height(); ++y) {
        for (int x = 0; x < imagem.width(); ++x) {
            const QColor c = imagem.pixelColor(x, y);
            if (c.alpha() > 200 && c.red() > 200 && c.green() < 140 && c.blue() < 140) {
                limites |= QRect(x, y, 1, 1);
            }
        }
    }
    return limites;
}

const QColor vermelho = corQt(CorClaranto::vermelho);

class PinturaTest : public DesenhoTest {
protected:
    QImage imagem() { return teste::renderizar(janela); }
};

struct LinhaQuadro {
    std::string nome;
    Quadro quadro;
    QColor cor;
    int alfa;
};

class QuadroTest : public PinturaTest, public testing::WithParamInterface<LinhaQuadro> {};

TEST_P(QuadroTest, BoardFillsTheWholeCanvas) {
    tela.definirQuadro(GetParam().quadro);
    const QImage i = imagem();
    for (const QPoint p : {QPoint(0, 0), QPoint(640, 400), QPoint(1279, 799)}) {
        esperarCor(i, p, GetParam().cor, GetParam().alfa);
    }
}

INSTANTIATE_TEST_SUITE_P(Quadros, QuadroTest,
                         testing::Values(LinhaQuadro{"NoneLetsTheScreenThrough", Quadro::nenhum, QColor(0, 0, 0), 0},
                                         LinhaQuadro{"White", Quadro::branco, QColor(250, 250, 247), 255},
                                         LinhaQuadro{"Black", Quadro::negro, QColor(28, 33, 31), 255}),
                         [](const testing::TestParamInfo<LinhaQuadro>& info) { return info.param.nome; });

TEST_F(PinturaTest, PenStrokeIsFourPointsWideWithRoundEnds) {
    arrastar({{100, 100}, {200, 100}, {300, 100}});
    const QImage i = imagem();
    for (const QPoint p : {QPoint(100, 100), QPoint(200, 99), QPoint(250, 101), QPoint(300, 100)}) {
        esperarCor(i, p, vermelho, 255);
    }
    esperarCor(i, QPoint(99, 100), vermelho, 255);
    for (const QPoint p : {QPoint(200, 95), QPoint(200, 104), QPoint(95, 100), QPoint(304, 100)}) {
        esperarVazio(i, p);
    }
}

TEST_F(PinturaTest, HighlighterIsFortyPercentAndDoesNotDarkenWhereItCrossesItself) {
    tela.definirFerramenta(Ferramenta::marcaTexto);
    arrastar({{100, 100}, {300, 300}, {300, 100}, {100, 300}});
    const QImage i = imagem();
    esperarCor(i, QPoint(150, 150), vermelho, 102);
    esperarCor(i, QPoint(200, 200), vermelho, 102);
    esperarVazio(i, QPoint(200, 150));
}

TEST_F(PinturaTest, HighlighterOnTheWhiteBoardTintsIt) {
    tela.definirQuadro(Quadro::branco);
    tela.definirFerramenta(Ferramenta::marcaTexto);
    arrastar({{100, 100}, {300, 100}});
    const QColor c = pixel(imagem(), QPoint(200, 100));
    EXPECT_EQ(c.alpha(), 255);
    EXPECT_NEAR(c.red(), 0.6 * 250 + 0.4 * 255, 3);
    EXPECT_NEAR(c.green(), 0.6 * 250 + 0.4 * 69, 3);
}

TEST_F(PinturaTest, PenClickIsADotButHighlighterClickShowsNothing) {
    arrastar({{100, 100}, {100, 100}});
    tela.definirFerramenta(Ferramenta::marcaTexto);
    arrastar({{400, 400}, {400, 400}});
    ASSERT_EQ(tela.desenho().tracos.size(), 2u);
    const QImage i = imagem();
    esperarCor(i, QPoint(100, 100), vermelho, 255);
    for (int d = -10; d <= 10; ++d) {
        esperarVazio(i, QPoint(400 + d, 400));
        esperarVazio(i, QPoint(400, 400 + d));
    }
}

struct LinhaForma {
    std::string nome;
    Ferramenta ferramenta;
    QPoint de;
    QPoint ate;
    std::vector<QPoint> pintados;
    std::vector<QPoint> vazios;
};

class FormaTest : public PinturaTest, public testing::WithParamInterface<LinhaForma> {};

TEST_P(FormaTest, ShapeIsOutlinedNotFilled) {
    const LinhaForma& linha = GetParam();
    tela.definirFerramenta(linha.ferramenta);
    arrastar({linha.de, (linha.de + linha.ate) / 2, linha.ate});
    const QImage i = imagem();
    for (const QPoint p : linha.pintados) esperarCor(i, p, vermelho, 255);
    for (const QPoint p : linha.vazios) esperarVazio(i, p);
}

INSTANTIATE_TEST_SUITE_P(
    Formas, FormaTest,
    testing::Values(LinhaForma{"Rectangle", Ferramenta::retangulo, {100, 100}, {300, 200},
                               {{200, 100}, {200, 200}, {100, 150}, {300, 150}, {100, 100}},
                               {{200, 150}, {200, 106}}},
                    LinhaForma{"Ellipse", Ferramenta::elipse, {100, 100}, {300, 200},
                               {{200, 100}, {200, 199}, {100, 150}, {299, 150}},
                               {{200, 150}, {102, 102}}},
                    // The head's arms leave the tip 28 degrees off the shaft, 18 points long.
                    LinhaForma{"ArrowHasAnOpenHead", Ferramenta::seta, {100, 100}, {300, 100},
                               {{200, 100}, {292, 104}, {292, 96}},
                               {{292, 108}, {292, 92}, {200, 106}}}),
    [](const testing::TestParamInfo<LinhaForma>& info) { return info.param.nome; });

TEST_F(PinturaTest, StrokeBeingDrawnIsPaintedButNotTheEraser) {
    QTest::mousePress(&tela, Qt::LeftButton, {}, {100, 100});
    QTest::mouseMove(&tela, {200, 100});
    esperarCor(imagem(), QPoint(150, 100), vermelho, 255);
    QTest::mouseRelease(&tela, Qt::LeftButton, {}, {200, 100});

    tela.definirFerramenta(Ferramenta::borracha);
    QTest::mousePress(&tela, Qt::LeftButton, {}, {600, 600});
    QTest::mouseMove(&tela, {620, 600});
    const QImage i = imagem();
    esperarVazio(i, QPoint(600, 600));
    esperarCor(i, QPoint(150, 100), vermelho, 255);
    QTest::mouseRelease(&tela, Qt::LeftButton, {}, {620, 600});
}

TEST_F(PinturaTest, UndoEraseAllAndBoardChangesShowAtOnce) {
    arrastar({{100, 100}, {300, 100}});
    esperarCor(imagem(), QPoint(200, 100), vermelho, 255);
    tela.desfazer();
    esperarVazio(imagem(), QPoint(200, 100));
    tela.desfazer();

    arrastar({{100, 100}, {300, 100}});
    tela.definirQuadro(Quadro::negro);
    QImage i = imagem();
    esperarCor(i, QPoint(200, 100), vermelho, 255);
    esperarCor(i, QPoint(200, 300), QColor(28, 33, 31), 255);

    tela.apagarTudo();
    i = imagem();
    esperarCor(i, QPoint(200, 100), QColor(28, 33, 31), 255);

    tela.desfazer();
    tela.limpar();
    esperarCor(imagem(), QPoint(200, 100), QColor(28, 33, 31), 255);
}

TEST_F(PinturaTest, EraserRemovesThePixelsOfWhatItTouches) {
    arrastar({{100, 100}, {300, 100}});
    arrastar({{100, 500}, {300, 500}});
    tela.definirFerramenta(Ferramenta::borracha);
    arrastar({{200, 90}, {200, 110}});
    const QImage i = imagem();
    esperarVazio(i, QPoint(200, 100));
    esperarCor(i, QPoint(200, 500), vermelho, 255);
}

TEST_F(PinturaTest, CommittedTextStaysWhereItWasTypedWithAShadow) {
    janela.mostrar();
    tela.definirFerramenta(Ferramenta::texto);
    QTest::mouseClick(&tela, Qt::LeftButton, {}, {200, 300});
    QTest::keyClicks(tela.caixa(), "HMH");
    const QRect digitado = limitesDoVermelho(imagem());
    ASSERT_FALSE(digitado.isEmpty());
    QTest::keyClick(tela.caixa(), Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const QImage i = imagem();
    const QRect pintado = limitesDoVermelho(i);
    ASSERT_FALSE(pintado.isEmpty());
    EXPECT_NEAR(pintado.left(), digitado.left(), 2);
    EXPECT_NEAR(pintado.top(), digitado.top(), 2);
    EXPECT_NEAR(pintado.right(), digitado.right(), 2);
    EXPECT_NEAR(pintado.bottom(), digitado.bottom(), 2);

    // Below the glyphs lies only the shadow: dark and translucent.
    const QColor sombra = pixel(i, QPoint(pintado.left() + 3, pintado.bottom() + 2));
    EXPECT_GT(sombra.alpha(), 20);
    EXPECT_LT(sombra.alpha(), 180);
    EXPECT_LT(sombra.red(), 60);
    esperarVazio(i, QPoint(pintado.left() + 3, pintado.bottom() + 10));
}

// A freehand stroke is painted piece by piece while it is drawn and laid into the layer as
// it is at the release; when the layer is redone, it is painted anew square by square. The
// pixels must be the same as the stroke painted whole in one go, on a fresh image.

QImage pintadoInteiro(const Traco& traco, Quadro quadro) {
    QImage imagem(QSize(1280, 800), QImage::Format_ARGB32_Premultiplied);
    imagem.fill(TelaDeDesenho::corDoQuadro(quadro));
    QPainter painter(&imagem);
    PintorDeTracos().pintar(painter, traco, imagem.height(), imagem.rect());
    return imagem;
}

struct Diferenca {
    // The largest difference of one channel of one pixel, and how many pixels differ by more
    // than the threshold given.
    int maior = 0;
    int pixels = 0;
};

Diferenca comparar(const QImage& a, const QImage& b, int limiar = 0) {
    Diferenca d;
    for (int y = 0; y < a.height(); ++y) {
        const auto* la = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* lb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (la[x] == lb[x]) continue;
            int aqui = 0;
            for (const int desvio : {0, 8, 16, 24}) {
                aqui = std::max(aqui, std::abs(int((la[x] >> desvio) & 0xff) - int((lb[x] >> desvio) & 0xff)));
            }
            d.maior = std::max(d.maior, aqui);
            if (aqui > limiar) ++d.pixels;
        }
    }
    return d;
}

// A curve that crosses itself many times, about 13 points between recorded positions.
std::vector<QPoint> rabisco() {
    std::vector<QPoint> pontos;
    for (int i = 0; i <= 600; ++i) {
        const double t = 2 * std::numbers::pi * i / 600;
        pontos.emplace_back(int(std::lround(640 + 520 * std::sin(3 * t))), int(std::lround(400 + 330 * std::sin(4 * t))));
    }
    return pontos;
}

struct LinhaIncremental {
    std::string nome;
    Ferramenta ferramenta;
    std::vector<QPoint> pontos;
    Quadro quadro;
    // Shift is held from this move to the next `retos` moves; none when 0.
    std::size_t retoDe = 0;
    std::size_t retos = 0;
};
void PrintTo(const LinhaIncremental& l, std::ostream* os) { *os << l.nome; }

class IncrementalTest : public PinturaTest, public testing::WithParamInterface<LinhaIncremental> {
protected:
    // Shown, as drawing mode shows it: a canvas that never was gets its size only when first
    // painted, and then paints everything afresh.
    void SetUp() override {
        janela.mostrar();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
        QCoreApplication::processEvents();
    }

    // What is on screen now: the window's flushed pixels.
    QImage naTela() {
        QCoreApplication::processEvents();
        return janela.screen()->grabWindow(janela.winId()).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }

    static void esperarIgual(const QImage& pintado, const QImage& inteiro, const char* quando) {
        // Not a value off: a piece left out, cut short or blended twice shows at once.
        const Diferenca d = comparar(pintado, inteiro);
        EXPECT_EQ(d.maior, 0) << quando << ": " << d.pixels << " pixels differ";
    }
};

TEST_P(IncrementalTest, StrokeShowsAsPaintedWholeWhileDrawnAfterTheReleaseAndWhenRedone) {
    const LinhaIncremental& linha = GetParam();
    tela.definirQuadro(linha.quadro);
    tela.definirFerramenta(linha.ferramenta);
    QTest::mousePress(&tela, Qt::LeftButton, {}, linha.pontos.front());
    for (std::size_t i = 1; i < linha.pontos.size(); ++i) {
        const bool shift = i >= linha.retoDe && i < linha.retoDe + linha.retos;
        QTest::mouseEvent(QTest::MouseMove, &tela, Qt::NoButton, shift ? Qt::ShiftModifier : Qt::KeyboardModifiers(),
                          linha.pontos[i]);
        // A display frame every few moves, as a steady mouse gives them.
        if (i % 5 == 0) tela.repintarPendente();
    }
    tela.repintarPendente();
    ASSERT_TRUE(tela.desenho().atual);
    const QImage atual = pintadoInteiro(*tela.desenho().atual, linha.quadro);
    esperarIgual(imagem(), atual, "while drawn");
    // The grab shows a see-through canvas as opaque: only a board can be compared.
    if (linha.quadro != Quadro::nenhum) esperarIgual(naTela(), atual, "on screen while drawn");

    QTest::mouseRelease(&tela, Qt::LeftButton, {}, linha.pontos.back());
    ASSERT_EQ(tela.desenho().tracos.size(), 1u);
    const QImage inteiro = pintadoInteiro(tela.desenho().tracos.back(), linha.quadro);
    esperarIgual(imagem(), inteiro, "after the release");
    if (linha.quadro != Quadro::nenhum) esperarIgual(naTela(), inteiro, "on screen after the release");

    // A board change paints the layer anew, every stroke with it.
    tela.definirQuadro(linha.quadro == Quadro::negro ? Quadro::branco : Quadro::negro);
    tela.definirQuadro(linha.quadro);
    esperarIgual(imagem(), inteiro, "painted anew");
}

// Emptying the drawing lets the stroke's pixels go with their memory; the next stroke starts
// on a clean image and shows exactly as painted whole, with nothing of the strokes before.
TEST_F(PinturaTest, AStrokeAfterTheDrawingWasEmptiedShowsAsPaintedWhole) {
    const std::vector<QPoint> caminho = rabisco();
    for (const bool limpando : {false, true}) {
        SCOPED_TRACE(limpando ? "cleared" : "erased");
        arrastar(caminho);
        limpando ? tela.limpar() : tela.apagarTudo();
        QTest::mousePress(&tela, Qt::LeftButton, {}, {300, 300});
        for (const QPoint p : {QPoint(360, 340), QPoint(300, 420), QPoint(420, 380)}) {
            QTest::mouseEvent(QTest::MouseMove, &tela, Qt::NoButton, {}, p);
        }
        tela.repintarPendente();
        ASSERT_TRUE(tela.desenho().atual);
        EXPECT_EQ(comparar(imagem(), pintadoInteiro(*tela.desenho().atual, Quadro::nenhum)).maior, 0);
        QTest::mouseRelease(&tela, Qt::LeftButton, {}, {420, 380});
        ASSERT_EQ(tela.desenho().tracos.size(), 1u);
        EXPECT_EQ(comparar(imagem(), pintadoInteiro(tela.desenho().tracos.back(), Quadro::nenhum)).maior, 0);
        tela.limpar();
    }
}

std::vector<LinhaIncremental> linhasIncrementais() {
    const std::vector<QPoint> saltos{{50, 50},   {1200, 700}, {60, 700},  {1250, 60},  {640, 400},
                                     {100, 400}, {1180, 420}, {650, 30},  {640, 780},  {20, 20}};
    const std::vector<QPoint> fora{{100, 100}, {-200, 300}, {400, 500}, {1500, 600}, {700, 900}, {640, 300}, {20, 780}};
    return {
        {"PenCrossingItselfOnNoBoard", Ferramenta::caneta, rabisco(), Quadro::nenhum},
        {"HighlighterCrossingItselfOnNoBoard", Ferramenta::marcaTexto, rabisco(), Quadro::nenhum},
        {"HighlighterCrossingItselfOnTheWhiteBoard", Ferramenta::marcaTexto, rabisco(), Quadro::branco},
        {"SegmentsLongerThanTheSquares", Ferramenta::caneta, saltos, Quadro::negro},
        {"LeavingTheCanvasAndComingBack", Ferramenta::marcaTexto, fora, Quadro::branco},
        {"ShiftInTheMiddleThenFreehandAgain", Ferramenta::caneta, rabisco(), Quadro::branco, 200, 30},
    };
}

INSTANTIATE_TEST_SUITE_P(Incremental, IncrementalTest, testing::ValuesIn(linhasIncrementais()),
                         [](const testing::TestParamInfo<LinhaIncremental>& info) { return info.param.nome; });

// The canvas works out a freehand stroke's coverage itself; it must look as the toolkit's own
// pen would draw the same line, to within how the two share out edge pixels.
TEST(PinturaLivre, FreehandStrokesLookAsTheToolkitsPenDrawsThem) {
    std::vector<Ponto> pontos;
    for (int i = 0; i <= 240; ++i) {
        const double t = 2 * std::numbers::pi * i / 200;
        pontos.push_back({640 + 300 * std::cos(t) + 1.1 * i, 400 + 200 * std::sin(1.3 * t)});
    }
    for (const Ferramenta f : {Ferramenta::caneta, Ferramenta::marcaTexto}) {
        const Traco traco(f, CorClaranto::vermelho, pontos);
        const QImage nosso = pintadoInteiro(traco, Quadro::branco);
        QImage qt(nosso.size(), QImage::Format_ARGB32_Premultiplied);
        qt.fill(TelaDeDesenho::corDoQuadro(Quadro::branco));
        {
            QPainter painter(&qt);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(corQt(traco.cor, opacidade(f)), largura(f), Qt::SolidLine,
                                f == Ferramenta::marcaTexto ? Qt::FlatCap : Qt::RoundCap, Qt::RoundJoin));
            painter.drawPath(paraQPainterPath(traco.caminho(), qt.height()));
        }
        // A line half a pixel off, or a point too wide or narrow, is a whole edge of pixels
        // off by a hundred and more.
        const Diferenca d = comparar(nosso, qt, 16);
        EXPECT_LE(d.maior, 64) << rawValue(f);
        EXPECT_LE(d.pixels, 100) << rawValue(f);
    }
}

// A picture of the screen in place of the see-through background.

// Blue on the left half, yellow on the right.
QImage fundoDeDuasCores(QSize tamanho) {
    QImage fundo(tamanho, QImage::Format_RGB32);
    fundo.fill(Qt::yellow);
    QPainter(&fundo).fillRect(QRect(0, 0, tamanho.width() / 2, tamanho.height()), Qt::blue);
    return fundo;
}

struct LinhaFundo {
    std::string nome;
    QSize tamanho;
    Quadro quadro;
    // Expected at the left and the right half, away from the stroke.
    QColor esquerda;
    QColor direita;
};

class FundoTest : public PinturaTest, public testing::WithParamInterface<LinhaFundo> {};

TEST_P(FundoTest, PictureShowsWhereNoBoardIsUnderTheStrokes) {
    const LinhaFundo& linha = GetParam();
    tela.definirFundo(fundoDeDuasCores(linha.tamanho));
    arrastar({{100, 100}, {300, 100}});
    tela.definirQuadro(linha.quadro);
    const QImage i = imagem();
    esperarCor(i, QPoint(200, 100), vermelho, 255);
    for (const QPoint p : {QPoint(0, 0), QPoint(200, 300), QPoint(600, 799)}) esperarCor(i, p, linha.esquerda, 255);
    for (const QPoint p : {QPoint(680, 0), QPoint(1000, 300), QPoint(1279, 799)}) {
        esperarCor(i, p, linha.direita, 255);
    }
}

const QColor branco(250, 250, 247);
const QColor negro(28, 33, 31);

INSTANTIATE_TEST_SUITE_P(
    Fundos, FundoTest,
    testing::Values(LinhaFundo{"NoBoard", {1280, 800}, Quadro::nenhum, Qt::blue, Qt::yellow},
                    LinhaFundo{"SmallerPictureIsStretched", {320, 200}, Quadro::nenhum, Qt::blue, Qt::yellow},
                    LinhaFundo{"WhiteBoardCoversIt", {1280, 800}, Quadro::branco, branco, branco},
                    LinhaFundo{"BlackBoardCoversIt", {1280, 800}, Quadro::negro, negro, negro}),
    [](const testing::TestParamInfo<LinhaFundo>& info) { return info.param.nome; });

TEST_F(PinturaTest, PictureComesBackWithTheBoardGoneAndGoesWhenCleared) {
    tela.definirFundo(fundoDeDuasCores({1280, 800}));
    tela.definirQuadro(Quadro::branco);
    tela.definirQuadro(Quadro::nenhum);
    esperarCor(imagem(), QPoint(200, 300), Qt::blue, 255);
    // The highlighter tints the picture rather than replacing it.
    tela.definirFerramenta(Ferramenta::marcaTexto);
    arrastar({{100, 500}, {300, 500}});
    const QColor tinta = pixel(imagem(), QPoint(200, 500));
    EXPECT_EQ(tinta.alpha(), 255);
    EXPECT_NEAR(tinta.red(), 0.4 * vermelho.red(), 3);
    EXPECT_NEAR(tinta.blue(), 0.6 * 255 + 0.4 * vermelho.blue(), 3);

    tela.definirFundo({});
    esperarVazio(imagem(), QPoint(200, 300));
}

// Repaints.

// The areas the canvas repaints, as Qt asks it to.
class Pinturas : public QObject {
public:
    std::vector<QRect> areas;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Paint) areas.push_back(static_cast<QPaintEvent*>(evento)->rect());
        return QObject::eventFilter(objeto, evento);
    }
};

class RepinturaTest : public PinturaTest {
protected:
    void SetUp() override {
        janela.mostrar();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
        QCoreApplication::processEvents();
        tela.installEventFilter(&pinturas);
    }

    void mover(QPoint p, Qt::KeyboardModifiers teclas = {}) {
        QTest::mouseEvent(QTest::MouseMove, &tela, Qt::NoButton, teclas, p);
        // Each move's repaint on its own, not one a frame.
        tela.repintarPendente();
        QCoreApplication::processEvents();
    }

    // What is on screen now: the window's flushed pixels, not a fresh full paint.
    QImage naTela() {
        tela.repintarPendente();
        return semEsperar();
    }

    // The same without asking for what a drag left waiting for the next frame.
    QImage semEsperar() {
        QCoreApplication::processEvents();
        const QPixmap captura = janela.screen()->grabWindow(janela.winId());
        return captura.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }

    Pinturas pinturas;
};

TEST_F(RepinturaTest, FreehandDragRepaintsOnlyItsNewSegmentHoweverLargeTheDrawing) {
    for (int y = 20; y < 780; y += 15) arrastar({{20, y}, {640, y + 5}, {1260, y}});
    QCoreApplication::processEvents();
    QTest::mousePress(&tela, Qt::LeftButton, {}, {100, 400});
    QCoreApplication::processEvents();
    pinturas.areas.clear();
    for (int x = 110; x <= 600; x += 10) mover({x, 400 + (x % 30)});
    ASSERT_GE(pinturas.areas.size(), 40u);
    for (const QRect& area : pinturas.areas) {
        EXPECT_LE(area.width(), 24);
        EXPECT_LE(area.height(), 44);
    }
    QTest::mouseRelease(&tela, Qt::LeftButton, {}, {600, 400});
}

TEST_F(RepinturaTest, DragMovesWithinAFrameShareOneRepaintAndTheReleaseShowsAllAtOnce) {
    // A board: the grab shows a see-through canvas as opaque.
    tela.definirQuadro(Quadro::branco);
    QTest::mousePress(&tela, Qt::LeftButton, {}, {100, 400});
    QCoreApplication::processEvents();
    pinturas.areas.clear();
    constexpr int movimentos = 12;
    for (int i = 1; i <= movimentos; ++i) {
        QTest::mouseEvent(QTest::MouseMove, &tela, Qt::NoButton, {}, {100 + 8 * i, 400 + 3 * (i % 2)});
        QCoreApplication::processEvents();
    }
    // Every point is recorded at once even though the screen waits for the frame; only a
    // machine slowed down past several frames repaints in between.
    ASSERT_TRUE(tela.desenho().atual);
    EXPECT_EQ(tela.desenho().atual->pontos.size(), std::size_t(movimentos + 1));
    EXPECT_LT(pinturas.areas.size(), std::size_t(movimentos / 3));
    QTest::mouseRelease(&tela, Qt::LeftButton, {}, {100 + 8 * movimentos, 400});
    EXPECT_EQ(semEsperar(), imagem());
}

TEST_F(RepinturaTest, ShapeDragRepaintsWhereItWasAndWhereItIs) {
    tela.definirFerramenta(Ferramenta::retangulo);
    QTest::mousePress(&tela, Qt::LeftButton, {}, {100, 100});
    mover({400, 300});
    pinturas.areas.clear();
    mover({200, 150});
    QRegion pintado;
    for (const QRect& area : pinturas.areas) pintado += area;
    // Both rectangles with their line: the big one's pixels go, the small one's appear.
    EXPECT_TRUE(QRegion(98, 98, 305, 205).subtracted(pintado).isEmpty());
    EXPECT_LT(pintado.boundingRect().width() * pintado.boundingRect().height(), 1280 * 800 / 10);
    QTest::mouseRelease(&tela, Qt::LeftButton, {}, {200, 150});
}

TEST_F(RepinturaTest, PartialRepaintsLeaveTheScreenAsAFullPaintWould) {
    tela.definirQuadro(Quadro::branco);
    arrastar({{50, 50}, {400, 60}, {700, 500}});
    tela.definirFerramenta(Ferramenta::marcaTexto);
    QTest::mousePress(&tela, Qt::LeftButton, {}, {100, 400});
    for (int x = 110; x <= 400; x += 15) mover({x, 450 + x % 40});
    // Shift turns the stroke straight, away from where the freehand line ran; letting go
    // brings the freehand line back.
    mover({420, 200}, Qt::ShiftModifier);
    EXPECT_EQ(naTela(), imagem());
    mover({440, 250});
    QTest::mouseRelease(&tela, Qt::LeftButton, {}, {440, 250});
    tela.definirFerramenta(Ferramenta::elipse);
    QTest::mousePress(&tela, Qt::LeftButton, {}, {600, 600});
    mover({900, 780});
    mover({650, 620});
    QTest::mouseRelease(&tela, Qt::LeftButton, {}, {650, 620});

    EXPECT_EQ(naTela(), imagem());
}

TEST_F(RepinturaTest, WithAPictureBehindDragsStillRepaintOnlyWhatChangedAndExactly) {
    tela.definirFundo(fundoDeDuasCores({1280, 800}));
    arrastar({{50, 50}, {700, 60}, {900, 500}});
    QCoreApplication::processEvents();
    QTest::mousePress(&tela, Qt::LeftButton, {}, {100, 400});
    QCoreApplication::processEvents();
    pinturas.areas.clear();
    for (int x = 110; x <= 900; x += 10) mover({x, 400 + (x % 30)});
    ASSERT_GE(pinturas.areas.size(), 70u);
    for (const QRect& area : pinturas.areas) {
        EXPECT_LE(area.width(), 24);
        EXPECT_LE(area.height(), 44);
    }
    EXPECT_EQ(naTela(), imagem());
    QTest::mouseRelease(&tela, Qt::LeftButton, {}, {900, 400});
    EXPECT_EQ(naTela(), imagem());
}

}  // namespace
}  // namespace tarvelo
