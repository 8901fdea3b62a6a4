// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "core/juiz.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvelo {
namespace {

// A realistic wall-clock time; 1.5 s added to it is exact in a double.
constexpr Instante T{1'700'000'000.0};

using Ordens = std::vector<Ordem>;

// Starting states for the table below. Off is the default value, with no time of last movement.
const Estado desligado{};
const Estado mostrando{true, true, T};
// Hiding keeps the time of the last movement; only visivel differs from mostrando.
const Estado escondido{true, false, T};

// Fields not named here keep the defaults of Preferencias, so a case states only the settings it
// depends on.
Preferencias comPrefs(bool sumirParado, bool mostrarCliques = true, CorClaranto cor = CorClaranto::amarelo) {
    Preferencias p;
    p.sumirParado = sumirParado;
    p.mostrarCliques = mostrarCliques;
    p.cor = cor;
    return p;
}

// One call of Juiz::aplicar: antes, prefs, evento and agora go in, depois and ordens must come
// out. The name doubles as the test's suffix, so it must be unique and free of spaces.
struct Passo {
    std::string nome;
    Estado antes;
    Preferencias prefs;
    Evento evento;
    Instante agora;
    Estado depois;
    Ordens ordens;
};

void PrintTo(const Passo& p, std::ostream* os) { *os << p.nome; }

class UmPasso : public testing::TestWithParam<Passo> {};

TEST_P(UmPasso, GivesStateAndCommandsInOrder) {
    const Passo& p = GetParam();
    // The judge gets the whole state as an argument and returns the new one, so each row stands
    // alone and rows can run in any order.
    const Juiz::Resultado r = Juiz::aplicar(p.evento, p.antes, p.prefs, p.agora);
    EXPECT_EQ(r.estado, p.depois);
    // Vector equality also compares order, which matters here: windows must be built before
    // anything is drawn on them.
    EXPECT_EQ(r.ordens, p.ordens);
}

const Preferencias padrao{};
const Preferencias sumindo = comPrefs(true);

// Idle time is agora minus the last movement, and the limit is inclusive: at T + 1.4 nothing
// happens, at T + tempoParado the highlight hides, and at T - 10 the negative difference hides
// nothing. Moves, clicks and setting changes store the new time, while a screen change leaves T in
// place. A right click's ripple is blue, or yellow when the highlight itself is blue, so the two
// stay distinguishable.
INSTANTIATE_TEST_SUITE_P(
    Juiz, UmPasso,
    testing::Values(
        Passo{"SwitchingOnBuildsWindowsThenListensThenDraws", desligado, padrao, Alternar{100, 200}, T,
              {true, true, T}, {MontarCamadas{}, EscutarMouse{}, Desenhar{100, 200}}},
        Passo{"SwitchingOffHidesThenRemovesThenStopsListening", mostrando, padrao, Alternar{1, 2}, T + 5,
              Estado{}, {Esconder{}, RemoverCamadas{}, PararDeEscutar{}}},
        Passo{"SwitchingOffWhileHiddenClearsEverything", escondido, sumindo, Alternar{1, 2}, T + 5, Estado{},
              {Esconder{}, RemoverCamadas{}, PararDeEscutar{}}},
        Passo{"MoveDrawsAndMarksMovement", mostrando, padrao, Mexeu{-30, 40.5}, T + 1, {true, true, T + 1},
              {Desenhar{-30, 40.5}}},
        Passo{"MoveShowsHiddenHighlight", escondido, sumindo, Mexeu{5, 6}, T + 3, {true, true, T + 3},
              {Desenhar{5, 6}}},
        Passo{"SettingChangeRedrawsAndMarksMovement", mostrando, padrao, MudouAjuste{7, 8}, T + 2,
              {true, true, T + 2}, {Desenhar{7, 8}}},
        Passo{"SettingChangeShowsHiddenHighlight", escondido, padrao, MudouAjuste{7, 8}, T + 9,
              {true, true, T + 9}, {Desenhar{7, 8}}},
        Passo{"ClickWithoutRipplesOnlyDraws", mostrando, comPrefs(false, false), Clicou{3, 4, Botao::direito},
              T + 1, {true, true, T + 1}, {Desenhar{3, 4}}},
        Passo{"LeftClickRippleKeepsHighlightColour", mostrando, comPrefs(false, true, CorClaranto::verde),
              Clicou{3, 4, Botao::esquerdo}, T + 1, {true, true, T + 1},
              {Desenhar{3, 4}, MostrarClique{3, 4, CorClaranto::verde}}},
        Passo{"RightClickRippleIsBlue", mostrando, comPrefs(false, true, CorClaranto::verde),
              Clicou{3, 4, Botao::direito}, T + 1, {true, true, T + 1},
              {Desenhar{3, 4}, MostrarClique{3, 4, CorClaranto::azul}}},
        Passo{"RightClickRippleOnBlueHighlightIsYellow", mostrando, comPrefs(false, true, CorClaranto::azul),
              Clicou{3, 4, Botao::direito}, T + 1, {true, true, T + 1},
              {Desenhar{3, 4}, MostrarClique{3, 4, CorClaranto::amarelo}}},
        Passo{"ClickShowsHiddenHighlight", escondido, sumindo, Clicou{3, 4, Botao::esquerdo}, T + 4,
              {true, true, T + 4}, {Desenhar{3, 4}, MostrarClique{3, 4, CorClaranto::amarelo}}},
        Passo{"ScreenChangeWhileShowingRebuildsAndDrawsWithoutMarkingMovement", mostrando, sumindo,
              MudaramTelas{9, 10}, T + 1, mostrando, {MontarCamadas{}, Desenhar{9, 10}}},
        Passo{"ScreenChangeWhileHiddenOnlyRebuilds", escondido, sumindo, MudaramTelas{9, 10}, T + 7, escondido,
              {MontarCamadas{}}},
        Passo{"TickBeforeIdleTimeDoesNothing", mostrando, sumindo, Tique{}, T + 1.4, mostrando, {}},
        Passo{"TickAtExactlyIdleTimeHides", mostrando, sumindo, Tique{}, T + Juiz::tempoParado, escondido,
              {Esconder{}}},
        Passo{"TickLongAfterIdleTimeHides", mostrando, sumindo, Tique{}, T + 3600, escondido, {Esconder{}}},
        Passo{"TickWithClockGoneBackDoesNotHide", mostrando, sumindo, Tique{}, T - 10, mostrando, {}},
        Passo{"TickWithoutIdleHidingDoesNothing", mostrando, padrao, Tique{}, T + 3600, mostrando, {}},
        Passo{"TickWhileHiddenDoesNothing", escondido, sumindo, Tique{}, T + 3600, escondido, {}},
        Passo{"TickWithoutAnyMovementDoesNothing", Estado{true, true, std::nullopt}, sumindo, Tique{}, T + 3600,
              Estado{true, true, std::nullopt}, {}}),
    [](const testing::TestParamInfo<Passo>& info) { return info.param.nome; });

// The list is kept by hand and feeds two tests. A new kind of event is exercised by them only once
// it is added here.
const std::vector<Evento> todosMenosAlternar{Mexeu{1, 2}, Clicou{1, 2, Botao::esquerdo},
                                             Clicou{1, 2, Botao::direito}, MudouAjuste{1, 2},
                                             MudaramTelas{1, 2}, Tique{}};

TEST(Juiz, OffStateIgnoresEveryEventButAlternar) {
    for (const Preferencias& prefs : {padrao, sumindo, comPrefs(true, false, CorClaranto::azul)}) {
        for (const Evento& evento : todosMenosAlternar) {
            SCOPED_TRACE(testing::PrintToString(evento));
            // T + 100 is far beyond the idle limit, so a tick would have reason to act if the
            // state were on.
            const auto r = Juiz::aplicar(evento, desligado, prefs, T + 100);
            EXPECT_EQ(r.estado, desligado);
            EXPECT_TRUE(r.ordens.empty());
        }
    }
}

// The delegate's loop: store the state, run the clock only while precisaRelogio says so.
class Sessao {
public:
    explicit Sessao(Preferencias prefs) : prefs_(prefs) {}

    // Stores the new state before handing back the commands, so the next event is judged from it.
    // Tests must therefore send events in the order of their times.
    Ordens receber(const Evento& evento, Instante agora) {
        auto r = Juiz::aplicar(evento, estado, prefs_, agora);
        estado = r.estado;
        return r.ordens;
    }
    // Derived from the current state on each call, so the answer can change after any receber.
    bool relogio() const { return Juiz::precisaRelogio(estado, prefs_); }

    // Starts switched off; a test has to send Alternar before other events have an effect.
    Estado estado;

private:
    Preferencias prefs_;
};

TEST(Juiz, IdleHighlightHidesAfterStandingStillAndReturnsOnMove) {
    Sessao s(sumindo);
    // Switching on counts as movement at T - 10. The move at T replaces that time, so the idle
    // limit is then reached at T + 1.5.
    s.receber(Alternar{0, 0}, T - 10);
    EXPECT_TRUE(s.relogio());

    // The extra parentheses are needed because the preprocessor would take the comma inside the
    // braces as separating macro arguments.
    EXPECT_EQ(s.receber(Mexeu{10, 10}, T), (Ordens{Desenhar{10, 10}}));
    EXPECT_TRUE(s.receber(Tique{}, T + 1.4).empty());
    EXPECT_EQ(s.receber(Tique{}, T + 1.5), (Ordens{Esconder{}}));
    EXPECT_FALSE(s.estado.visivel);
    // Nothing is left to hide, so the clock may stop; a later move makes it necessary again.
    EXPECT_FALSE(s.relogio());
    // A late tick on a hidden highlight must not send Esconder a second time.
    EXPECT_TRUE(s.receber(Tique{}, T + 1.6).empty());

    EXPECT_EQ(s.receber(Mexeu{20, 30}, T + 3), (Ordens{Desenhar{20, 30}}));
    EXPECT_EQ(s.estado, (Estado{true, true, T + 3}));
    EXPECT_TRUE(s.relogio());
    // The move restarted the idle time.
    EXPECT_TRUE(s.receber(Tique{}, T + 4.4).empty());
    EXPECT_EQ(s.receber(Tique{}, T + 4.5), (Ordens{Esconder{}}));
}

TEST(Juiz, ScreenChangeDoesNotRestartIdleTime) {
    Sessao s(sumindo);
    s.receber(Alternar{0, 0}, T);
    EXPECT_EQ(s.receber(MudaramTelas{5, 5}, T + 1), (Ordens{MontarCamadas{}, Desenhar{5, 5}}));
    // Idle time still runs from T. Had the screen change at T + 1 counted as movement, hiding
    // would have waited until T + 2.5.
    EXPECT_EQ(s.receber(Tique{}, T + 1.5), (Ordens{Esconder{}}));
    // While hidden, the windows are rebuilt for the new screens but nothing is drawn, so the
    // highlight does not reappear.
    EXPECT_EQ(s.receber(MudaramTelas{5, 5}, T + 2), (Ordens{MontarCamadas{}}));
    EXPECT_FALSE(s.estado.visivel);
    EXPECT_EQ(s.estado.ultimoMovimento, T);
}

TEST(Juiz, WithoutIdleHidingNoTickEverHides) {
    Sessao s(padrao);
    s.receber(Alternar{0, 0}, T);
    EXPECT_FALSE(s.relogio());
    // The last tick comes a full day after switching on, and the highlight still shows.
    for (double d : {1.5, 10.0, 86'400.0}) EXPECT_TRUE(s.receber(Tique{}, T + d).empty());
    EXPECT_TRUE(s.estado.visivel);
}

// Every short sequence of events, from off: switching off always clears the whole state,
// and nothing but switching off ever clears the time of the last movement.
TEST(Juiz, OffStateCarriesNoVisibilityOrTimeAfterAnySequence) {
    std::vector<Evento> eventos = todosMenosAlternar;
    // With Alternar there are 7 events, so three nested loops try 343 sequences for each of the
    // two preferences.
    eventos.push_back(Alternar{1, 2});
    for (const Preferencias& prefs : {padrao, sumindo}) {
        for (const Evento& a : eventos) {
            for (const Evento& b : eventos) {
                for (const Evento& c : eventos) {
                    Estado estado;
                    double segundos = 0;
                    for (const Evento& e : {a, b, c}) {
                        // One-second steps let three events cross the idle limit: Alternar at T +
                        // 1, a tick at T + 2 that is too early, and a tick at T + 3, two seconds
                        // idle, that hides when sumirParado is on.
                        segundos += 1.0;
                        const Estado novo = Juiz::aplicar(e, estado, prefs, T + segundos).estado;
                        if (!novo.ligado) {
                            // Comparing with the default value catches a leftover visibility or
                            // time, not just the on flag.
                            EXPECT_EQ(novo, Estado{});
                        } else if (estado.ligado) {
                            // Checked only when the state was on before the event too; the step
                            // that switches on is not covered by this branch.
                            EXPECT_TRUE(novo.ultimoMovimento.has_value());
                        }
                        estado = novo;
                    }
                }
            }
        }
    }
}

TEST(Juiz, ClockIsNeededOnlyWhenOnShowingAndIdleHiding) {
    for (bool ligado : {false, true}) {
        for (bool visivel : {false, true}) {
            for (bool sumir : {false, true}) {
                // Built by hand to reach all eight combinations, including off yet visible, which
                // aplicar does not produce in the sequences above.
                const Estado estado{ligado, visivel, T};
                EXPECT_EQ(Juiz::precisaRelogio(estado, comPrefs(sumir)), ligado && visivel && sumir)
                    << ligado << visivel << sumir;
            }
        }
    }
}

TEST(Juiz, CommandsPrintReadably) {
    // These texts appear in the failure messages of the tests above, so whole coordinates print
    // without a decimal part.
    EXPECT_EQ(testing::PrintToString(MostrarClique{1, 2.5, CorClaranto::azul}), "mostrarClique(1, 2.5, azul)");
    EXPECT_EQ(testing::PrintToString(Clicou{3, 4, Botao::direito}), "clicou(3, 4, direito)");
    EXPECT_EQ(testing::PrintToString(PararDeEscutar{}), "pararDeEscutar");
}

}  // namespace
}  // namespace tarvelo
