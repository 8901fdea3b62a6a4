// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// The timer controller with a fake clock, the fake platform and two offscreen screens
// (LEFT (0, 0, 1280, 800), the primary; RIGHT (1280, 32, 1024, 768) in core points).
#include "app/cronometro/controle_cronometro.h"
#include "auxiliares.h"
#include "plataforma/falsa/plataforma_falsa.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tarvelo {
namespace {

// Drives the timer controller through whole runs and checks what reaches the tray, the capsule and
// the stored position. The fixture hands the controller a clock, preferences and a tray callback
// that live in the test, so time moves only when a test moves it and tray updates pile up in barra
// for comparison. A test starts the timer with iniciar or atalho, steps on with passar, then reads
// barra, the capsule and cronometro. Fields changed directly, such as oculto, are followed by an
// update before the result is read. The parameterised suites reuse the fixture for tables of
// cases.
const QColor amarelo = QColor::fromRgbF(1.0f, 0.761f, 0.239f);
const QColor vermelho = QColor::fromRgbF(1.0f, 0.271f, 0.227f);
const QColor cinza = QColor::fromRgbF(0.65f, 0.65f, 0.65f);

// One call of the tray callback. Both members empty means the tray shows no time at all, which is
// how a cleared timer is recognised; text without a colour is the normal running state.
struct NaBarra {
    std::optional<QString> texto;
    std::optional<QColor> cor;
    friend bool operator==(const NaBarra&, const NaBarra&) = default;
};
// googletest finds this by argument lookup and uses it in failure messages, so a mismatch reads as
// a time and a colour name.
void PrintTo(const NaBarra& b, std::ostream* os) {
    *os << (b.texto ? b.texto->toStdString() : "(none)") << " " << (b.cor ? b.cor->name().toStdString() : "(none)");
}

class ControleCronometroTest : public testing::Test {
protected:
    ControleCronometroTest() {
        // Puts the pointer on RIGHT, which spans x 1280 to 2304, so the default place of the
        // capsule is not on the primary screen.
        plataforma.definirCursor({1500, 300});
        // The callbacks read the fixture's members at the moment they are called, so a test
        // changes the time or a preference by plain assignment.
        controle.agora = [this] { return agora; };
        controle.prefs = [this] { return preferencias; };
        controle.mostrarNaBarra = [this](const std::optional<QString>& texto, const std::optional<QColor>& cor) {
            barra.push_back({texto, cor});
        };
    }

    // Moves the fake clock and runs what the tick would run.
    void passar(double segundos) {
        // The clock has to move before the update, or the update would still work with the old
        // time. While the timer is active each call adds one entry to barra, which the tests
        // comparing the whole vector rely on.
        agora = agora + segundos;
        controle.atualizar();
    }
    // Const access for the checks; clicarOuArrastar needs a Capsula it can change and therefore
    // gets controle.capsula() directly.
    const Capsula& capsula() const { return controle.capsula(); }
    bool capsulaVisivel() const { return capsula().janela().isVisible(); }

