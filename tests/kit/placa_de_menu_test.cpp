// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// The menu plates: layout, the state dot, the drawn switch, and a click that closes the
// whole menu before its callback runs.
#include "kit/placa_de_menu.h"

#include "../app/auxiliares.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QWidgetAction>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace tarvelo {
namespace {

using PlacaDeMenu::Interruptor;
using PlacaDeMenu::Link;

// Tests two menu rows built as widget actions, a header with an optional switch and a footer with
// two links. Without a menu, a row's widget is measured directly or painted into an image, whose
// pixels are compared through perto with some tolerance for each colour channel. With a menu, the
// fixture PlacaNoMenuTest puts the row on screen; its click tests check that the menus close first
// and that the callback follows from the event loop. Expected positions and sampled pixels follow
// the rows' fixed sizes, so they have to change together with the layout.
bool perto(QColor a, QColor b, int tolerancia = 10) {
    return std::abs(a.red() - b.red()) <= tolerancia && std::abs(a.green() - b.green()) <= tolerancia &&
           std::abs(a.blue() - b.blue()) <= tolerancia;
}

// Colours read from what the widget paints over an opaque white ground.
QImage pintura(QWidget& w) {
    QImage imagem(w.size(), QImage::Format_ARGB32);
    imagem.fill(Qt::white);
    // With DrawChildren alone the widget's own background is not painted, so the white ground
    // shows wherever nothing is drawn and translucent colours blend with a known colour.
    w.render(&imagem, QPoint(), QRegion(), QWidget::DrawChildren);
    return imagem;
}

// Owns the action, which in turn owns its default widget. The pointers handed out below are
// therefore valid only as long as this object lives.
struct Topo {
    std::unique_ptr<QWidgetAction> acao;
    QWidget* vista() const { return acao->defaultWidget(); }
    // Null when the header was built without a switch.
    Interruptor* interruptor() const { return vista()->findChild<Interruptor*>(QString(), Qt::FindDirectChildrenOnly); }
    QLabel* linha() const { return vista()->findChild<QLabel*>(QStringLiteral("linha")); }
};

// Builds a header with fixed name and state line. Leaving aoAlternar empty gives a header without
// a switch.
Topo topo(bool ligado, std::function<void()> aoAlternar = {}, std::optional<QColor> cor = std::nullopt,
          std::optional<QString> rotulo = std::nullopt) {
    // No parent is passed, so the unique_ptr is the action's sole owner.
    return {std::unique_ptr<QWidgetAction>(PlacaDeMenu::topo(QStringLiteral("Tarvelo"), ligado,
                                                             QStringLiteral("Ligado — anel no cursor"), rotulo, cor,
                                                             std::move(aoAlternar), nullptr))};
}

TEST(PlacaDeMenu, HeaderLayoutMakesRoomForTheSwitchOnlyWhenThereIsOne) {
    const Topo sem = topo(true);
    EXPECT_EQ(sem.vista()->size(), QSize(300, 50));
    EXPECT_EQ(sem.interruptor(), nullptr);
    // The line starts at 66 and is 220 wide, so it ends at 286, 14 pixels short of the 300-pixel
    // row.
    EXPECT_EQ(sem.linha()->geometry(), QRect(66, 27, 220, 16));

    const Topo com = topo(true, [] {});
    ASSERT_NE(com.interruptor(), nullptr);
    // The line now ends at 66 + 170 = 236, which leaves 16 pixels before the switch at 252.
    EXPECT_EQ(com.linha()->geometry(), QRect(66, 27, 170, 16));
    // Right edge at 286, centred on the 50-pixel row.
    EXPECT_EQ(com.interruptor()->geometry(), QRect(252, 15, 34, 20));
}

TEST(PlacaDeMenu, AStateLineTooLongForItsPlaceIsCutAtTheEnd) {
    // Six copies make the text far wider than the 170 pixels left beside a switch.
    const QString longa = QStringLiteral("Ligado — holofote ").repeated(6);
    const std::unique_ptr<QWidgetAction> acao(
        PlacaDeMenu::topo(QStringLiteral("Tarvelo"), true, longa, std::nullopt, std::nullopt, [] {}, nullptr));
    const auto* linha = acao->defaultWidget()->findChild<QLabel*>(QStringLiteral("linha"));
    // U+2026 is the single ellipsis character, not three dots.
    EXPECT_TRUE(linha->text().endsWith(QChar(0x2026))) << linha->text().toStdString();
    EXPECT_LE(linha->fontMetrics().horizontalAdvance(linha->text()), 170);
    // The uncut text stays available to screen readers.
    EXPECT_EQ(linha->accessibleName(), longa);
}

TEST(PlacaDeMenu, TheDotShowsTheGivenColourElseAmberWhileOnAndGreyWhileOff) {
    struct Caso {
        const char* nome;
        bool ligado;
        std::optional<QColor> cor;
        QColor esperada;
    };
    const QColor ambar = PlacaDeMenu::ambar();
    const std::vector<Caso> casos{
        {"on, no colour: amber", true, std::nullopt, ambar},
        {"a given colour wins over on", true, QColor(255, 0, 0), QColor(255, 0, 0)},
        {"a given colour wins over off", false, QColor(0, 0, 255), QColor(0, 0, 255)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Topo t = topo(c.ligado, {}, c.cor);
        // The pixel at (56, 34) lies inside the state dot.
        EXPECT_TRUE(perto(pintura(*t.vista()).pixelColor(56, 34), c.esperada));
    }
    // As whole numbers this is red 255, green 159, blue 10.
    EXPECT_EQ(ambar, QColor::fromRgbF(1.0f, 159.0f / 255, 10.0f / 255));

    // Off without a colour: a faint grey, neither amber nor the ground.
    Topo desligado = topo(false);
    // The grey is checked by bounds, not by an exact value: some channel is more than 40 away from
    // amber, some channel is more than 8 away from white, and red and blue stay within 8 of each
    // other, so it has hardly any tint.
    const QColor cinza = pintura(*desligado.vista()).pixelColor(56, 34);
    EXPECT_FALSE(perto(cinza, ambar, 40));
    EXPECT_FALSE(perto(cinza, Qt::white, 8));
    EXPECT_LE(std::abs(cinza.red() - cinza.blue()), 8);
}

TEST(PlacaDeMenu, TheSwitchIsNamedByItsLabelOrElseByTheName) {
    // The temporary header lives until the end of the statement, so the switch is still there when
    // its name is read.
    EXPECT_EQ(topo(true, [] {}, std::nullopt, QStringLiteral("Claranto do cursor")).interruptor()->accessibleName(),
              QStringLiteral("Claranto do cursor"));
    EXPECT_EQ(topo(true, [] {}).interruptor()->accessibleName(), QStringLiteral("Tarvelo"));
}

TEST(PlacaDeMenu, TheSwitchDrawsItsKnobRightOnAnAccentTrackWhenOn) {
    Interruptor ligado(true);
    Interruptor desligado(false);
    EXPECT_EQ(ligado.size(), QSize(34, 20));
    // Taken from the widget's own palette, so the check follows whatever theme the test runs
    // under.
    const QColor destaque = ligado.palette().color(QPalette::Highlight);

    const QImage on = pintura(ligado);
    // The sample points mirror each other across the 34-pixel width: the knob is read at 24 when
    // on and at 10 when off, the track at 5 when on and at 29 when off.
    EXPECT_TRUE(perto(on.pixelColor(24, 10), Qt::white, 4));  // knob at the right
    EXPECT_TRUE(perto(on.pixelColor(5, 10), destaque));      // track at the left
    const QImage off = pintura(desligado);
    EXPECT_TRUE(perto(off.pixelColor(10, 10), Qt::white, 4));  // knob at the left
    const QColor trilho = off.pixelColor(29, 10);
    EXPECT_FALSE(perto(trilho, destaque, 30));
    EXPECT_FALSE(perto(trilho, Qt::white, 8));
    // The drawing shows the state it was made with, whatever a click did to the button.
    ligado.setChecked(false);
    EXPECT_EQ(pintura(ligado), on);
}

TEST(PlacaDeMenu, FooterPutsOneDotBetweenTheLinksAndTheBrandAtTheRight) {
    const std::unique_ptr<QWidgetAction> acao(PlacaDeMenu::rodape(
        QStringLiteral("SORVANTA · MZ-40"), {QStringLiteral("Sobre"), QStringLiteral("Sobre o Tarvelo")},
        {QStringLiteral("Sair"), QStringLiteral("Sair do Tarvelo")}, [] {}, [] {}, nullptr));
    QWidget* vista = acao->defaultWidget();
    EXPECT_EQ(vista->size(), QSize(300, 26));
    const QList<Link*> links = vista->findChildren<Link*>();
    // Stops the test before the indexing below if a link is missing.
    ASSERT_EQ(links.size(), 2);
    EXPECT_EQ(links[0]->text(), QStringLiteral("Sobre"));
    EXPECT_EQ(links[0]->accessibleName(), QStringLiteral("Sobre o Tarvelo"));
    EXPECT_EQ(links[1]->accessibleName(), QStringLiteral("Sair do Tarvelo"));
    EXPECT_EQ(links[0]->x(), 14);

    const QList<QLabel*> pontos = vista->findChildren<QLabel*>(QStringLiteral("separador"));
    ASSERT_EQ(pontos.size(), 1);
    // QRect::right() is the last pixel inside the rectangle, so adding 1 gives the true edge; the
    // 4 after it is the gap. The second link follows the dot by the same sum.
    EXPECT_EQ(pontos[0]->x(), links[0]->geometry().right() + 1 + 4);
    EXPECT_EQ(links[1]->x(), pontos[0]->geometry().right() + 1 + 4);

    const auto* marca = vista->findChild<QLabel*>(QStringLiteral("marca"));
    EXPECT_EQ(marca->text(), QStringLiteral("SORVANTA · MZ-40"));
    // The brand ends 14 pixels before the 300-pixel edge, the same margin the first link has on
    // the left.
    EXPECT_EQ(marca->geometry().right() + 1, 286);
}

// A menu on the screen with the plate in it and an open submenu, as while the user tracks it.
class PlacaNoMenuTest : public testing::Test {
protected:
    void abrir(QWidgetAction* placa) {
        menu.addAction(placa);
        submenu = menu.addMenu(QStringLiteral("Cor"));
        submenu->addAction(QStringLiteral("Azul"));
        // Unlike exec(), popup() returns at once, so the test can go on and act on the open menu.
        menu.popup(QPoint(100, 100));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
        // The 300-pixel plate starts near x = 100, so 420 puts the submenu to its right, where it
        // does not cover the click.
        submenu->popup(QPoint(420, 120));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(submenu));
    }
    void clicarEConferir(QWidget* alvo) {
        QTest::mouseClick(alvo, Qt::LeftButton, {}, alvo->rect().center());
        // Closed at once, the callback still waiting for the next turn.
        EXPECT_FALSE(menu.isVisible());
        EXPECT_FALSE(submenu->isVisible());
        // The click itself must not run the callback, which has to come later from the event loop,
        // when the menus are already gone.
        EXPECT_EQ(chamadas, 0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return chamadas > 0; }, 2000));
        // One more round of events lets a second queued call arrive, so that the count of 1 below
        // really means once.
        QCoreApplication::processEvents();
        EXPECT_EQ(chamadas, 1);
    }

    // The plates are given this menu as their parent and the submenu is created by it, so all of
    // them are deleted along with it.
    QMenu menu;
    QMenu* submenu = nullptr;
    int chamadas = 0;
};

