// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "core/cronometro.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvelo {
namespace {

// A wall-clock-sized instant, so thresholds are checked at the precision real clocks give.
constexpr Instante T0{1'700'000'000.0};

// Starts the timer at T0, so a query at T0 + n sees exactly n seconds of running time as long as
// nothing pauses it. The minutes go through iniciar and are therefore clamped there, which the
// test for zero and negative minutes relies on.
Cronometro iniciado(ModoCronometro modo, std::int64_t minutos) {
    Cronometro c;
    c.iniciar(modo, minutos, T0);
    return c;
}

constexpr auto regressivo = ModoCronometro::regressivo;
constexpr auto progressivo = ModoCronometro::progressivo;

// A count-down rounds the time left up and a count-up rounds the time passed down. At 0.5 s into
// 10 minutes, 599.5 s are left and show as 600, "10:00"; a count-up at 59.9 s shows 59, "0:59". A
// running count-down therefore reads "0:00" only once its end is reached.
TEST(Cronometro, TextRoundsUpCountingDownAndDownCountingUp) {
    struct Caso {
        const char* nome;
        ModoCronometro modo;
        std::int64_t minutos;
        double passados;
        std::string texto;
    };
    // Rounding has to happen before the split into hours, minutes and seconds. With 90 minutes,
    // 1800.5 s in leaves 3599.5 s, which rounds to 3600 and gains the hour field, "1:00:00"; at
    // 1801 s exactly 3599 s are left and the text is "59:59".
    const std::vector<Caso> casos{
        {"count-down at its start", regressivo, 10, 0, "10:00"},
        {"count-down half a second in still shows the full time", regressivo, 10, 0.5, "10:00"},
        {"count-down after exactly one second", regressivo, 10, 1, "9:59"},
        {"count-down with a fraction of a second left shows one", regressivo, 10, 599.2, "0:01"},
        {"count-down at its end", regressivo, 10, 600, "0:00"},
        {"count-down long after its end stays at zero", regressivo, 10, 700, "0:00"},
        {"count-down over an hour shows hours", regressivo, 90, 0, "1:30:00"},
        {"count-down rounding up across the hour", regressivo, 90, 1800.5, "1:00:00"},
        {"count-down just under an hour pads nothing but seconds", regressivo, 90, 1801, "59:59"},
        {"count-up at its start", progressivo, 1, 0, "0:00"},
        {"count-up just under a minute", progressivo, 1, 59.9, "0:59"},
        {"count-up just under an hour", progressivo, 1, 3599.9, "59:59"},
        {"count-up at an hour", progressivo, 1, 3600, "1:00:00"},
        {"count-up with hours, minutes and seconds", progressivo, 1, 3725, "1:02:05"},
        {"count-up hours are never padded", progressivo, 1, 36000, "10:00:00"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(iniciado(caso.modo, caso.minutos).texto(T0 + caso.passados), caso.texto);
    }
}

// In these rows the warning begins when a fifth of the duration is left: 60 s of 5 minutes, 120 s
// of 10. The end limit is 20 s for 1 and 5 minutes and 60 s for 10, and it is tested first. For 1
// minute a fifth is just 12 s, already inside the 20 s limit, so aviso cannot appear.
TEST(Cronometro, PhaseFollowsTheEndLimitBeforeTheWarningShare) {
    struct Caso {
        const char* nome;
        std::int64_t minutos;
        double passados;
        FaseCronometro fase;
    };
    // Each limit is inclusive: 39.9 s into 1 minute leaves 20.1 s and is still normal, while 40 s
    // leaves exactly 20 and is fim. Reaching zero gives esgotado, not fim.
    const std::vector<Caso> casos{
        {"1 minute just before 20 s left", 1, 39.9, FaseCronometro::normal},
        {"1 minute at 20 s left skips the warning", 1, 40, FaseCronometro::fim},
        {"1 minute just before its end", 1, 59.9, FaseCronometro::fim},
        {"1 minute at its end", 1, 60, FaseCronometro::esgotado},
        {"5 minutes just before 60 s left", 5, 239.9, FaseCronometro::normal},
        {"5 minutes at 60 s left", 5, 240, FaseCronometro::aviso},
        {"5 minutes at 21 s left uses the 20 s end limit", 5, 279, FaseCronometro::aviso},
        {"5 minutes at 20 s left", 5, 280, FaseCronometro::fim},
        {"10 minutes just before 120 s left", 10, 479.9, FaseCronometro::normal},
        {"10 minutes at 120 s left", 10, 480, FaseCronometro::aviso},
        {"10 minutes just before 60 s left", 10, 539.9, FaseCronometro::aviso},
        {"10 minutes at 60 s left uses the 60 s end limit", 10, 540, FaseCronometro::fim},
        {"10 minutes long after its end", 10, 5000, FaseCronometro::esgotado},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(iniciado(regressivo, caso.minutos).fase(T0 + caso.passados), caso.fase);
    }
}

// Order of precedence: an expired count-down reports esgotado even when paused, a pause hides the
// other phases, and stopped or running count-up timers stay normal however long they last.
TEST(Cronometro, PhaseOfStoppedCountUpAndPausedTimers) {
    EXPECT_EQ(Cronometro{}.fase(T0), FaseCronometro::normal);
    EXPECT_EQ(iniciado(progressivo, 1).fase(T0 + 100'000), FaseCronometro::normal);

    for (const auto modo : allCases<ModoCronometro>()) {
        auto c = iniciado(modo, 10);
        // Only 30 s are banked here, so the query at T0 + 5000, far beyond the 10 minutes, must
        // not make the count-down look expired.
        c.pausarOuContinuar(T0 + 30);
        EXPECT_EQ(c.fase(T0 + 5000), FaseCronometro::pausado) << rawValue(modo);
    }

    // Only reachable by building the value by hand, but the end still wins over the pause.
    Cronometro esgotadoPausado;
    // With ativo set and desde left at its default, the timer counts as paused. The 600 s banked
    // equal the default count-down duration, so nothing is left.
    esgotadoPausado.ativo = true;
    esgotadoPausado.acumulado = 600;
    EXPECT_TRUE(esgotadoPausado.pausado());
    EXPECT_TRUE(esgotadoPausado.esgotado(T0));
    EXPECT_EQ(esgotadoPausado.fase(T0), FaseCronometro::esgotado);
}

// The pause falls 1020 s into 1200, which freezes 180 s, "3:00", for any later instant. The 980 s
// spent paused before the resume at T0 + 2000 are not counted.
TEST(Cronometro, PausedCountDownKeepsItsTimeAndResumesFromIt) {
    auto c = iniciado(regressivo, 20);
    c.pausarOuContinuar(T0 + 17 * 60);
    EXPECT_TRUE(c.pausado());
    EXPECT_FALSE(c.rodando());
    EXPECT_EQ(c.texto(T0 + 17 * 60 + 500), "3:00");
    EXPECT_FALSE(c.esgotado(T0 + 10'000));

    const Instante retomada = T0 + 2000;
    c.pausarOuContinuar(retomada);
    EXPECT_TRUE(c.rodando());
    EXPECT_EQ(c.texto(retomada), "3:00");
    EXPECT_EQ(c.texto(retomada + 10), "2:50");
    // 170 s of the 1200 remain, under the 240 s warning share and above the end limit. The share
    // is still taken from the full duration, not from what was left at the resume.
    EXPECT_EQ(c.fase(retomada + 10), FaseCronometro::aviso);
    EXPECT_TRUE(c.esgotado(retomada + 180));
}

// Each pause adds the finished stretch to the banked time: 0 to 10 gives 10 s and 15 to 35 gives
// 20 s, so 30. The stretch resumed at 40 adds 5 s by second 45, making 35.
TEST(Cronometro, StretchesBetweenPausesAddUp) {
    auto c = iniciado(progressivo, 1);
    c.pausarOuContinuar(T0 + 10);
    c.pausarOuContinuar(T0 + 15);
    c.pausarOuContinuar(T0 + 35);
    EXPECT_DOUBLE_EQ(c.decorrido(T0 + 1000), 30);
    c.pausarOuContinuar(T0 + 40);
    EXPECT_DOUBLE_EQ(c.decorrido(T0 + 45), 35);
}

// pausarOuContinuar looks at the end before it toggles. At 59.9 s there is still 0.1 s to keep, so
// it pauses; at exactly 60 s it resets the timer to its default value, as parar does, instead of
// leaving a paused timer at zero.
TEST(Cronometro, PauseActionOnAnExpiredCountDownStopsIt) {
    auto justoAntes = iniciado(regressivo, 1);
    justoAntes.pausarOuContinuar(T0 + 59.9);
    EXPECT_TRUE(justoAntes.pausado());

    auto noFim = iniciado(regressivo, 1);
    noFim.pausarOuContinuar(T0 + 60);
    EXPECT_EQ(noFim, Cronometro{});

    // A count-up has no end to expire at.
    auto progressivoLongo = iniciado(progressivo, 1);
    progressivoLongo.pausarOuContinuar(T0 + 100'000);
    EXPECT_TRUE(progressivoLongo.pausado());
}

// Toggling cannot start a timer; that takes iniciar.
TEST(Cronometro, PauseActionOnAStoppedTimerChangesNothing) {
    Cronometro c;
    c.pausarOuContinuar(T0);
    EXPECT_EQ(c, Cronometro{});
}

// For the ten seconds after its end the timer stays visible at "0:00", and both ends of that span
// are exact: expired at 60 s, due to vanish at 70 s. Count-ups and stopped timers have no end to
// measure from, so they never qualify.
TEST(Cronometro, ExpiredCountDownVanishesTenSecondsAfterItsEnd) {
    const auto c = iniciado(regressivo, 1);
    EXPECT_TRUE(c.esgotado(T0 + 60));
    EXPECT_EQ(c.texto(T0 + 60), "0:00");
    EXPECT_FALSE(c.deveSumir(T0 + 69.9));
    EXPECT_TRUE(c.deveSumir(T0 + 70));

    EXPECT_FALSE(iniciado(progressivo, 1).deveSumir(T0 + 100'000));
    EXPECT_FALSE(iniciado(progressivo, 1).esgotado(T0 + 100'000));
    EXPECT_FALSE(Cronometro{}.deveSumir(T0 + 100'000));
    EXPECT_FALSE(Cronometro{}.esgotado(T0 + 100'000));
}

TEST(Cronometro, StartClampsMinutesToAtLeastOne) {
    for (const std::int64_t minutos : {0, -5}) {
        EXPECT_DOUBLE_EQ(iniciado(regressivo, minutos).duracao, 60) << minutos;
    }
    const auto noventa = iniciado(regressivo, 90);
    EXPECT_DOUBLE_EQ(noventa.duracao, 5400);
    EXPECT_EQ(noventa.texto(T0), "1:30:00");
}

// The 100 s banked by the pause must be dropped, or the new count-up would begin at 100 s instead
// of zero. Comparing whole values also catches any other field left over from the old run.
TEST(Cronometro, StartReplacesAPausedTimer) {
    auto c = iniciado(regressivo, 10);
    c.pausarOuContinuar(T0 + 100);
    c.iniciar(progressivo, 5, T0 + 200);

    Cronometro esperado;
    esperado.modo = progressivo;
    esperado.duracao = 300;
    esperado.desde = T0 + 200;
    esperado.ativo = true;
    EXPECT_EQ(c, esperado);
}

// parar puts back the mode and the duration too, not just the running state: a 45-minute count-up
// becomes a 600 s count-down.
TEST(Cronometro, StopRestoresTheInitialValue) {
    auto c = iniciado(progressivo, 45);
    c.pausarOuContinuar(T0 + 100);
    c.parar();
    EXPECT_EQ(c, Cronometro{});
    EXPECT_EQ(c.modo, regressivo);
    EXPECT_DOUBLE_EQ(c.duracao, 600);
}

// Time passed is held at zero or more, so a query 5 s before the start reads "0:00" counting up
// and the full "10:00" counting down, never more than the duration.
TEST(Cronometro, ClockGoingBackNeverGivesNegativeTime) {
    const auto c = iniciado(progressivo, 1);
    EXPECT_DOUBLE_EQ(c.decorrido(T0 - 5), 0);
    EXPECT_EQ(c.texto(T0 - 5), "0:00");
    EXPECT_EQ(iniciado(regressivo, 10).texto(T0 - 5), "10:00");

    // Pausing while the clock stands behind the resume time must not take time off.
    auto pausado = iniciado(progressivo, 1);
    pausado.pausarOuContinuar(T0 + 30);
    pausado.pausarOuContinuar(T0 + 40);
    // The stretch from 40 to 35 would be -5 s. It counts as zero, so the 30 s already banked stay
    // 30 rather than dropping to 25.
    pausado.pausarOuContinuar(T0 + 35);
    EXPECT_DOUBLE_EQ(pausado.decorrido(T0 + 1000), 30);

    auto logoNoInicio = iniciado(progressivo, 1);
    logoNoInicio.pausarOuContinuar(T0 - 5);
    EXPECT_DOUBLE_EQ(logoNoInicio.decorrido(T0), 0);
    EXPECT_EQ(logoNoInicio.texto(T0), "0:00");
}

}  // namespace
}  // namespace tarvelo

namespace tarvelo {
namespace {

// paraTexto and deTexto must be exact inverses for running, paused and resumed timers. The
// instants have long fractions, so text written with too few digits would read back as a different
// value and fail the comparison.
TEST(CronometroEmTexto, AnActiveTimerComesBackExactlyAsItWas) {
    Cronometro rodando;
    rodando.iniciar(ModoCronometro::progressivo, 10, Instante{12345.678901234});
    Cronometro pausado;
    pausado.iniciar(ModoCronometro::regressivo, 45, Instante{100.25});
    pausado.pausarOuContinuar(Instante{100.25 + 61.5});
    Cronometro retomado = pausado;
    retomado.pausarOuContinuar(Instante{400.0000001});
    for (const Cronometro& c : {rodando, pausado, retomado}) {
        const std::optional<std::string> texto = c.paraTexto();
        ASSERT_TRUE(texto);
        SCOPED_TRACE(*texto);
        EXPECT_EQ(Cronometro::deTexto(*texto, 86400), c);
    }
    // The fields are mode, duration in seconds, banked seconds and start instant, with "-" as the
    // start when paused. Here 45 minutes give 2700, and 61.5 s ran before the pause.
    EXPECT_EQ(pausado.paraTexto(), "regressivo,2700,61.5,-");
    EXPECT_EQ(Cronometro{}.paraTexto(), std::nullopt) << "a stopped timer hands nothing over";
}

// deTexto accepts the whole text or nothing: exactly four fields, an exact mode name, numbers that
// use up their entire field and are finite, no negative banked time, and a duration from one
// minute up to the limit in the second argument. Here that limit is 86400 s, so 86401 is refused.
TEST(CronometroEmTexto, AnythingElseIsRefused) {
    const std::vector<std::pair<const char*, std::string>> casos{
        {"empty", ""},
        {"an unknown mode", "sprint,600,0,-"},
        {"a mode in capitals", "Regressivo,600,0,-"},
        {"a missing field", "regressivo,600,0"},
        {"an extra field", "regressivo,600,0,-,1"},
        {"shorter than a minute", "regressivo,59,0,-"},
        {"longer than allowed", "regressivo,86401,0,-"},
        {"negative time banked", "progressivo,600,-1,-"},
        {"not a number", "progressivo,600,abc,-"},
        {"a number with trailing text", "progressivo,600,1x,-"},
        {"a start that is not a number", "progressivo,600,0,agora"},
        {"not finite", "progressivo,600,inf,-"},
        {"spaces", "progressivo, 600,0,-"},
    };
    for (const auto& [nome, texto] : casos) {
        SCOPED_TRACE(nome);
        EXPECT_EQ(Cronometro::deTexto(texto, 86400), std::nullopt);
    }
}

}  // namespace
}  // namespace tarvelo