    falsa::PlataformaFalsa plataforma;
    ArmazemMemoria defaults;
    // Built from references to defaults and plataforma, so it has to be declared after them.
    ControleCronometro controle{defaults, plataforma};
    Preferencias preferencias;
    Instante agora{5000};
    std::vector<NaBarra> barra;
};

struct Preferido {
    std::string nome;
    std::int64_t minutos;
    double duracao;
    QString texto;
};
void PrintTo(const Preferido& p, std::ostream* os) { *os << p.nome; }

class PreferidoTest : public ControleCronometroTest, public testing::WithParamInterface<Preferido> {};

TEST_P(PreferidoTest, TheHotkeyOnAStoppedTimerStartsACountDownOfThePreferredLength) {
    preferencias.minutosCronometro = GetParam().minutos;
    // Has to exist before the hotkey is pressed, as the line it looks for is logged during that
    // call.
    teste::CapturaDiario diario("tarvelo");
    controle.atalho();

    EXPECT_TRUE(controle.cronometro.rodando());
    EXPECT_EQ(controle.cronometro.modo, ModoCronometro::regressivo);
    EXPECT_EQ(controle.cronometro.duracao, GetParam().duracao);
    // Compares the whole vector: one press gives exactly one tray update, with no colour at the
    // start.
    EXPECT_EQ(barra, (std::vector<NaBarra>{{GetParam().texto, std::nullopt}}));
    EXPECT_EQ(capsula().vista().texto(), GetParam().texto);
    EXPECT_TRUE(diario.linhas().contains(QStringLiteral("cronômetro iniciado")));
}

// The preference is in minutes and the duration in seconds: 15 gives 900. Zero is raised to one
// minute, so the hotkey cannot start a count-down that is over at once. Sixty minutes brings in
// the hours field, 1:00:00.
INSTANTIATE_TEST_SUITE_P(Cronometro, PreferidoTest,
                         testing::Values(Preferido{"ZeroMinutesGiveOne", 0, 60, QStringLiteral("1:00")},
                                         Preferido{"Fifteen", 15, 900, QStringLiteral("15:00")},
                                         Preferido{"Sixty", 60, 3600, QStringLiteral("1:00:00")}),
                         [](const auto& info) { return info.param.nome; });

TEST_F(ControleCronometroTest, TicksFourTimesASecondExactlyWhileTheTimerIsActive) {
    EXPECT_EQ(controle.relogio(), nullptr);
    controle.atualizar();
    EXPECT_EQ(controle.relogio(), nullptr) << "a stopped timer needs no tick";

    controle.iniciar(ModoCronometro::progressivo, 1);
    // Kept so that the check after the pause can tell the same QTimer from a newly made one.
    const QTimer* relogio = controle.relogio();
    ASSERT_NE(relogio, nullptr);
    EXPECT_TRUE(relogio->isActive());
    EXPECT_EQ(relogio->interval(), 250);
    EXPECT_FALSE(relogio->isSingleShot());

    controle.atalho();
    EXPECT_TRUE(controle.cronometro.pausado());
    EXPECT_EQ(controle.relogio(), relogio) << "a paused timer keeps its tick, the same one";

    // This stops the timer behind the controller's back; the atualizar after it is what lets the
    // controller drop its tick.
    controle.cronometro.parar();
    controle.atualizar();
    EXPECT_EQ(controle.relogio(), nullptr);
}

TEST_F(ControleCronometroTest, TheTickBringsTheNewTimeToTrayAndCapsule) {
    controle.iniciar(ModoCronometro::regressivo, 1);
    // Moves the clock without calling atualizar, so only the real QTimer can bring the new time:
    // 60 - 2 = 58 s. Waiting turns the event loop, and 2000 ms leaves room for several ticks of
    // 250 ms.
    agora = agora + 2;
    ASSERT_TRUE(QTest::qWaitFor([&] { return barra.back().texto == QStringLiteral("0:58"); }, 2000));
    EXPECT_EQ(capsula().vista().texto(), QStringLiteral("0:58"));
}

TEST_F(ControleCronometroTest, TrayColourFollowsThePhases) {
    // 5 minutes are 300 s, a fifth of which is 60 s. The steps stop on both sides of each change:
    // 61 s has no colour and 60 s is yellow, 21 s is still yellow and 20 s is red. They add up to
    // 300 s, so the last one lands exactly on the end.
    controle.iniciar(ModoCronometro::regressivo, 5);
    passar(239);  // 61 s left: more than a fifth of 5 minutes
    passar(1);    // 60 s left
    passar(39);   // 21 s left
    passar(1);    // 20 s left
    passar(20);   // time is up
    const std::vector<NaBarra> esperado{
        {QStringLiteral("5:00"), std::nullopt}, {QStringLiteral("1:01"), std::nullopt},
        {QStringLiteral("1:00"), amarelo},      {QStringLiteral("0:21"), amarelo},
        {QStringLiteral("0:20"), vermelho},     {QStringLiteral("0:00"), vermelho},
    };
    EXPECT_EQ(barra, esperado);
    EXPECT_EQ(capsula().vista().fase(), FaseCronometro::esgotado);
}

TEST_F(ControleCronometroTest, TheHotkeyOnAnExpiredCountDownClearsEverythingAtOnce) {
    controle.iniciar(ModoCronometro::regressivo, 1);
    // 4 s past the end of the one-minute count-down, inside the ten seconds in which it still
    // shows 0:00.
    passar(64);
    ASSERT_EQ(barra.back(), (NaBarra{QStringLiteral("0:00"), vermelho}));
    ASSERT_TRUE(capsulaVisivel());

    // On an expired count-down the same hotkey that otherwise pauses and resumes clears the timer,
    // without waiting for the ten seconds to run out.
    controle.atalho();
    EXPECT_FALSE(controle.cronometro.ativo);
    EXPECT_EQ(barra.back(), NaBarra{});
    EXPECT_FALSE(capsulaVisivel());
    EXPECT_EQ(controle.relogio(), nullptr);
}

TEST_F(ControleCronometroTest, AnExpiredCountDownVanishesTenSecondsAfterItsEnd) {
    controle.iniciar(ModoCronometro::regressivo, 1);
    // 60 s of count-down plus 9.9 s: just short of the limit, so everything must still be on show.
    passar(69.9);
    EXPECT_TRUE(controle.cronometro.ativo);
    EXPECT_TRUE(capsulaVisivel());
    EXPECT_EQ(barra.back(), (NaBarra{QStringLiteral("0:00"), vermelho}));

    // Brings the total to 70 s. The limit itself already counts as over.
    passar(0.1);
    EXPECT_FALSE(controle.cronometro.ativo);
    EXPECT_FALSE(capsulaVisivel());
    EXPECT_EQ(barra.back(), NaBarra{});
    EXPECT_EQ(controle.relogio(), nullptr);
}

TEST_F(ControleCronometroTest, WhilePausedTheTimeIsGreyAndFrozenAndResumesWhereItStopped) {
    controle.iniciar(ModoCronometro::regressivo, 20);
    // 1020 of 1200 s are gone and 180 s remain. That is below a fifth of the run, 240 s, so
    // without the pause the tray would be yellow; grey takes precedence.
    passar(17 * 60);
    controle.atalho();
    EXPECT_EQ(barra.back(), (NaBarra{QStringLiteral("3:00"), cinza}));
    EXPECT_EQ(capsula().vista().fase(), FaseCronometro::pausado);

    // Forgets the updates so far, so that the count below covers the paused ones only.
    barra.clear();
    for (int i = 0; i < 8; ++i) passar(0.25);
    passar(600);
    // Eight quarter seconds and one jump of 600 s make nine updates, all with the same text. The
    // tray keeps being refreshed in a pause; only the time stands still.
    EXPECT_EQ(barra, std::vector<NaBarra>(9, NaBarra{QStringLiteral("3:00"), cinza}));
    EXPECT_EQ(capsula().vista().texto(), QStringLiteral("3:00"));

    controle.atalho();
    // The 602 s spent paused do not count: 180 s were left at the pause, and one second later it
    // is 179 s, 2:59.
    passar(1);
    // 179 s of 20 minutes left: within the last fifth.
    EXPECT_EQ(barra.back(), (NaBarra{QStringLiteral("2:59"), amarelo}));
}

TEST_F(ControleCronometroTest, HiddenCapsuleKeepsTheTrayTime) {
    controle.iniciar(ModoCronometro::progressivo, 1);
    ASSERT_TRUE(capsulaVisivel());
    // Hides the capsule only. The timer, its tick and the tray time carry on, so when it is shown
    // again a second later it reads 0:04.
    controle.oculto = true;
    passar(3);
    EXPECT_FALSE(capsulaVisivel());
    EXPECT_TRUE(controle.cronometro.rodando());
    EXPECT_EQ(barra.back(), (NaBarra{QStringLiteral("0:03"), std::nullopt}));
    EXPECT_NE(controle.relogio(), nullptr);

    controle.oculto = false;
    passar(1);
    EXPECT_TRUE(capsulaVisivel());
    EXPECT_EQ(capsula().vista().texto(), QStringLiteral("0:04"));
}

TEST_F(ControleCronometroTest, WithTheCapsuleOffTheTimeShowsOnlyOnTheTrayUntilItIsTurnedOn) {
    preferencias.cronometroNaTela = false;
    // A stored place from an earlier run, to show that a capsule first shown later by atualizar is
    // placed by the same rule as one shown by iniciar.
    defaults.set(ControleCronometro::chaveOrigem, std::vector<double>{300, 400});
    controle.iniciar(ModoCronometro::regressivo, 10);
    EXPECT_FALSE(capsulaVisivel());
    EXPECT_EQ(barra.back(), (NaBarra{QStringLiteral("10:00"), std::nullopt}));

    preferencias.cronometroNaTela = true;
    // The timer is not started again: a plain update picks up the changed preference.
    controle.atualizar();
    EXPECT_TRUE(capsulaVisivel());
    EXPECT_EQ(capsula().quadro().origem(), (Ponto{300, 400}));
}

// guardado is what the store holds before the start, none meaning that the key is absent. lugar is
// where the capsule must appear, none meaning the default corner.
struct Origem {
    std::string nome;
    std::optional<Valor> guardado;
    std::optional<Ponto> lugar;
};
void PrintTo(const Origem& o, std::ostream* os) { *os << o.nome; }

class OrigemTest : public ControleCronometroTest, public testing::WithParamInterface<Origem> {};

TEST_P(OrigemTest, OnlyTwoStoredNumbersPlaceTheCapsule) {
    // Skipped for the missing case, so the key really is absent there and not stored as something
    // empty.
    if (GetParam().guardado) defaults.definir(ControleCronometro::chaveOrigem, *GetParam().guardado);
    controle.iniciar(ModoCronometro::regressivo, 10);
    ASSERT_TRUE(capsulaVisivel());
    // The default: the top-right corner of the screen under the pointer, RIGHT.
    const Ponto canto{2304 - capsula().quadro().largura - 24, 800 - 56 - 24};
    // RIGHT ends at x 1280 + 1024 = 2304 and its top is at y 32 + 768 = 800, since y grows upwards
    // in core points. The width is read from the capsule because it is not fixed here.
    EXPECT_EQ(capsula().quadro().origem(), GetParam().lugar.value_or(canto));
}

// Two numbers are needed but not enough: -4000, 400 has the right form, yet it lies left of both
// screens, which begin at x 0, so it gives the corner as well.
INSTANTIATE_TEST_SUITE_P(
    Cronometro, OrigemTest,
    testing::Values(Origem{"TwoNumbers", Valor{std::vector<double>{300, 400}}, Ponto{300, 400}},
                    Origem{"Missing", std::nullopt, std::nullopt},
                    Origem{"ThreeNumbers", Valor{std::vector<double>{300, 400, 5}}, std::nullopt},
                    Origem{"OneNumber", Valor{std::vector<double>{300}}, std::nullopt},
                    Origem{"EmptyList", Valor{std::vector<double>{}}, std::nullopt},
                    Origem{"AString", Valor{std::string("300,400")}, std::nullopt},
                    Origem{"TwoStrings", Valor{std::vector<std::string>{"300", "400"}}, std::nullopt},
                    Origem{"ANumber", Valor{std::int64_t{300}}, std::nullopt},
                    Origem{"OffEveryScreen", Valor{std::vector<double>{-4000, 400}}, std::nullopt}),
    [](const auto& info) { return info.param.nome; });

// A press and release on the capsule's view, `desloca` apart on the screen.
void clicarOuArrastar(Capsula& capsula, QPointF desloca) {
    QWidget& vista = capsula.vista();
    const QPointF local(40, 20);
    // Derived from where the window really is, so that the local and global positions in the event
    // describe the same point.
    const QPointF global = QPointF(capsula.janela().pos()) + local;
    QMouseEvent aperta(QEvent::MouseButtonPress, local, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&vista, &aperta);
    // With no offset no move is sent at all, which makes it a pure click.
    if (!desloca.isNull()) {
        const QPointF ali = global + desloca - QPointF(capsula.janela().pos());
        // Qt reports a move with no button of its own, but with the left one among those held
        // down; the release below is the other way round.
        QMouseEvent move(QEvent::MouseMove, ali, ali, global + desloca, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&vista, &move);
    }
    // Worked out afresh because the window may have followed the move. For a drag of (-100, 100)
    // the move is at local (-60, 120); once the window has gone along, the release is at (40, 20)
    // again.
    const QPointF fim = global + desloca - QPointF(capsula.janela().pos());
    QMouseEvent solta(QEvent::MouseButtonRelease, fim, fim, global + desloca, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&vista, &solta);
}

TEST_F(ControleCronometroTest, AClickOnTheCapsulePausesAndResumesADragIsStoredAsTwoNumbers) {
    controle.iniciar(ModoCronometro::regressivo, 10);
    passar(5);
    clicarOuArrastar(controle.capsula(), {});
    EXPECT_TRUE(controle.cronometro.pausado());
    EXPECT_EQ(barra.back(), (NaBarra{QStringLiteral("9:55"), cinza}));
    EXPECT_EQ(capsula().vista().fase(), FaseCronometro::pausado);

    // Time passed in the pause: 9:55 was left at the first click, and one second after the second
    // click it is 9:54.
    passar(5);
    clicarOuArrastar(controle.capsula(), {});
    EXPECT_TRUE(controle.cronometro.rodando());
    passar(1);
    EXPECT_EQ(barra.back(), (NaBarra{QStringLiteral("9:54"), std::nullopt}));

    const Ponto antes = capsula().quadro().origem();
    clicarOuArrastar(controle.capsula(), {-100, 100});
    EXPECT_TRUE(controle.cronometro.rodando()) << "a drag is no click";
    // Qt's y grows downwards and the core's upwards, so a drag 100 down the screen takes 100 off
    // y.
    const Ponto depois{antes.x - 100, antes.y - 100};
    EXPECT_EQ(capsula().quadro().origem(), depois);
    EXPECT_EQ(defaults.numeros(ControleCronometro::chaveOrigem), (std::vector<double>{depois.x, depois.y}));

    // Shown again after being hidden, it comes back where it was dragged to.
    controle.cronometro.parar();
    controle.atualizar();
    controle.iniciar(ModoCronometro::progressivo, 1);
    EXPECT_EQ(capsula().quadro().origem(), depois);
}

TEST_F(ControleCronometroTest, AClickOnTheCapsuleOfAnExpiredCountDownClearsIt) {
    controle.iniciar(ModoCronometro::regressivo, 1);
    // 2 s past the end, so the count-down is expired but not yet gone; the click then clears it as
    // the hotkey does.
    passar(62);
    clicarOuArrastar(controle.capsula(), {});
    EXPECT_FALSE(controle.cronometro.ativo);
    EXPECT_FALSE(capsulaVisivel());
    EXPECT_EQ(barra.back(), NaBarra{});
}

TEST_F(ControleCronometroTest, StartingAfreshReplacesARunningTimer) {
    controle.iniciar(ModoCronometro::regressivo, 10);
    passar(30);
    // Pauses first, so the new start has to shed both the old 30 s and the pause: 0:00 without
    // grey.
    controle.atalho();
    controle.iniciar(ModoCronometro::progressivo, 10);
    EXPECT_TRUE(controle.cronometro.rodando());
    EXPECT_EQ(barra.back(), (NaBarra{QStringLiteral("0:00"), std::nullopt}));
}

// passados is in seconds and esperado is the filled part of the ring, from 0 to 1. With pausar
// set, the ring is read after a long pause.
struct Anel {
    std::string nome;
    ModoCronometro modo;
    std::int64_t minutos;
    double passados;
    bool pausar;
    double esperado;
};
void PrintTo(const Anel& a, std::ostream* os) { *os << a.nome; }

class AnelTest : public ControleCronometroTest, public testing::WithParamInterface<Anel> {};

TEST_P(AnelTest, TheRingShowsTheTimeLeftOrTheMinutesOfTheHour) {
    const Anel& a = GetParam();
    controle.iniciar(a.modo, a.minutos);
    passar(a.passados);
    if (a.pausar) {
        controle.atalho();
        // Far more than the 150 s that were left, so a ring that went on during the pause would
        // have run out instead of holding 0.25.
        passar(1000);
    }
    EXPECT_NEAR(controle.anel(), a.esperado, 1e-9);
}

// Counting down, the ring is the share left: 150 of 600 s gone gives 0.75, but an expired one is
// full, not empty. Counting up, it is the share of the hour whatever the minutes passed to
// iniciar: 5400 s is one turn and 1800 s more, 0.5.
INSTANTIATE_TEST_SUITE_P(
    Cronometro, AnelTest,
    testing::Values(Anel{"CountDownAtItsStart", ModoCronometro::regressivo, 10, 0, false, 1},
                    Anel{"CountDownAQuarterGone", ModoCronometro::regressivo, 10, 150, false, 0.75},
                    Anel{"PausedCountDownHoldsItsRing", ModoCronometro::regressivo, 10, 450, true, 0.25},
                    Anel{"ExpiredCountDownIsAFullRing", ModoCronometro::regressivo, 1, 61, false, 1},
                    Anel{"CountUpAtItsStart", ModoCronometro::progressivo, 10, 0, false, 0},
                    Anel{"CountUpAfterFifteenMinutes", ModoCronometro::progressivo, 10, 900, false, 0.25},
                    Anel{"CountUpStartsAnotherTurnEachHour", ModoCronometro::progressivo, 10, 3600 + 1800, false,
                         0.5}),
    [](const auto& info) { return info.param.nome; });

TEST_F(ControleCronometroTest, AStoppedTimerHasNoRing) {
    controle.iniciar(ModoCronometro::regressivo, 10);
    controle.cronometro.parar();
    controle.atualizar();
    EXPECT_EQ(controle.anel(), 0);
}

}  // namespace
}  // namespace tarvelo
