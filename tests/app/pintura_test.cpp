// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/destaque/janela_camada.h"
#include "app/destaque/janela_do_contorno.h"
#include "app/destaque/pintura.h"
#include "auxiliares.h"
#include "core/enums.h"
#include "core/geometria.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QVariantAnimation>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvelo {
namespace {

// Draws highlights and click ripples on an overlay window and checks the geometry, the rendered
// pixels, the window mask and the repainted region. A test builds a JanelaCamada on the first
// screen, drives its Pintura with a point whose y grows upwards, and compares in window
// coordinates, where y grows downwards. The overlay's second argument chooses between a
// compositor, where translucent pixels are judged from a render, and none, where the mask and the
// separate outline window must be judged together. Movement tests need the window shown and
// exposed first, and events processed after each draw, because they watch real paint events
// through event filters.
const QScreen& primeiraTela() { return *QGuiApplication::screens().at(0); }

Preferencias preferencias(Estilo estilo, Tamanho tamanho = Tamanho::medio, CorClaranto cor = CorClaranto::amarelo) {
    Preferencias p;
    p.estilo = estilo;
    p.tamanho = tamanho;
    p.cor = cor;
    return p;
}

// Builds the expected colour from the same rgb() table of 0 to 1 components, so a change of
// palette does not break the tests.
QColor esperada(CorClaranto cor) {
    const Rgb c = rgb(cor);
    return QColor::fromRgbF(float(c.r), float(c.g), float(c.b));
}

// Alpha may differ by 2 and each colour channel by 3, which absorbs rounding when premultiplied
// pixels are converted back.
void esperarCor(const QImage& imagem, QPoint onde, QColor cor, int alfa) {
    const QColor lida = imagem.pixelColor(onde);
    EXPECT_NEAR(lida.alpha(), alfa, 2) << "at " << onde.x() << "," << onde.y();
    // A fully transparent pixel has no meaningful colour, so callers pass an empty QColor with
    // alpha 0 and the channels are not compared.
    if (alfa == 0) return;
    EXPECT_NEAR(lida.red(), cor.red(), 3) << "at " << onde.x() << "," << onde.y();
    EXPECT_NEAR(lida.green(), cor.green(), 3) << "at " << onde.x() << "," << onde.y();
    EXPECT_NEAR(lida.blue(), cor.blue(), 3) << "at " << onde.x() << "," << onde.y();
}

// The local point (200, 300) of the 1280×800 screen is (200, 500) in the window.
constexpr Ponto ponto{200, 300};
constexpr QPoint centro{200, 500};

// What an overlay and its outline's window show together, in the overlay's coordinates.
QRegion mostrado(JanelaCamada& janela) {
    // Qt returns an empty mask when none is set, which means the whole window shows. A window
    // hidden by its mask therefore needs a non-empty region lying outside its rectangle; the
    // intersection then comes out empty.
    QRegion regiao = janela.mask().isEmpty() ? QRegion(janela.rect()) : janela.mask() & janela.rect();
    const JanelaDoContorno* contorno = janela.pintura().contorno();
    if (contorno != nullptr && contorno->isVisible()) {
        // The outline's mask is relative to its own window. Adding the difference of the two
        // positions brings it into the overlay's coordinates.
        regiao += contorno->mask().translated(contorno->pos() - janela.pos());
    }
    return regiao;
}

// Composes what the user would see: the overlay's render, then the outline's window laid over it
// at its offset. With a hidden or absent outline the overlay's render is returned as it is.
QImage naTela(JanelaCamada& janela) {
    QImage imagem = teste::renderizar(janela);
    JanelaDoContorno* contorno = janela.pintura().contorno();
    if (contorno == nullptr || !contorno->isVisible()) return imagem;
    QPainter painter(&imagem);
    // The clip stands in for the window system, which shows the outline's window only inside its
    // mask.
    painter.setClipRegion(contorno->mask().translated(contorno->pos() - janela.pos()));
    painter.drawImage(contorno->pos() - janela.pos(), teste::renderizar(*contorno));
    return imagem;
}

// One highlight case. raio and traco are the radius and stroke width expected for that style and
// size, in window pixels.
struct Forma {
    std::string nome;
    Estilo estilo;
    Tamanho tamanho;
    double raio;
    double traco;
};
// GoogleTest finds this by argument lookup and prints the case's name in failures instead of a
// dump of its bytes.
void PrintTo(const Forma& f, std::ostream* os) { *os << f.nome; }

class FormaDoDestaque : public testing::TestWithParam<Forma> {};

TEST_P(FormaDoDestaque, ShowsOnlyItsStyleCentredOnThePoint) {
    const Forma& f = GetParam();
    JanelaCamada janela(primeiraTela(), true);
    Pintura& pintura = janela.pintura();
    pintura.desenhar(ponto, preferencias(f.estilo, f.tamanho, CorClaranto::verde));

    // Checked over each style, so a layer left visible beside the requested one fails too.
    for (const Estilo e : allCases<Estilo>()) EXPECT_EQ(pintura.visivel(e), e == f.estilo);
    ASSERT_TRUE(pintura.destaque());
    const Pintura::Destaque& d = *pintura.destaque();
    // The rectangle encloses the circle. For a medium ring of radius 32 around (200, 500) it is x
    // 168, y 468, 64 wide and 64 high.
    EXPECT_EQ(d.circulo, QRectF(centro.x() - f.raio, centro.y() - f.raio, 2 * f.raio, 2 * f.raio));
    EXPECT_EQ(d.traco, f.traco);
    EXPECT_EQ(d.cor, esperada(CorClaranto::verde));
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Pintura, FormaDoDestaque,
                         testing::Values(Forma{"SmallRing", Estilo::anel, Tamanho::pequeno, 22, 3},
                                         Forma{"MediumRing", Estilo::anel, Tamanho::medio, 32, 4},
                                         Forma{"LargeDisc", Estilo::disco, Tamanho::grande, 46, 5},
                                         Forma{"MediumSpotlight", Estilo::holofote, Tamanho::medio, 96, 4},
                                         Forma{"LargeSpotlight", Estilo::holofote, Tamanho::grande, 138, 5}),
                         [](const auto& info) { return info.param.nome; });

TEST(Pintura, ChangingTheStyleLeavesOneLayerVisibleAndHidingLeavesNone) {
    JanelaCamada janela(primeiraTela(), true);
    Pintura& pintura = janela.pintura();
    pintura.desenhar(ponto, preferencias(Estilo::holofote));
    // No esconder() in between: drawing another style must itself put the previous layer away.
    pintura.desenhar(ponto, preferencias(Estilo::disco));
    EXPECT_TRUE(pintura.visivel(Estilo::disco));
    EXPECT_FALSE(pintura.visivel(Estilo::holofote));
    EXPECT_FALSE(pintura.visivel(Estilo::anel));

    pintura.esconder();
    for (const Estilo e : allCases<Estilo>()) EXPECT_FALSE(pintura.visivel(e));
}

TEST(Pintura, RingIsAnOpaqueStrokeOfTheColourWithAClearCentre) {
    JanelaCamada janela(primeiraTela(), true);
    janela.pintura().desenhar(ponto, preferencias(Estilo::anel, Tamanho::medio, CorClaranto::amarelo));
    const QImage imagem = teste::renderizar(janela);

    const QColor amarelo = esperada(CorClaranto::amarelo);
    esperarCor(imagem, centro + QPoint(32, 0), amarelo, 255);
    esperarCor(imagem, centro + QPoint(0, -32), amarelo, 255);
    esperarCor(imagem, centro, {}, 0);
    // A stroke 4 wide centred on radius 32 covers 30 to 34. The probes at 25 and 40 fall on either
    // side of it, clear of the antialiased edges.
    esperarCor(imagem, centro + QPoint(25, 0), {}, 0);
    esperarCor(imagem, centro + QPoint(40, 0), {}, 0);
    esperarCor(imagem, QPoint(5, 5), {}, 0);
}

TEST(Pintura, DiscIsFilledAtAThirdOfTheColourWithoutStroke) {
    JanelaCamada janela(primeiraTela(), true);
    janela.pintura().desenhar(ponto, preferencias(Estilo::disco, Tamanho::medio, CorClaranto::azul));
    const QImage imagem = teste::renderizar(janela);

    const QColor azul = esperada(CorClaranto::azul);
    const int alfa = qRound(Geometria::opacidadeDisco * 255);
    esperarCor(imagem, centro, azul, alfa);
    // With a stroke 4 wide, radius 30 would be where it starts and the alpha would rise towards
    // 255. The fill's alpha here shows there is none, and 36 is already outside the disc.
    esperarCor(imagem, centro + QPoint(30, 0), azul, alfa);
    esperarCor(imagem, centro + QPoint(36, 0), {}, 0);
}

TEST(Pintura, SpotlightVeilsTheWholeScreenButTheHole) {
    JanelaCamada janela(primeiraTela(), true);
    janela.pintura().desenhar(ponto, preferencias(Estilo::holofote, Tamanho::medio, CorClaranto::vermelho));
    const QImage imagem = teste::renderizar(janela);

    const int veu = qRound(Geometria::escurecimentoHolofote * 255);
    esperarCor(imagem, centro, {}, 0);
    // The hole has radius 96, so 90 is still clear and 100 is already veiled. The two corners, (0,
    // 0) and (1279, 799), show that the veil reaches the ends of the screen.
    esperarCor(imagem, centro + QPoint(90, 0), {}, 0);
    esperarCor(imagem, centro + QPoint(100, 0), Qt::black, veu);
    esperarCor(imagem, QPoint(0, 0), Qt::black, veu);
    esperarCor(imagem, QPoint(1279, 799), Qt::black, veu);
}

TEST(Pintura, WithoutCompositorOnlyOpaqueOutlinesShowThroughTheMask) {
    JanelaCamada janela(primeiraTela(), false);
    Pintura& pintura = janela.pintura();
    // Before anything shows the mask already hides the whole window.
    EXPECT_TRUE(mostrado(janela).isEmpty());

    pintura.desenhar(ponto, preferencias(Estilo::disco, Tamanho::medio, CorClaranto::rosa));
    QImage imagem = naTela(janela);
    // A mask either shows a pixel or hides it, so the translucent fill is dropped and just an
    // opaque outline of the disc remains.
    esperarCor(imagem, centro + QPoint(32, 0), esperada(CorClaranto::rosa), 255);
    esperarCor(imagem, centro, {}, 0);
    EXPECT_TRUE(mostrado(janela).contains(centro + QPoint(32, 0)));
    EXPECT_FALSE(mostrado(janela).contains(centro));

    pintura.desenhar(ponto, preferencias(Estilo::holofote, Tamanho::medio));
    imagem = naTela(janela);
    // The spotlight's outline is black although the preferences carry the default yellow: it
    // stands for the veil, not for the highlight's colour.
    esperarCor(imagem, centro + QPoint(96, 0), Qt::black, 255);
    esperarCor(imagem, QPoint(5, 5), {}, 0);
    EXPECT_TRUE(mostrado(janela).contains(centro + QPoint(0, 96)));
    EXPECT_FALSE(mostrado(janela).contains(QPoint(5, 5)));
    EXPECT_FALSE(mostrado(janela).contains(centro));

    pintura.esconder();
    EXPECT_TRUE(mostrado(janela).isEmpty());
}

TEST(Pintura, WithoutCompositorAMoveOnlyMovesTheOutlinesWindow) {
    JanelaCamada janela(primeiraTela(), false);
    Pintura& pintura = janela.pintura();
    int mostradas = 0;
    // Called when the outline's window is shown. Counting the calls tells a plain move from a hide
    // and show.
    pintura.aoMostrarContorno = [&](QWidget&) { ++mostradas; };
    pintura.desenhar(ponto, preferencias(Estilo::holofote, Tamanho::medio));
    ASSERT_TRUE(pintura.contorno());
    const QRegion forma = pintura.contorno()->forma();
    const QPoint antes = pintura.contorno()->pos();
    // The outline's window is as small as the outline, not the screen.
    EXPECT_EQ(pintura.contorno()->size(), forma.boundingRect().size());
    // Radius 96 plus 4 on each side gives at most 200 pixels, far less than the 1280 of the
    // screen.
    EXPECT_LE(pintura.contorno()->width(), 2 * (96 + 4));

    // Moves within a display frame wait for its end, and only the last one goes.
    pintura.desenhar({ponto.x + 1, ponto.y}, preferencias(Estilo::holofote, Tamanho::medio));
    pintura.desenhar({ponto.x + 3, ponto.y - 1}, preferencias(Estilo::holofote, Tamanho::medio));
    EXPECT_EQ(pintura.contorno()->pos(), antes);
    // The point went 3 right and 1 down in local terms, and y is flipped, so the window moves by
    // (3, 1). Up to a second is allowed for the frame to end.
    EXPECT_TRUE(QTest::qWaitFor([&] { return pintura.contorno()->pos() == antes + QPoint(3, 1); }, 1000));
    EXPECT_EQ(pintura.contorno()->forma(), forma);
    // The overlay itself still shows nothing; what is visible comes from the outline's window
    // alone.
    EXPECT_TRUE(janela.mask().intersected(janela.rect()).isEmpty());
    EXPECT_TRUE(mostrado(janela).contains(centro + QPoint(3 + 96, 1)));
    // Seen from the new centre this pixel is at (90, -1), about 90 away and so inside the hole,
    // short of the outline at 96.
    EXPECT_FALSE(mostrado(janela).contains(centro + QPoint(96 - 3, 0)));
    EXPECT_EQ(mostradas, 1);

    pintura.desenhar({ponto.x + 10, ponto.y}, preferencias(Estilo::holofote, Tamanho::medio));
    // Carries out the waiting move now instead of at the end of the frame. The result is 10 from
    // the first position, not from the last one, since positions follow the point and do not add
    // up.
    pintura.contorno()->moverPendente();
    EXPECT_EQ(pintura.contorno()->pos(), antes + QPoint(10, 0));

    // A new style is a new shape, in its own colour, at once.
    pintura.desenhar(ponto, preferencias(Estilo::anel, Tamanho::medio, CorClaranto::azul));
    EXPECT_NE(pintura.contorno()->forma(), forma);
    esperarCor(naTela(janela), centro + QPoint(32, 0), esperada(CorClaranto::azul), 255);

    // Hidden and shown again, it is put back in its level again.
    pintura.esconder();
    EXPECT_FALSE(pintura.contorno()->isVisible());
    pintura.desenhar(ponto, preferencias(Estilo::anel));
    EXPECT_TRUE(pintura.contorno()->isVisible());
    EXPECT_EQ(mostradas, 2);
}

TEST(Pintura, ACompositorStartingLiftsTheMaskAndStoppingPutsItBack) {
    JanelaCamada janela(primeiraTela(), false);
    Pintura& pintura = janela.pintura();
    pintura.desenhar(ponto, preferencias(Estilo::holofote));

    // No new desenhar() follows: the switch alone must turn the outline back into the full veil,
    // and the call with false must undo it.
    pintura.definirCompositor(true);
    EXPECT_TRUE(janela.mask().isEmpty());
    EXPECT_FALSE(pintura.contorno()->isVisible());
    esperarCor(naTela(janela), QPoint(5, 5), Qt::black, qRound(Geometria::escurecimentoHolofote * 255));

    pintura.definirCompositor(false);
    EXPECT_FALSE(mostrado(janela).contains(QPoint(5, 5)));
    EXPECT_TRUE(mostrado(janela).contains(centro + QPoint(96, 0)));
}

TEST(Pintura, RippleStartsInsideTheRingGrowsFadesAndGoes) {
    JanelaCamada janela(primeiraTela(), true);
    Pintura& pintura = janela.pintura();
    pintura.mostrarClique(ponto, CorClaranto::azul, Tamanho::grande, true);

    ASSERT_EQ(pintura.ondas().size(), 1u);
    const Pintura::Onda& onda = pintura.ondas().front();
    EXPECT_EQ(onda.centro, QPointF(centro));
    // 0.6 of the large radius: 0.6 × 46 = 27.6. The medium and small sizes below follow as 19.2
    // and 13.2.
    EXPECT_DOUBLE_EQ(onda.raio, 27.6);
    EXPECT_EQ(onda.traco, 5);
    EXPECT_EQ(onda.cor, esperada(CorClaranto::azul));
    ASSERT_TRUE(onda.animacao);
    EXPECT_EQ(onda.animacao->duration(), 400);
    EXPECT_EQ(onda.animacao->state(), QAbstractAnimation::Running);

    // Ease-out: half the time is well past half the way.
    onda.animacao->setCurrentTime(200);
    EXPECT_NEAR(onda.progresso, 0.6846, 0.005);
    EXPECT_NEAR(onda.escala(), 1 + 0.8 * 0.6846, 0.005);
    EXPECT_NEAR(onda.opacidade(), 1 - 0.6846, 0.005);
    const QImage meio = teste::renderizar(janela);
    // At this moment the scale is about 1.548, so the radius is 27.6 × 1.548 ≈ 42.7, probed at 43.
    // The opacity of 0.3154 gives an alpha of about 80.
    const int raioMeio = qRound(27.6 * onda.escala());
    const QColor lida = meio.pixelColor(centro + QPoint(raioMeio, 0));
    EXPECT_NEAR(lida.alpha(), qRound(onda.opacidade() * 255), 3);

    // Reaching the duration finishes the animation, which removes the ripple from the list. The
    // reference onda must not be used after this line.
    onda.animacao->setCurrentTime(400);
    EXPECT_TRUE(pintura.ondas().empty());
}

TEST(Pintura, EachRippleRemovesOnlyItselfAndNoneIsLeftBehind) {
    JanelaCamada janela(primeiraTela(), true);
    Pintura& pintura = janela.pintura();
    for (int i = 0; i < 10; ++i) pintura.mostrarClique({100.0 + i, 100}, CorClaranto::amarelo, Tamanho::medio, true);
    ASSERT_EQ(pintura.ondas().size(), 10u);

    auto segunda = std::next(pintura.ondas().begin());
    // Copied, because finishing the animation on the next line destroys the ripple it belongs to.
    const QPointF centroDaSegunda = segunda->centro;
    segunda->animacao->setCurrentTime(400);
    ASSERT_EQ(pintura.ondas().size(), 9u);
    for (const Pintura::Onda& o : pintura.ondas()) EXPECT_NE(o.centro, centroDaSegunda);

    // The animations are collected first: finishing one removes its ripple, which would break a
    // loop running over the list itself.
    std::vector<QVariantAnimation*> restantes;
    for (const Pintura::Onda& o : pintura.ondas()) restantes.push_back(o.animacao.get());
    for (QVariantAnimation* a : restantes) a->setCurrentTime(400);
    EXPECT_TRUE(pintura.ondas().empty());
}

TEST(Pintura, RippleWithoutAnimationStaysAtItsFirstFrame) {
    JanelaCamada janela(primeiraTela(), true);
    Pintura& pintura = janela.pintura();
    pintura.mostrarClique(ponto, CorClaranto::vermelho, Tamanho::pequeno, false);
    ASSERT_EQ(pintura.ondas().size(), 1u);
    EXPECT_FALSE(pintura.ondas().front().animacao);
    EXPECT_DOUBLE_EQ(pintura.ondas().front().raio, 13.2);
    // With no animation the progress stays at 0, so the stroke is drawn at scale 1 and full
    // opacity.
    esperarCor(teste::renderizar(janela), centro + QPoint(13, 0), esperada(CorClaranto::vermelho), 255);
}

TEST(Pintura, RippleWithoutCompositorIsCutIntoTheMask) {
    JanelaCamada janela(primeiraTela(), false);
    Pintura& pintura = janela.pintura();
    pintura.mostrarClique(ponto, CorClaranto::verde, Tamanho::medio, true);
    // The medium ripple starts at radius 19.2, so 19 lies on its stroke. Ripples are cut into the
    // overlay's own mask, not into the outline's window.
    EXPECT_TRUE(janela.mask().contains(centro + QPoint(19, 0)));
    pintura.ondas().front().animacao->setCurrentTime(400);
    EXPECT_TRUE(janela.mask().intersected(janela.rect()).isEmpty());
}

// Records what the overlay is asked to repaint.
class Reparos : public QObject {
public:
    QRegion regiao;
    bool eventFilter(QObject*, QEvent* evento) override {
        if (evento->type() == QEvent::Paint) regiao += static_cast<QPaintEvent*>(evento)->region();
        // Returning false lets the event go on to the window, which still paints normally.
        return false;
    }
};

// QRect takes a width, so the box runs from c - raio to c + raio - 1. With 38 around x = 200 it
// covers 162 to 237.
QRect caixa(QPoint c, int raio) { return QRect(c.x() - raio, c.y() - raio, 2 * raio, 2 * raio); }

struct Movimento {
    std::string nome;
    Estilo estilo;
    // Half the side of the box that may be repainted around each centre.
    int alcance;
    // True when a small step must leave the middle of the shape out of the repaint.
    bool meioIntacto;
};
void PrintTo(const Movimento& m, std::ostream* os) { *os << m.nome; }

class ReparoDoMovimento : public testing::TestWithParam<Movimento> {};

TEST_P(ReparoDoMovimento, RepaintsOnlyTheOldAndNewBoxes) {
    const Movimento& m = GetParam();
    JanelaCamada janela(primeiraTela(), true);
    Reparos reparos;
    janela.installEventFilter(&reparos);
    janela.show();
    // Paint events reach only an exposed window; without the wait the recorded region could stay
    // empty.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));

    const Preferencias prefs = preferencias(m.estilo);
    janela.pintura().desenhar(ponto, prefs);
    // Delivers the first paint now, so that clearing the record below leaves just what the move
    // causes.
    QCoreApplication::processEvents();
    ASSERT_FALSE(reparos.regiao.isEmpty());

    reparos.regiao = QRegion();
    const Ponto outro{ponto.x + 300, ponto.y - 100};
    janela.pintura().desenhar(outro, prefs);
    QCoreApplication::processEvents();

    // The point moved by (300, -100) locally, which is (300, 100) in the window. Anything
    // repainted outside these two boxes is wasted work.
    const QRegion permitida = QRegion(caixa(centro, m.alcance)) + caixa(centro + QPoint(300, 100), m.alcance);
    EXPECT_FALSE(reparos.regiao.isEmpty());
    EXPECT_TRUE(reparos.regiao.subtracted(permitida).isEmpty());

    // A step of a few pixels: the clear middle of the spotlight's hole is left alone.
    reparos.regiao = QRegion();
    janela.pintura().desenhar({outro.x + 3, outro.y + 2}, prefs);
    QCoreApplication::processEvents();
    EXPECT_FALSE(reparos.regiao.isEmpty());
    // The probe lies between the old centre at (300, 100) and the new one at (303, 98), both
    // relative to centro. Ring and disc repaint it with their small boxes; the spotlight needs
    // only the rim of its hole.
    EXPECT_EQ(reparos.regiao.contains(centro + QPoint(301, 99)), !m.meioIntacto);
    janela.hide();
}

// Plays the window's backing store: each repaint clears what it covers and paints only there.
class Espelho : public QObject {
public:
    explicit Espelho(JanelaCamada& janela) : janela_(janela), imagem(janela.size(), QImage::Format_ARGB32_Premultiplied) {
        imagem.fill(Qt::transparent);
    }
    bool eventFilter(QObject*, QEvent* evento) override {
        if (evento->type() != QEvent::Paint) return false;
        const auto* pintura = static_cast<QPaintEvent*>(evento);
        QPainter painter(&imagem);
        // Source mode replaces pixels, so filling with transparent erases them. In the usual
        // SourceOver mode the fill would change nothing and old strokes would remain.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect& r : pintura->region()) painter.fillRect(r, Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        // Clipped to the exact region, because the rectangle passed to pintar() is just its
        // bounding box and may cover pixels that were never cleared.
        painter.setClipRegion(pintura->region());
        janela_.pintura().pintar(painter, pintura->rect());
        return false;
    }

private:
    JanelaCamada& janela_;

public:
    QImage imagem;
};

TEST_P(ReparoDoMovimento, PartialRepaintsLeaveWhatAFullPaintWould) {
    const Movimento& m = GetParam();
    JanelaCamada janela(primeiraTela(), true);
    Espelho espelho(janela);
    janela.installEventFilter(&espelho);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    const Preferencias prefs = preferencias(m.estilo);
    // Steps from one pixel to far jumps, sideways, down and diagonal, ending on half pixels. Old
    // and new shapes overlap in the short steps and are fully apart in the jump to (600, 100).
    const std::vector<Ponto> caminho{ponto,      {203, 302}, {215, 302},  {245, 302}, {245, 332}, {275, 362},
                                     {600, 100}, {601, 100}, {590.5, 121.5}};
    for (const Ponto& p : caminho) {
        janela.pintura().desenhar(p, prefs);
        // Run after each step, otherwise Qt would merge the updates and the separate partial
        // repaints would go untested.
        QCoreApplication::processEvents();
    }
    // render() paints through the filters too: the mirror must not see it.
    janela.removeEventFilter(&espelho);
    const QImage inteira = teste::renderizar(janela);
    int diferentes = 0;
    QPoint primeiro(-1, -1);
    for (int y = 0; y < inteira.height(); ++y) {
        for (int x = 0; x < inteira.width(); ++x) {
            // Pixels must match exactly. The counter grows only on a mismatch, and its value
            // before growing marks the first one, which the failure message reports.
            if (espelho.imagem.pixel(x, y) != inteira.pixel(x, y) && diferentes++ == 0) primeiro = QPoint(x, y);
        }
    }
    EXPECT_EQ(diferentes, 0) << "first at " << primeiro.x() << "," << primeiro.y();
    janela.hide();
}

// Reach of ring and disc: radius 32, half of the stroke of 4, and 4 to spare, 38 in all. The
// spotlight has 96 and 4 to spare. Both tests of the fixture run with these cases.
INSTANTIATE_TEST_SUITE_P(Pintura, ReparoDoMovimento,
                         testing::Values(Movimento{"Ring", Estilo::anel, 32 + 2 + 4, false},
                                         Movimento{"Disc", Estilo::disco, 32 + 2 + 4, false},
                                         Movimento{"Spotlight", Estilo::holofote, 96 + 4, true}),
                         [](const auto& info) { return info.param.nome; });

}  // namespace
}  // namespace tarvelo
