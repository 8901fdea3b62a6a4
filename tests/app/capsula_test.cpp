// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// The timer capsule on the offscreen platform with two screens: LEFT at (0, 0, 1280, 800),
// the primary, and RIGHT at (1280, 32, 1024, 768) in core points.
#include "app/cronometro/capsula.h"
#include "auxiliares.h"
#include "plataforma/coordenadas.h"
#include "plataforma/falsa/plataforma_falsa.h"

#include <QApplication>
#include <QFontInfo>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tarvelo {
namespace {

// Counts the paint events a widget receives.
class ContaPinturas final : public QObject {
public:
    // Filters the target's events without owning it. Qt drops the filter when this object is
    // destroyed, so it may go before the widget does.
    explicit ContaPinturas(QWidget& alvo) { alvo.installEventFilter(this); }
    int pinturas = 0;
    // What each of them repainted.
    std::vector<QRect> partes;

protected:
    // Returns false throughout, so the widget still gets the event and paints as usual; true would
    // swallow it.
    bool eventFilter(QObject*, QEvent* evento) override {
        if (evento->type() == QEvent::Paint) {
            ++pinturas;
            // The cast holds because the type was checked just above.
            partes.push_back(static_cast<QPaintEvent*>(evento)->rect());
        }
        return false;
    }
};

// Holds a capsule on the fake platform, records what its two callbacks report, and sends it mouse
// events. The capsule starts hidden, so tests about position call mostrar() first.
class CapsulaTest : public testing::Test {
protected:
    CapsulaTest() {
        // The pointer starts on the right screen, so a capsule shown without a stored place goes
        // to that screen's corner unless the test moves the pointer.
        plataforma.definirCursor({1500, 300});
        capsula.aoClicar = [this] { ++cliques; };
        capsula.aoMover = [this](Ponto p) { movidas.push_back(p); };
    }

    // Mouse events as X delivers them: the position in the view and on the screen.
    void mouse(QEvent::Type tipo, QPointF naJanela, Qt::MouseButtons botoes) {
        QWidget& janela = capsula.janela();
        const QPointF global = QPointF(janela.pos()) + naJanela;
        // Qt reports no button as the cause of a move; the buttons being held travel separately in
        // botoes.
        const Qt::MouseButton botao = tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent evento(tipo, naJanela, naJanela, global, botao, botoes, Qt::NoModifier);
        // Delivered synchronously: the capsule's handlers and callbacks have run when this
        // returns.
        QApplication::sendEvent(&capsula.vista(), &evento);
    }
    // Press at `de`, move through the offsets (from the press, on the screen), release.
    void arrastar(QPointF de, const std::vector<QPointF>& passos) {
        mouse(QEvent::MouseButtonPress, de, Qt::LeftButton);
        // Fixed on the screen at the press. With the window at Qt's (1400, 644) and a press at
        // (30, 20) it is (1430, 664), and the offset (100, -100) leads to (1530, 564).
        const QPointF inicio = QPointF(capsula.janela().pos()) + de;
        for (const QPointF& passo : passos) {
            // The window follows the drag, so the position inside it is worked out afresh from
            // where the window is now. Keeping the one from the press would add the window's own
            // movement to each step.
            mouse(QEvent::MouseMove, inicio + passo - QPointF(capsula.janela().pos()), Qt::LeftButton);
        }
        // With no steps the release falls on the press, a plain click; back() on an empty vector
        // is undefined, hence the test.
        const QPointF fim = inicio + (passos.empty() ? QPointF() : passos.back());
        mouse(QEvent::MouseButtonRelease, fim - QPointF(capsula.janela().pos()), Qt::NoButton);
    }