TEST_F(PlacaNoMenuTest, PlatesSpanAWideMenuAndKeepTheirRightPartsAtItsRightEdge) {
    QWidgetAction* cabeca = PlacaDeMenu::topo(QStringLiteral("Tarvelo"), true, QStringLiteral("Ligado — anel no cursor"),
                                              std::nullopt, std::nullopt, [] {}, &menu);
    QWidgetAction* pe = PlacaDeMenu::rodape(QStringLiteral("SORVANTA · MZ-40"), {QStringLiteral("Sobre"), {}},
                                            {QStringLiteral("Sair"), {}}, [] {}, [] {}, &menu);
    menu.addAction(cabeca);
    // This long line sets the menu's width; the part after the tab goes to the shortcut column.
    menu.addAction(QStringLiteral("Uma linha do menu bem mais larga que as placas\tCtrl+Alt+Super+H"));
    menu.addAction(pe);
    menu.popup(QPoint(100, 100));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));

    const int largura = menu.actionGeometry(cabeca).width();
    // Without a menu clearly wider than the plates, the checks below would hold even if the plates
    // did not stretch.
    ASSERT_GT(largura, PlacaDeMenu::largura + 40);
    QWidget* topo = cabeca->defaultWidget();
    EXPECT_EQ(topo->width(), largura);
    const auto* interruptor = topo->findChild<Interruptor*>();
    // The same 14-pixel right margin as in the 300-pixel layout, now measured from the wider edge.
    EXPECT_EQ(interruptor->geometry().right() + 1, largura - 14);
    const auto* linha = topo->findChild<QLabel*>(QStringLiteral("linha"));
    // The 16-pixel gap before the switch is kept, so the extra width goes to the state line.
    EXPECT_EQ(linha->geometry().right() + 1, interruptor->x() - 16);
    EXPECT_EQ(linha->text(), QStringLiteral("Ligado — anel no cursor"));

    QWidget* rodape = pe->defaultWidget();
    EXPECT_EQ(rodape->width(), menu.actionGeometry(pe).width());
    EXPECT_EQ(rodape->findChild<QLabel*>(QStringLiteral("marca"))->geometry().right() + 1, rodape->width() - 14);
    // The links stay at the left margin while the brand moves with the right edge.
    EXPECT_EQ(rodape->findChildren<Link*>().at(0)->x(), 14);
}

