// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/destaque/camadas.h"
#include "app/destaque/janela_do_contorno.h"
#include "auxiliares.h"
#include "plataforma/falsa/plataforma_falsa.h"

#include <QApplication>
#include <QBackingStore>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tarvelo {
namespace {

// The two test screens in core coordinates: the right one is 32 points shorter and
// top-aligned, so its bottom edge sits at y = 32.
const Retangulo esquerda{0, 0, 1280, 800};
// Core y grows upward and Qt's grows downward from the left screen's top, so this screen's y = 32
// is 800 - 32 - 768 = 0 in Qt's geometry.
const Retangulo direita{1280, 32, 1024, 768};

// Every overlay window there is, shown or not.
std::vector<const JanelaCamada*> janelasDeCamada() {
    // Qt promises no order for its top-level widgets, so callers must not pair these by index with
    // screens or with folhas().
    std::vector<const JanelaCamada*> janelas;
    for (const QWidget* janela : QApplication::topLevelWidgets()) {
        // A widget of another class casts to null and is left out.
        if (const auto* camada = dynamic_cast<const JanelaCamada*>(janela)) janelas.push_back(camada);
    }
    return janelas;
}

class CamadasTest : public testing::Test {
protected:
    // Declared before camadas, which is built from its levels and compositor and has to be
    // destroyed before them.
    falsa::PlataformaFalsa plataforma;
    Camadas camadas{plataforma.niveis(), plataforma.compositor()};
    Preferencias prefs;
};

// The second montar() runs with no remover() between, so a build that added to the first would
// show up as four sheets or four registrations.
TEST_F(CamadasTest, BuildingTwiceLeavesOneOverlayPerScreenCoveringIt) {
    // An assertion, because the loop below indexes two screens and two sheets.
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    camadas.montar();
    camadas.montar();

    ASSERT_EQ(camadas.folhas().size(), 2u);
    EXPECT_EQ(camadas.folhas()[0].quadro, esquerda);
    EXPECT_EQ(camadas.folhas()[1].quadro, direita);
    for (int i = 0; i < 2; ++i) {
        const JanelaCamada& janela = *camadas.folhas()[std::size_t(i)].janela;
        // Compared in Qt's coordinates, while quadro above is in core ones, so both sides of the
        // conversion are checked.
        EXPECT_EQ(janela.geometry(), QGuiApplication::screens()[i]->geometry());
        EXPECT_TRUE(janela.isVisible());
    }
    EXPECT_EQ(plataforma.niveis().registradas(), 2u);
    EXPECT_EQ(plataforma.niveis().ordem().size(), 2u);
    // Building chooses no screen; that waits for the first desenhar().
    EXPECT_FALSE(camadas.telaAtual());
}

TEST_F(CamadasTest, OverlaysAreClickThroughAndNeverTakeFocus) {
    camadas.montar();
    const JanelaCamada& janela = *camadas.folhas()[0].janela;
    // The window-system side of the rule: input passes through, focus is refused and the window
    // manager is bypassed. The attributes checked below are the widget side of it.
    const Qt::WindowFlags exigidas = Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                     Qt::X11BypassWindowManagerHint | Qt::Tool | Qt::WindowTransparentForInput |
                                     Qt::WindowDoesNotAcceptFocus;
    // Masked first, so that other flags on the window do not matter.
    EXPECT_EQ(janela.windowFlags() & exigidas, exigidas);
    EXPECT_TRUE(janela.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_TRUE(janela.testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(janela.testAttribute(Qt::WA_TransparentForMouseEvents));
}

// One case for localizar(): a point in core coordinates, the index in folhas() it should give, and
// the same point measured from that screen's bottom-left corner.
struct Rota {
    std::string nome;
    Ponto global;
    std::size_t indice;
    Ponto local;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const Rota& r, std::ostream* os) { *os << r.nome; }

class RotaDoPonto : public CamadasTest, public testing::WithParamInterface<Rota> {};

TEST_P(RotaDoPonto, FindsTheOverlayAndTheLocalPoint) {
    const Rota& r = GetParam();
    camadas.montar();
    const std::optional<Camadas::Local> local = camadas.localizar(r.global);
    // Stops here when nothing was found, since the optional is dereferenced next.
    ASSERT_TRUE(local);
    EXPECT_EQ(local->indice, r.indice);
    EXPECT_EQ(local->ponto, r.local);
}

// The local point is the global one minus the screen's origin: (1280, 400) - (1280, 32) = (0,
// 368). It is not clamped: (2000, 10) lies 22 below the right screen and gives (720, -22). A left
// edge belongs to its own screen, so x = 1280 is on the right and 1279 on the left.
INSTANTIATE_TEST_SUITE_P(
    Camadas, RotaDoPonto,
    testing::Values(Rota{"PrimaryScreen", {100, 200}, 0, {100, 200}},
                    Rota{"SharedEdgeBelongsToTheRightScreen", {1280, 400}, 1, {0, 368}},
                    Rota{"JustLeftOfTheEdge", {1279, 400}, 0, {1279, 400}},
                    Rota{"RightScreenOffsetBottom", {1300, 40}, 1, {20, 8}},
                    Rota{"BelowTheShorterScreenGoesToTheNearest", {2000, 10}, 1, {720, -22}},
                    Rota{"FarLeftOfEverything", {-500, 100}, 0, {-500, 100}}),
    [](const auto& info) { return info.param.nome; });

// Three draws: on the left screen, across to the right one, then on within the right one. Crossing
// has to clear the sheet left behind, and the move that follows must not light it again.
TEST_F(CamadasTest, TheHighlightShowsOnOneScreenAtATime) {
    camadas.montar();
    Pintura& primeira = camadas.folhas()[0].pintura();
    Pintura& segunda = camadas.folhas()[1].pintura();

    camadas.desenhar({100, 100}, prefs);
    EXPECT_EQ(camadas.telaAtual(), 0u);
    EXPECT_TRUE(primeira.visivel(prefs.estilo));
    EXPECT_FALSE(segunda.destaque());

    camadas.desenhar({1500, 300}, prefs);
    EXPECT_EQ(camadas.telaAtual(), 1u);
    EXPECT_FALSE(primeira.destaque());
    EXPECT_TRUE(segunda.visivel(prefs.estilo));

    camadas.desenhar({1600, 300}, prefs);
    EXPECT_FALSE(primeira.destaque());
    EXPECT_TRUE(segunda.visivel(prefs.estilo));
}

// Where the platform can withdraw a mapped window, switching off withdraws the overlays
// (no map when they come back) while a compositor blends them; without one, their shape
// is the ripples' and they are hidden as before.
TEST_F(CamadasTest, SwitchedOffWithACompositorTheOverlaysAreWithdrawnAndComeBackWithoutAShow) {
    // Lets the fake platform withdraw windows; the tests that leave this unset see remover() hide
    // them.
    plataforma.niveis().podeRecolher = true;
    camadas.montar();
    // Taken before remover() empties folhas(), as these pointers are then the way to reach the
    // kept windows.
    const std::vector<const JanelaCamada*> mostradas = janelasDeCamada();
    ASSERT_EQ(mostradas.size(), 2u);
    camadas.desenhar({100, 100}, prefs);
    camadas.remover();
    EXPECT_TRUE(camadas.folhas().empty());
    EXPECT_FALSE(camadas.localizar({100, 100}));
    for (const JanelaCamada* janela : mostradas) {
        // Withdrawn is not hidden: Qt still counts the window as visible, and both the window and
        // the platform report it withdrawn.
        EXPECT_TRUE(janela->isVisible());
        EXPECT_TRUE(janela->recolhida());
        EXPECT_TRUE(plataforma.niveis().recolhida(janela));
    }

    camadas.montar();
    ASSERT_EQ(camadas.folhas().size(), 2u);
    for (const Camadas::Folha& folha : camadas.folhas()) {
        // The same window objects must come back, in whichever order they were listed.
        EXPECT_TRUE(std::find(mostradas.begin(), mostradas.end(), folha.janela.get()) != mostradas.end());
        EXPECT_FALSE(folha.janela->recolhida());
        EXPECT_FALSE(plataforma.niveis().recolhida(folha.janela.get()));
        // The highlight drawn before switching off must not reappear with the window.
        EXPECT_FALSE(folha.pintura().destaque());
    }
    camadas.desenhar({100, 100}, prefs);
    EXPECT_EQ(camadas.telaAtual(), 0u);

    // Hidden for real later, its shape given back first: shown again, it shows whole.
    camadas.remover();
    // The list holds const pointers, but the windows themselves are not const, so casting that
    // away to call this is well defined.
    for (const JanelaCamada* janela : mostradas) const_cast<JanelaCamada*>(janela)->esconderDeVez();
    for (const JanelaCamada* janela : mostradas) {
        EXPECT_FALSE(janela->isVisible());
        EXPECT_FALSE(janela->recolhida());
        EXPECT_FALSE(plataforma.niveis().recolhida(janela));
    }
    camadas.montar();
    for (const Camadas::Folha& folha : camadas.folhas()) EXPECT_TRUE(folha.janela->isVisible());
}

TEST_F(CamadasTest, WithoutACompositorOrWhenItGoesTheOverlaysAreHiddenNotWithdrawn) {
    plataforma.niveis().podeRecolher = true;
    camadas.montar();
    const std::vector<const JanelaCamada*> mostradas = janelasDeCamada();
    camadas.remover();
    // The compositor goes while they rest withdrawn: the painter shapes them again.
    plataforma.compositor().definir(false);
    // No call to camadas comes between: the compositor's change alone has to turn withdrawn
    // windows into hidden ones.
    for (const JanelaCamada* janela : mostradas) {
        EXPECT_FALSE(janela->isVisible());
        EXPECT_FALSE(plataforma.niveis().recolhida(janela));
    }
    // The second half builds and removes with the compositor already gone, so the windows are
    // hidden without being withdrawn first.
    camadas.montar();
    camadas.remover();
    for (const JanelaCamada* janela : mostradas) {
        EXPECT_FALSE(janela->isVisible());
        EXPECT_FALSE(janela->recolhida());
    }
}

TEST_F(CamadasTest, AfterRemovingNothingIsFoundOrDrawn) {
    camadas.montar();
    camadas.desenhar({100, 100}, prefs);
    camadas.remover();
    EXPECT_TRUE(camadas.folhas().empty());
    EXPECT_FALSE(camadas.telaAtual());
    EXPECT_FALSE(camadas.localizar({100, 100}));
    // Drawing with no sheets must do nothing, and above all not set a current screen.
    camadas.desenhar({100, 100}, prefs);
    EXPECT_FALSE(camadas.telaAtual());
    for (const JanelaCamada* janela : janelasDeCamada()) EXPECT_FALSE(janela->isVisible());
}

TEST_F(CamadasTest, SwitchedOnAgainTheSameWindowsShowClearedOfWhatTheyShowed) {
    // Makes the windows ahead of time: they exist, hidden and with a native window, while folhas()
    // stays empty until montar().
    camadas.preparar();
    EXPECT_TRUE(camadas.folhas().empty());
    const std::vector<const JanelaCamada*> prontas = janelasDeCamada();
    ASSERT_EQ(prontas.size(), 2u);
    for (const JanelaCamada* janela : prontas) {
        EXPECT_FALSE(janela->isVisible());
        // internalWinId() just reads the id. winId() would create the native window and make this
        // check pass by itself.
        EXPECT_NE(janela->internalWinId(), 0u);
    }

    camadas.montar();
    camadas.desenhar({100, 100}, prefs);
    // Leaves a ripple as well as a highlight, so that the checks for both being cleared have
    // something to clear.
    camadas.folhas()[0].pintura().mostrarClique({100, 100}, CorClaranto::amarelo, prefs.tamanho, true);
    const std::vector<const JanelaCamada*> mostradas{camadas.folhas()[0].janela.get(), camadas.folhas()[1].janela.get()};
    EXPECT_TRUE(std::is_permutation(mostradas.begin(), mostradas.end(), prontas.begin()));
    camadas.remover();
    // With windows already kept, preparing again must not make more; the registrations below stay
    // at two.
    camadas.preparar();
    camadas.montar();

    ASSERT_EQ(camadas.folhas().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        // Each window returns to the index it had, hence to the same screen.
        EXPECT_EQ(camadas.folhas()[i].janela.get(), mostradas[i]);
        EXPECT_TRUE(camadas.folhas()[i].janela->isVisible());
        EXPECT_FALSE(camadas.folhas()[i].pintura().destaque());
        EXPECT_TRUE(camadas.folhas()[i].pintura().ondas().empty());
    }
    EXPECT_EQ(camadas.folhas()[1].quadro, direita);
    EXPECT_EQ(plataforma.niveis().registradas(), 2u);
    EXPECT_FALSE(camadas.telaAtual());
}

TEST_F(CamadasTest, AKeptWindowLetsItsPictureGoAWhileAfterHidingAndGetsItBackWhenShown) {
    camadas.montar();
    JanelaCamada& janela = *camadas.folhas()[0].janela;
    const QSize inteira = janela.size();
    // The first paint happens in the event loop, and the backing store gets its full size there.
    QCoreApplication::processEvents();
    ASSERT_EQ(janela.backingStore()->size(), inteira);
    // The window's own timer, found as its child. It stands still while the window is shown and is
    // started by remover().
    QTimer* soltar = janela.findChild<QTimer*>();
    ASSERT_NE(soltar, nullptr);
    EXPECT_FALSE(soltar->isActive());

    camadas.remover();
    ASSERT_TRUE(soltar->isActive());
    // Shown again in time, it keeps its picture.
    camadas.montar();
    EXPECT_FALSE(soltar->isActive());
    camadas.remover();
    // Cuts the wait to nothing, so the test does not last as long as the real delay.
    soltar->setInterval(0);
    soltar->start();
    // Waits for a change of size, without fixing what the released store shrinks to.
    ASSERT_TRUE(QTest::qWaitFor([&] { return janela.backingStore()->size() != inteira; }));

    camadas.montar();
    camadas.desenhar({100, 100}, prefs);
    QCoreApplication::processEvents();
    EXPECT_EQ(janela.backingStore()->size(), inteira);
}

TEST_F(CamadasTest, WindowsKeptForScreensThatChangedAreMadeAgain) {
    camadas.montar();
    // A QPointer turns null when its window is destroyed, which is how the test tells a new window
    // from a reused one.
    const QPointer<JanelaCamada> antiga = camadas.folhas()[1].janela.get();
    // The offscreen screens cannot move: the window's frame stops matching its screen.
    camadas.folhas()[1].janela->setGeometry(QRect(2304, 0, 1024, 768));
    camadas.remover();
    camadas.montar();

    ASSERT_EQ(camadas.folhas().size(), 2u);
    EXPECT_TRUE(antiga.isNull());
    EXPECT_EQ(camadas.folhas()[1].janela->geometry(), QGuiApplication::screens()[1]->geometry());
    // Two and not three: the replaced window is no longer registered.
    EXPECT_EQ(plataforma.niveis().registradas(), 2u);
}

TEST_F(CamadasTest, WithoutCompositorOverlaysAreMaskedAndTheWarningComesOnce) {
    // Set up before the compositor goes, so that the warning is caught whenever it is written.
    teste::CapturaDiario diario("tarvelo");
    plataforma.compositor().definir(false);
    camadas.montar();
    camadas.montar();
    for (const Camadas::Folha& folha : camadas.folhas()) {
        EXPECT_FALSE(folha.pintura().comCompositor());
        // In Qt an empty mask means the window is not cut at all, so without blending it must not
        // be empty.
        EXPECT_FALSE(folha.janela->mask().isEmpty());
    }
    ASSERT_EQ(diario.linhas().size(), 1);
    EXPECT_TRUE(diario.linhas()[0].startsWith(QStringLiteral("sem compositor: ")));
}

TEST_F(CamadasTest, OverlaysFollowACompositorStartingAndStopping) {
    teste::CapturaDiario diario("tarvelo");
    camadas.montar();
    camadas.desenhar({100, 100}, prefs);

    // The sheets are already built; the change has to reach them without another montar().
    plataforma.compositor().definir(false);
    for (const Camadas::Folha& folha : camadas.folhas()) EXPECT_FALSE(folha.pintura().comCompositor());
    // The outline has a window of its own, which takes the overlays' level.
    const JanelaDoContorno* contorno = camadas.folhas()[0].pintura().contorno();
    ASSERT_TRUE(contorno);
    EXPECT_TRUE(contorno->isVisible());
    // The pointer at core (100, 100) is at 800 - 100 = 700 in Qt's y. A point 32 to its right lies
    // on the outline; subtracting the window's position makes it local to the mask.
    EXPECT_TRUE(contorno->mask().contains(QPoint(100 + 32, 700) - contorno->pos()));
    // Two overlays and the outline's window.
    EXPECT_EQ(plataforma.niveis().registradas(), 3u);
    EXPECT_EQ(plataforma.niveis().ordem().size(), 3u);
    EXPECT_EQ(diario.linhas().size(), 1);

    plataforma.compositor().definir(true);
    for (const Camadas::Folha& folha : camadas.folhas()) {
        EXPECT_TRUE(folha.pintura().comCompositor());
        EXPECT_TRUE(folha.janela->mask().isEmpty());
    }
    // The outline's window is kept and merely hidden, so the pointer taken earlier is still good
    // here.
    EXPECT_FALSE(contorno->isVisible());
    // A new stretch without a compositor is told again.
    plataforma.compositor().definir(false);
    EXPECT_EQ(diario.linhas().size(), 2);
}

}  // namespace
}  // namespace tarvelo