    falsa::PlataformaFalsa plataforma;
    // Built from plataforma, so it must stay declared after it.
    Capsula capsula{plataforma};
    int cliques = 0;
    // The places reported by aoMover, in core points and in the order they came.
    std::vector<Ponto> movidas;
};

// A pointer position and the frame it should lead to, both in core coordinates, where a frame's
// origin is its bottom-left corner.
struct Canto {
    std::string nome;
    Ponto ponteiro;
    Retangulo esperado;
};
void PrintTo(const Canto& c, std::ostream* os) { *os << c.nome; }

class CantoTest : public CapsulaTest, public testing::WithParamInterface<Canto> {};

TEST_P(CantoTest, WithoutAStoredPlaceItGoesToTheTopRightCornerOfThePointersScreen) {
    // Replaces the position set by the fixture; it has to come before mostrar(), which chooses the
    // screen.
    plataforma.definirCursor(GetParam().ponteiro);
    capsula.mostrar(std::nullopt);
    EXPECT_TRUE(capsula.janela().isVisible());
    EXPECT_EQ(capsula.quadro(), GetParam().esperado);
}

// The capsule starts 150 by 56 and keeps 24 from the top and right edges: x = 2304 - 150 - 24 =
// 2130 and y = 800 - 56 - 24 = 720, or x = 1106 on the left screen. The point (2000, 32) counts as
// on neither screen, so it falls back to the primary like (5000, 5000).
INSTANTIATE_TEST_SUITE_P(
    Capsula, CantoTest,
    testing::Values(Canto{"PointerOnTheRightScreen", {1500, 300}, {2304 - 150 - 24, 800 - 56 - 24, 150, 56}},
                    Canto{"PointerOnTheLeftScreen", {100, 100}, {1280 - 150 - 24, 800 - 56 - 24, 150, 56}},
                    // Mouse locations reach the top edge of a screen, never its bottom one.
                    Canto{"PointerOnTheTopRowOfTheRightScreen", {2000, 800}, {2130, 720, 150, 56}},
                    Canto{"PointerOnTheBottomEdgeOfTheRightScreen", {2000, 32}, {1106, 720, 150, 56}},
                    Canto{"PointerOffEveryScreenGoesToThePrimary", {5000, 5000}, {1106, 720, 150, 56}}),
    [](const auto& info) { return info.param.nome; });

// A stored bottom-left corner, and whether it should be used or give way to the default corner.
struct Guardada {
    std::string nome;
    Ponto origem;
    bool usada;
};
void PrintTo(const Guardada& g, std::ostream* os) { *os << g.nome; }

class GuardadaTest : public CapsulaTest, public testing::WithParamInterface<Guardada> {};

TEST_P(GuardadaTest, AStoredPlaceCountsOnlyWhenThePointTenInsideIsOnAScreen) {
    capsula.mostrar(GetParam().origem);
    // Where the fixture's pointer, on the right screen, sends a capsule whose stored place is
    // refused.
    const Retangulo canto{2130, 720, 150, 56};
    const Retangulo ali{GetParam().origem.x, GetParam().origem.y, 150, 56};
    EXPECT_EQ(capsula.quadro(), GetParam().usada ? ali : canto);
}

// The point tested is the origin plus 10 on both axes. (-9, 300) gives (1, 310), on the left
// screen, and is kept; (1500, 21) gives y = 31, one below the right screen's 32; (2294, 300) gives
// x = 2304, just past the right edge.
INSTANTIATE_TEST_SUITE_P(
    Capsula, GuardadaTest,
    testing::Values(Guardada{"OnTheRightScreen", {1400, 100}, true}, Guardada{"OnTheLeftScreen", {20, 30}, true},
                    Guardada{"PartlyOffTheLeftEdge", {-9, 300}, true},
                    Guardada{"OnAScreenSinceDisconnected", {3000, 300}, false},
                    Guardada{"BelowTheRightScreen", {1500, 21}, false},
                    Guardada{"TenInsideFallsOffTheRightEdge", {2294, 300}, false}),
    [](const auto& info) { return info.param.nome; });

// While it is visible, neither a new pointer screen nor another stored place may move it.
TEST_F(CapsulaTest, AVisibleCapsuleStaysWhereItIsWhenShownAgain) {
    capsula.mostrar(Ponto{1400, 100});
    plataforma.definirCursor({100, 100});
    capsula.mostrar(std::nullopt);
    capsula.mostrar(Ponto{20, 30});
    EXPECT_EQ(capsula.quadro().origem(), (Ponto{1400, 100}));
}

TEST_F(CapsulaTest, IsAFloatingPanelOfTheTimerLevelThatNeverTakesTheKeyboard) {
    PainelSemTeclado& janela = capsula.janela();
    EXPECT_TRUE(janela.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(janela.windowFlags().testFlag(Qt::X11BypassWindowManagerHint));
    EXPECT_TRUE(janela.testAttribute(Qt::WA_ShowWithoutActivating));
    // It must take the mouse, being clicked and dragged, although it refuses the keyboard.
    EXPECT_FALSE(janela.windowFlags().testFlag(Qt::WindowTransparentForInput));
    EXPECT_EQ(janela.size(), QSize(150, 56));

    // Counted before showing, so that stacking done while the capsule was built does not matter.
    const int antes = plataforma.niveis().chamadasEmpilhar();
    capsula.mostrar(std::nullopt);
    EXPECT_EQ(plataforma.niveis().chamadasEmpilhar(), antes + 1);
    EXPECT_EQ(plataforma.niveis().ordem(), std::vector<QWidget*>{&janela});
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
}

TEST_F(CapsulaTest, GrowsFromMinimumWidthOnlyWhenTheTextNeedsMoreThanAPointMore) {
    capsula.mostrar(Ponto{1400, 100});
    capsula.atualizar(QStringLiteral("9:59"), FaseCronometro::normal);
    // A precondition that depends on the font: with 40 added the text must still fit in 120, or
    // the exact frame expected next would not follow.
    ASSERT_LT(VistaCapsula::largura(QStringLiteral("9:59")) + 40, 120);
    EXPECT_EQ(capsula.quadro(), (Retangulo{1400, 100, 120, 56}));

    capsula.atualizar(QStringLiteral("59:59"), FaseCronometro::normal);
    const double largura59 = std::max(120.0, VistaCapsula::largura(QStringLiteral("59:59")) + 40);
    // Within a point, because the width may trail the text's by up to that much before the capsule
    // resizes.
    EXPECT_NEAR(capsula.quadro().largura, largura59, 1);

    capsula.atualizar(QStringLiteral("1:00:00"), FaseCronometro::normal);
    const double larguraHora = VistaCapsula::largura(QStringLiteral("1:00:00")) + 40;
    // Past the minimum by more than the one-point slack, so the capsule is bound to grow here.
    ASSERT_GT(larguraHora, 121);
    EXPECT_NEAR(capsula.quadro().largura, larguraHora, 1);
    // Grows to the right: the stored corner stays where it was.
    EXPECT_EQ(capsula.quadro().origem(), (Ponto{1400, 100}));
    EXPECT_EQ(capsula.quadro().altura, 56);

    // Another text of the same length: the digits are all as wide, so nothing moves.
    const QSize antes = capsula.janela().size();
    // Rests on the equal digit widths that DigitsAreThirtyPointSemiboldAndAllAsWide checks.
    capsula.atualizar(QStringLiteral("1:48:37"), FaseCronometro::normal);
    EXPECT_EQ(capsula.janela().size(), antes);
}

// In the default corner the right and top edges are the fixed ones, so the origin moves as the
// width changes: 120 wide, the capsule starts at 2280 - 120 = 2160. A drag ends that, and from
// then on the bottom-left corner is fixed.
TEST_F(CapsulaTest, AtTheDefaultCornerItKeepsToTheCornerAsTheTextWidensAndNarrows) {
    capsula.mostrar(std::nullopt);
    const double direita = 2304 - 24;
    const double topo = capsula.quadro().maxY();
    // Alternates long and short texts, so that both widening and narrowing are seen from the same
    // corner.
    for (const char* texto : {"1:00:00", "9:59", "59:59", "0:05"}) {
        SCOPED_TRACE(texto);
        capsula.atualizar(QString::fromLatin1(texto), FaseCronometro::normal);
        const double largura = std::max(120.0, VistaCapsula::largura(QString::fromLatin1(texto)) + 40);
        EXPECT_NEAR(capsula.quadro().largura, largura, 1);
        EXPECT_EQ(capsula.quadro().maxX(), direita);
        EXPECT_EQ(capsula.quadro().maxY(), topo);
    }

    // Dragged away, it is the user's place: the left edge stays.
    arrastar(QPointF(30, 20), {{-200, 100}});
    // Read after the drag, as this is the place the following changes of width must keep.
    const Ponto ali = capsula.quadro().origem();
    capsula.atualizar(QStringLiteral("1:00:00"), FaseCronometro::normal);
    capsula.atualizar(QStringLiteral("9:59"), FaseCronometro::normal);
    EXPECT_EQ(capsula.quadro().origem(), ali);
}

TEST_F(CapsulaTest, RepaintsOnlyWhenTextOrPhaseChange) {
    capsula.mostrar(std::nullopt);
    capsula.atualizar(QStringLiteral("4:00"), FaseCronometro::normal);
    ContaPinturas conta(capsula.vista());
    // Lets the paints still pending from showing and from the first text happen before the count
    // is read.
    QApplication::processEvents();
    const int depoisDoPrimeiro = conta.pinturas;

    for (int i = 0; i < 3; ++i) {
        capsula.atualizar(QStringLiteral("4:00"), FaseCronometro::normal);
        QApplication::processEvents();
    }
    EXPECT_EQ(conta.pinturas, depoisDoPrimeiro);

    capsula.atualizar(QStringLiteral("4:00"), FaseCronometro::pausado);
    QApplication::processEvents();
    // More, not exactly one more: what matters is that the change was painted.
    EXPECT_GT(conta.pinturas, depoisDoPrimeiro);
    EXPECT_EQ(capsula.vista().fase(), FaseCronometro::pausado);
    const int depoisDaFase = conta.pinturas;
    // The phase stays paused, so this repaint can come from the text alone.
    capsula.atualizar(QStringLiteral("3:59"), FaseCronometro::pausado);
    QApplication::processEvents();
    EXPECT_GT(conta.pinturas, depoisDaFase);
}

// The view drawn into `imagem` where `parte` says, as a window's buffer gets a repaint:
// cleared there first, left alone elsewhere.
void pintarParte(QWidget& vista, QImage& imagem, const QRect& parte) {
    {
        // The inner block ends this painter before render() opens its own, since an image can be
        // painted by one painter at a time.
        QPainter pintor(&imagem);
        // In Source mode the transparent fill replaces the pixels. The default mode would blend it
        // over them and leave the old digits in place.
        pintor.setCompositionMode(QPainter::CompositionMode_Source);
        pintor.fillRect(parte, Qt::transparent);
    }
    // render() puts the region's top-left corner at the given offset, so passing that same corner
    // keeps the part in its place. Leaving out the window background flag keeps the cleared pixels
    // clear.
    vista.render(&imagem, parte.topLeft(), QRegion(parte), QWidget::DrawChildren);
}

TEST_F(CapsulaTest, ANewSecondRepaintsOnlyTheDigitsAtOnceAndLooksAsIfAllWereRedrawn) {
    capsula.mostrar(std::nullopt);
    capsula.atualizar(QStringLiteral("4:00"), FaseCronometro::normal);
    // Finishes the paints owed for the show, so that the next one recorded belongs to the new
    // second.
    QApplication::processEvents();
    ContaPinturas conta(capsula.vista());

    // No event processing: the repaint happens inside the call, not on a later wake-up.
    capsula.atualizar(QStringLiteral("3:59"), FaseCronometro::normal);
    ASSERT_EQ(conta.partes.size(), 1u);
    const QRect parte = conta.partes.front();
    const QRect tudo = capsula.vista().rect();
    const double largura = VistaCapsula::largura(QStringLiteral("3:59"));
    EXPECT_TRUE(tudo.contains(parte));
    EXPECT_LT(parte.width(), tudo.width()) << "the rounded ends are left alone";
    // The digits are centred, so the repainted part must reach at least half the text's width to
    // each side of the middle. QRect::right() is the last column inside, hence the 1 taken off in
    // the next check.
    EXPECT_LE(parte.left(), tudo.center().x() - largura / 2);
    EXPECT_GE(parte.right(), tudo.center().x() + largura / 2 - 1);

    // The old second drawn whole, then the new one over it where the repaint reached: the
    // same as the new second drawn whole.
    QWidget& vista = capsula.vista();
    QImage parcial(tudo.size(), QImage::Format_ARGB32_Premultiplied);
    parcial.fill(Qt::transparent);
    // Goes back to the old second to rebuild the state before the partial repaint. Only the image
    // matters here, not the paints this causes.
    capsula.atualizar(QStringLiteral("4:00"), FaseCronometro::normal);
    pintarParte(vista, parcial, tudo);
    capsula.atualizar(QStringLiteral("3:59"), FaseCronometro::normal);
    pintarParte(vista, parcial, parte);
    QImage inteira(tudo.size(), QImage::Format_ARGB32_Premultiplied);
    inteira.fill(Qt::transparent);
    pintarParte(vista, inteira, tudo);
    EXPECT_EQ(parcial, inteira) << "the partial repaint leaves what a full one draws";

    // A new colour or border concerns the whole plate.
    conta.partes.clear();
    capsula.atualizar(QStringLiteral("0:20"), FaseCronometro::fim);
    ASSERT_EQ(conta.partes.size(), 1u);
    EXPECT_EQ(conta.partes.front(), tudo);
}

// Where the platform can, a new second reaches the screen without Qt's backing store, as the
// same picture Qt would paint; an exposed capsule is repainted Qt's way, whole.
TEST_F(CapsulaTest, ANewSecondIsPaintedDirectlyAsQtWouldPaintItAndAnExposeGoesBackToQt) {
    falsa::PinturaDiretaFalsa& direta = plataforma.pinturaDireta();
    // Makes the fake platform accept direct painting.
    direta.aceitar = true;
    capsula.mostrar(std::nullopt);
    capsula.atualizar(QStringLiteral("4:00"), FaseCronometro::normal);
    QApplication::processEvents();
    ContaPinturas conta(capsula.vista());
    capsula.atualizar(QStringLiteral("3:59"), FaseCronometro::normal);
    // The show has to be settled by a paint of Qt's own before direct painting takes over; the
    // next second is the first to go that way.
    ASSERT_EQ(conta.pinturas, 1) << "the first repaint after a show is Qt's";
    ASSERT_TRUE(direta.pinturas().empty());

    capsula.atualizar(QStringLiteral("3:58"), FaseCronometro::normal);
    ASSERT_EQ(direta.pinturas().size(), 1u);
    EXPECT_EQ(conta.pinturas, 1) << "Qt painted nothing for it";
    const auto& pintura = direta.pinturas().front();
    EXPECT_EQ(pintura.janela, &capsula.janela());
    // The area is in the window's coordinates. Taking off the view's offset in the window gives
    // the view's, which render() needs below.
    const QRect parte = pintura.area.translated(-capsula.vista().mapTo(&capsula.janela(), QPoint()));
    EXPECT_LT(parte.width(), capsula.vista().width()) << "the digits' part only";
    QImage qt(parte.size(), QImage::Format_ARGB32_Premultiplied);
    qt.fill(Qt::transparent);
    // Draws just that part with its corner at the image's (0, 0), as the recorded picture has it.
    capsula.vista().render(&qt, QPoint(), QRegion(parte), QWidget::DrawChildren);
    EXPECT_EQ(pintura.imagem, qt);

    // Read after the render() above, which itself sent a paint event to the counter.
    const std::size_t antes = conta.partes.size();
    QExposeEvent exposicao{QRegion(capsula.janela().rect())};
    // Sent to the native window's QWindow, where expose events arrive, and not to the widget.
    QApplication::sendEvent(capsula.janela().windowHandle(), &exposicao);
    QApplication::processEvents();
    ASSERT_GT(conta.partes.size(), antes);
    // The first paint after the expose must cover the whole view, not just the digits.
    EXPECT_EQ(conta.partes[antes], capsula.vista().rect());
}

TEST_F(CapsulaTest, DigitsAreThirtyPointSemiboldAndAllAsWide) {
    const QFont& fonte = VistaCapsula::fonte();
    EXPECT_EQ(fonte.pixelSize(), 30);
    // QFontInfo describes the font really matched, not the one asked for, so this fails if the
    // system has no weight heavy enough.
    EXPECT_GE(QFontInfo(fonte).weight(), int(QFont::DemiBold));
    const double zero = VistaCapsula::largura(QStringLiteral("0"));
    for (const char* digito : {"1", "2", "3", "4", "5", "6", "7", "8", "9"}) {
        // With equal digits a change of second does not alter the width, so the capsule does not
        // jitter and repainting the digits' part is enough.
        EXPECT_DOUBLE_EQ(VistaCapsula::largura(QString::fromLatin1(digito)), zero) << digito;
    }
}

// --- what it paints ------------------------------------------------------------------------

struct Pintura {
    std::string nome;
    FaseCronometro fase;
    QColor texto;
    bool borda;
};
void PrintTo(const Pintura& p, std::ostream* os) { *os << p.nome; }

// Compares channel by channel and ignores alpha; callers that care about alpha check it
// themselves.
bool perto(QRgb pixel, const QColor& cor, int tolerancia) {
    return std::abs(qRed(pixel) - cor.red()) <= tolerancia && std::abs(qGreen(pixel) - cor.green()) <= tolerancia &&
           std::abs(qBlue(pixel) - cor.blue()) <= tolerancia;
}

int quantos(const QImage& imagem, const QColor& cor, int tolerancia = 6) {
    int n = 0;
    for (int y = 0; y < imagem.height(); ++y) {
        for (int x = 0; x < imagem.width(); ++x) {
            const QRgb p = imagem.pixel(x, y);
            // The plate is translucent, so a fully opaque pixel is one the glyph covers whole. The
            // blended edges of the digits are not counted.
            if (qAlpha(p) == 255 && perto(p, cor, tolerancia)) ++n;
        }
    }
    return n;
}

class PinturaTest : public CapsulaTest, public testing::WithParamInterface<Pintura> {};

TEST_P(PinturaTest, DigitsInThePhaseColourOnADarkPlateWithABorderNearTheEnd) {
    const Pintura& p = GetParam();
    capsula.atualizar(QStringLiteral("0:42"), p.fase);
    // Converted so that pixel() reads plain colours and alpha whatever format the rendering came
    // in.
    const QImage imagem = teste::renderizar(capsula.janela()).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(imagem.size(), QSize(120, 56));

    EXPECT_GE(quantos(imagem, p.texto), 40) << "the digits' own colour";
    for (const QColor& outra : {QColor(255, 255, 255), QColor(255, 194, 61), QColor(255, 69, 58),
                                QColor(166, 166, 166)}) {
        // The end and expired phases share a colour, so the comparison is by colour and not by
        // phase.
        if (outra != p.texto) {
            EXPECT_EQ(quantos(imagem, outra, 3), 0) << outra.name().toStdString();
        }
    }
    // Plate: white level 0.08 at alpha 0.82, left of the digits.
    const QRgb placa = imagem.pixel(20, 28);
    EXPECT_NEAR(qAlpha(placa), qRound(0.82 * 255), 1);
    // Fully rounded ends: the corners are see-through.
    EXPECT_EQ(qAlpha(imagem.pixel(2, 2)), 0);
    // The mirror of (2, 2) in a 120 by 56 image: 119 - 2 and 55 - 2.
    EXPECT_EQ(qAlpha(imagem.pixel(117, 53)), 0);
    // The border runs 2 points wide just inside the edge, at the text colour's alpha 0.9.
    const QRgb borda = imagem.pixel(60, 1);
    if (p.borda) {
        // 0.9 of 255 is about 229, and the plate beneath can only add to it, so 220 leaves room
        // for rounding.
        EXPECT_GE(qAlpha(borda), 220);
        EXPECT_TRUE(perto(borda, p.texto, 30)) << std::hex << borda;
    } else {
        EXPECT_TRUE(perto(borda, QColor(20, 20, 20), 2)) << std::hex << borda;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Capsula, PinturaTest,
    testing::Values(Pintura{"Normal", FaseCronometro::normal, QColor(255, 255, 255), false},
                    Pintura{"Warning", FaseCronometro::aviso, QColor(255, 194, 61), false},
                    Pintura{"End", FaseCronometro::fim, QColor(255, 69, 58), true},
                    Pintura{"Expired", FaseCronometro::esgotado, QColor(255, 69, 58), true},
                    Pintura{"Paused", FaseCronometro::pausado, QColor(166, 166, 166), false}),
    [](const auto& info) { return info.param.nome; });

// Nothing blends without a compositor, so the mask must cut the round ends and the plate must turn
// opaque. Both are undone when one returns.
TEST_F(CapsulaTest, WithoutACompositorItIsCutRoundAndFilledOpaque) {
    capsula.atualizar(QStringLiteral("0:42"), FaseCronometro::normal);
    plataforma.compositor().definir(false);
    const QRegion mascara = capsula.janela().mask();
    ASSERT_FALSE(mascara.isEmpty());
    EXPECT_FALSE(mascara.contains(QPoint(0, 0)));
    EXPECT_FALSE(mascara.contains(QPoint(119, 55)));
    // The middles of the top and left edges: the cut takes the corners and leaves the straight and
    // outermost parts.
    EXPECT_TRUE(mascara.contains(QPoint(60, 1)));
    EXPECT_TRUE(mascara.contains(QPoint(1, 28)));

    // Every pixel the mask lets through is opaque: nothing can show black.
    const QImage imagem = teste::renderizar(capsula.janela()).convertToFormat(QImage::Format_ARGB32);
    int furos = 0;
    for (int y = 0; y < imagem.height(); ++y) {
        for (int x = 0; x < imagem.width(); ++x) {
            // A hole is a pixel inside the mask that is not fully opaque.
            if (mascara.contains(QPoint(x, y)) && qAlpha(imagem.pixel(x, y)) != 255) ++furos;
        }
    }
    EXPECT_EQ(furos, 0);
    // The same plate grey as with a compositor, now at full alpha and so matched exactly.
    EXPECT_EQ(imagem.pixel(20, 28), qRgb(20, 20, 20));

    plataforma.compositor().definir(true);
    EXPECT_TRUE(capsula.janela().mask().isEmpty());
    EXPECT_FALSE(capsula.vista().opaca());
}

// --- the mouse -----------------------------------------------------------------------------

struct Gesto {
    std::string nome;
    std::vector<QPointF> passos;
    bool clique;
    QPointF deslocamento;
};
void PrintTo(const Gesto& g, std::ostream* os) { *os << g.nome; }

class GestoTest : public CapsulaTest, public testing::WithParamInterface<Gesto> {};

TEST_P(GestoTest, UnderThreePointsIsAClickBeyondADragThatReportsItsEndOnce) {
    const Gesto& g = GetParam();
    capsula.mostrar(Ponto{1400, 100});
    const QPoint antes = capsula.janela().pos();
    arrastar(QPointF(30, 20), g.passos);

    EXPECT_EQ(cliques, g.clique ? 1 : 0);
    // A click must leave the window in place, even after small wobbles.
    EXPECT_EQ(capsula.janela().pos(), antes + g.deslocamento.toPoint());
    if (g.clique) {
        EXPECT_TRUE(movidas.empty());
    } else {
        // Core points: y grows upward.
        const Ponto fim{1400 + g.deslocamento.x(), 100 - g.deslocamento.y()};
        // One entry, however many moves there were: the place is reported when the drag ends.
        EXPECT_EQ(movidas, std::vector<Ponto>{fim});
        EXPECT_EQ(capsula.quadro().origem(), fim);
    }
}

// The threshold is distance from the press: (-2, 2) is about 2.83 and still a click, (3, 0) is
// exactly 3 and a drag. The points travelled before the threshold are not lost, as the long drag
// ends the full (100, -100) away.
INSTANTIATE_TEST_SUITE_P(
    Capsula, GestoTest,
    testing::Values(Gesto{"PressAndRelease", {}, true, {}},
                    Gesto{"WobbleUnderThreePoints", {{1, 1}, {2, -1}, {-2, 2}, {1, 0}}, true, {}},
                    Gesto{"ThreePointsStartADrag", {{3, 0}}, false, {3, 0}},
                    Gesto{"DragOfAHundredPoints", {{2, 0}, {10, -10}, {60, -40}, {100, -100}}, false, {100, -100}},
                    // Once a drag, always a drag: coming back does not make it a click.
                    Gesto{"DragThatComesBack", {{20, 0}, {1, 0}}, false, {1, 0}}),
    [](const auto& info) { return info.param.nome; });

// Where a drag leaves the capsule: wholly inside the monitor that has the most of it, or the
// nearest one when it lies on none; that place is what gets stored.
struct Soltura {
    std::string nome;
    // How far the pointer travels from the press, on the screen.
    QPointF passo;
    // The panel's top-left corner afterwards, in Qt's coordinates.
    QPoint fica;
};
void PrintTo(const Soltura& s, std::ostream* os) { *os << s.nome; }

class SolturaTest : public CapsulaTest, public testing::WithParamInterface<Soltura> {};

TEST_P(SolturaTest, ADropOffTheMonitorsEndsWhollyOnTheOneWithMostOfItAndThatIsStored) {
    // Qt's top-left (1800, 644): wholly on RIGHT, which ends 768 down.
    capsula.mostrar(Ponto{1800, 100});
    // Half the way first, so that the drag is under way before the final position is reached.
    arrastar(QPointF(30, 20), {GetParam().passo / 2, GetParam().passo});
    EXPECT_EQ(capsula.janela().pos(), GetParam().fica);
    // From Qt's top-left corner to the core's bottom-left: a Qt y of 712 gives 800 - 712 - 56 =
    // 32, the right screen's bottom edge.
    const Ponto fim{double(GetParam().fica.x()), double(800 - GetParam().fica.y() - 56)};
    EXPECT_EQ(movidas, std::vector<Ponto>{fim});
    EXPECT_EQ(capsula.quadro().origem(), fim);
}

// Moving by -600 puts the capsule at 1200 to 1350, with 80 on the left and 70 on the right, so it
// goes left to 1130. Moving by -570 leaves 50 and 100, so it goes right to 1280. Down by 146 it
// lies at 790 to 846, on no monitor, and rises to the nearest one's bottom.
INSTANTIATE_TEST_SUITE_P(
    Capsula, SolturaTest,
    testing::Values(Soltura{"WhollyOnTheRightMonitor", {-100, -300}, {1700, 344}},
                    Soltura{"HalfBelowTheShorterRightMonitor", {0, 100}, {1800, 768 - 56}},
                    Soltura{"InTheGapBelowTheRightMonitor", {0, 146}, {1800, 768 - 56}},
                    Soltura{"PastTheRightEdge", {450, 0}, {2304 - 150, 644}},
                    Soltura{"AboveTheTop", {0, -700}, {1800, 0}},
                    Soltura{"AcrossBothMostlyOnTheLeft", {-600, 0}, {1280 - 150, 644}},
                    Soltura{"AcrossBothMostlyOnTheRight", {-570, 0}, {1280, 644}},
                    Soltura{"BelowTheLeftMonitorTooFarForTheRight", {-1700, 300}, {100, 800 - 56}}),
    [](const auto& info) { return info.param.nome; });

TEST_F(CapsulaTest, OtherButtonsNeitherClickNorDrag) {
    capsula.mostrar(Ponto{1400, 100});
    QWidget& janela = capsula.janela();
    const QPointF local(30, 20);
    // A whole press, move and release with the right button.
    for (const QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseMove, QEvent::MouseButtonRelease}) {
        // 40 points is well past the drag threshold, so a capsule that ignored which button was
        // used would move and report it.
        const QPointF ponto = tipo == QEvent::MouseButtonPress ? local : local + QPointF(40, 0);
        QMouseEvent evento(tipo, ponto, ponto, QPointF(janela.pos()) + ponto,
                           tipo == QEvent::MouseMove ? Qt::NoButton : Qt::RightButton,
                           tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(&capsula.vista(), &evento);
    }
    EXPECT_EQ(cliques, 0);
    EXPECT_TRUE(movidas.empty());
    EXPECT_EQ(capsula.quadro().origem(), (Ponto{1400, 100}));
}

// --- back onto a screen ----------------------------------------------------------------------

struct Fuga {
    std::string nome;
    // The panel's top-left corner in Qt's coordinates, where a drag or a screen change left it.
    QPoint ondeFicou;
    // Whether the capsule should return to the default corner or be left where it is.
    bool volta;
};
void PrintTo(const Fuga& f, std::ostream* os) { *os << f.nome; }

class FugaTest : public CapsulaTest, public testing::WithParamInterface<Fuga> {};

TEST_P(FugaTest, ComesBackToTheCornerOnlyWhenItsMiddleNinthIsOffEveryScreen) {
    capsula.mostrar(std::nullopt);
    // Moves the window directly, with no drag, so the correction made at the end of a drag plays
    // no part.
    capsula.janela().move(GetParam().ondeFicou);
    capsula.garantirNaTela();
    EXPECT_TRUE(capsula.janela().isVisible());
    // The default corner in Qt's coordinates, on the right screen where the fixture's pointer is.
    const QPoint canto(2304 - 150 - 24, 24);
    EXPECT_EQ(capsula.janela().pos(), GetParam().volta ? canto : GetParam().ondeFicou);
}

// At x = 2253 the middle starts at 2303, one point inside the edge at 2304, and the capsule stays.
// At 2264 it starts at 2314 and the capsule returns, though 40 points still show. At y = -40 the
// middle third of the 56 ends above 0.
INSTANTIATE_TEST_SUITE_P(
    Capsula, FugaTest,
    testing::Values(Fuga{"WhollyOnAScreen", {300, 300}, false},
                    // 150 wide: the middle ninth spans 50 to 100 from the left edge.
                    Fuga{"MiddleJustOnTheRightEdge", {2304 - 51, 300}, false},
                    Fuga{"OnlyASliverOnTheRightEdge", {2304 - 40, 300}, true},
                    Fuga{"OnlyASliverAboveTheTop", {300, -40}, true},
                    Fuga{"InTheGapBelowTheRightScreen", {1800, 770}, true},
                    Fuga{"FarAway", {9000, 9000}, true}),
    [](const auto& info) { return info.param.nome; });

// Never shown, so the check must neither show it nor move it, even from a place off both screens.
TEST_F(CapsulaTest, AHiddenCapsuleStaysHiddenOnAScreenChange) {
    capsula.janela().move(9000, 9000);
    capsula.garantirNaTela();
    EXPECT_FALSE(capsula.janela().isVisible());
    EXPECT_EQ(capsula.janela().pos(), QPoint(9000, 9000));
}

}  // namespace
}  // namespace tarvelo