TEST_F(PlacaNoMenuTest, ClickingTheSwitchClosesTheWholeMenuThenToggles) {
    // The callback only counts its calls, which lets clicarEConferir check both when it runs and
    // how often.
    QWidgetAction* placa = PlacaDeMenu::topo(QStringLiteral("Tarvelo"), false, QStringLiteral("Desligado"),
                                             std::nullopt, std::nullopt, [this] { ++chamadas; }, &menu);
    abrir(placa);
    clicarEConferir(placa->defaultWidget()->findChild<Interruptor*>());
}

TEST_F(PlacaNoMenuTest, ClickingALinkClosesTheWholeMenuThenRunsItsCallbackOnce) {
    // Counts calls to the first link's callback; the click goes to the second link, so this has to
    // stay at 0.
    int outras = 0;
    QWidgetAction* placa = PlacaDeMenu::rodape(QStringLiteral("M"), {QStringLiteral("Sobre"), QStringLiteral("a")},
                                               {QStringLiteral("Sair"), QStringLiteral("b")},
                                               [&] { ++outras; }, [this] { ++chamadas; }, &menu);
    abrir(placa);
    clicarEConferir(placa->defaultWidget()->findChildren<Link*>().at(1));
    EXPECT_EQ(outras, 0);
}

}  // namespace
}  // namespace tarvelo
