// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/falsa/plataforma_falsa.h"
#include "plataforma/variantes_de_trava.h"

#include "impressao.h"

#include <QWidget>

#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarvelo {
namespace {

using falsa::PlataformaFalsa;

// mexer and clicar play the user's hand: both move the cursor whether or not the monitor listens,
// while the callbacks run only between ligar and desligar. The point {1, 2} comes before the start
// and {7, 8} after the stop, so neither reaches the vectors, yet both show up in cursor().
TEST(MonitorMouseFalso, ReportsOnlyWhileListeningAndAlwaysMovesTheCursor) {
    PlataformaFalsa plataforma;
    auto& mouse = plataforma.mouse();
    std::vector<Ponto> movimentos;
    std::vector<std::pair<Ponto, Botao>> cliques;
    mouse.aoMexer = [&](Ponto p) { movimentos.push_back(p); };
    mouse.aoClicar = [&](Ponto p, Botao b) { cliques.emplace_back(p, b); };

    mouse.mexer({1, 2});
    EXPECT_TRUE(movimentos.empty());
    EXPECT_EQ(plataforma.cursor(), (Ponto{1, 2}));

    EXPECT_TRUE(mouse.ligar());
    // A second start while listening succeeds and is counted, but must not double the reports: the
    // move to {3, 4} is expected once.
    EXPECT_TRUE(mouse.ligar());
    mouse.mexer({3, 4});
    mouse.clicar({5, 6}, Botao::direito);
    mouse.desligar();
    mouse.clicar({7, 8}, Botao::esquerdo);

    EXPECT_EQ(movimentos, (std::vector<Ponto>{{3, 4}}));
    EXPECT_EQ(cliques, (std::vector<std::pair<Ponto, Botao>>{{{5, 6}, Botao::direito}}));
    EXPECT_EQ(plataforma.cursor(), (Ponto{7, 8}));
    EXPECT_EQ(mouse.chamadasLigar(), 2);
    EXPECT_EQ(mouse.chamadasDesligar(), 1);
}

TEST(MonitorMouseFalso, CanPlayAPlatformThatRefusesToListen) {
    falsa::MonitorMouseFalso mouse;
    int movimentos = 0;
    mouse.aoMexer = [&](Ponto) { ++movimentos; };
    // From here ligar answers false and the monitor stays off, so the move below finds a callback
    // set and still must not run it.
    mouse.aceitarLigar(false);
    EXPECT_FALSE(mouse.ligar());
    EXPECT_FALSE(mouse.ligado());
    mouse.mexer({1, 1});
    EXPECT_EQ(movimentos, 0);
}

TEST(CompositorFalso, WatchesEndInAnyOrderAndMayEndWhileTold) {
    falsa::CompositorFalso compositor;
    std::vector<std::string> vistos;
    // The handle sits in an optional so that the test can end the watch at a chosen moment:
    // reset() destroys the handle, and with it the watch.
    auto primeira = std::make_optional(compositor.observar([&](bool) { vistos.push_back("primeira"); }));
    // Declared before the second watch because that watch's callback captures it by reference; it
    // is empty until the third watch is stored in it.
    std::optional<Compositor::Observacao> terceira;
    const auto segunda = compositor.observar([&](bool) {
        vistos.push_back("segunda");
        terceira.reset();  // ends a watch not yet told of this change
    });
    terceira = compositor.observar([&](bool) { vistos.push_back("terceira"); });

    primeira.reset();  // the first to start ends first: the others keep watching
    // Only the second watch answers. The first has already ended, and the second ends the third
    // from inside its own callback, so a compositor still walking its list must notice that the
    // next entry is gone.
    compositor.definir(false);
    EXPECT_EQ(vistos, (std::vector<std::string>{"segunda"}));
    compositor.definir(true);
    EXPECT_EQ(vistos, (std::vector<std::string>{"segunda", "segunda"}));
}

TEST(CompositorFalso, StartsActiveAndReportsOnlyChanges) {
    falsa::CompositorFalso compositor;
    std::vector<bool> mudancas;
    // The handle has to stay in a variable: the watch lasts only as long as it does.
    const auto observacao = compositor.observar([&](bool ativo) { mudancas.push_back(ativo); });
    EXPECT_TRUE(compositor.ativo());
    // The state is already true, so nothing is told. Of the four calls here the second and the
    // fourth change the state, which gives {false, true}.
    compositor.definir(true);
    compositor.definir(false);
    compositor.definir(false);
    compositor.definir(true);
    EXPECT_EQ(mudancas, (std::vector<bool>{false, true}));
}

// The expected orders run from bottom to top, with the levels rising as camada, desenho, painel,
// dica. Registration order differs from showing order on purpose, so the two cannot be mixed up
// unnoticed.
TEST(NiveisFalsos, OrdersShownWindowsByLevelThenTheOrderTheyWereShownIn) {
    falsa::NiveisFalsos niveis;
    QWidget balao, camadaA, camadaB, dica, desenho;
    niveis.registrar(&balao, Nivel::painel);
    niveis.registrar(&camadaA, Nivel::camada);
    niveis.registrar(&dica, Nivel::dica);
    niveis.registrar(&camadaB, Nivel::camada);
    niveis.registrar(&desenho, Nivel::desenho);
    // Showing camadaA before camadaB settles their order inside the shared level; the levels alone
    // place the others, so balao ends on top though it is shown first.
    for (QWidget* janela : {&balao, &camadaA, &camadaB, &desenho}) janela->show();  // the tooltip stays hidden

    niveis.empilhar();
    EXPECT_EQ(niveis.ordem(), (std::vector<QWidget*>{&camadaA, &camadaB, &desenho, &balao}));

    // Registering again changes the level, never adds a second entry.
    niveis.registrar(&camadaA, Nivel::dica);
    // camadaA now has the highest level, so it goes from the bottom to the top without having been
    // shown again.
    niveis.empilhar();
    EXPECT_EQ(niveis.ordem(), (std::vector<QWidget*>{&camadaB, &desenho, &balao, &camadaA}));
    // registradas() counts the hidden tooltip too, while ordem() lists only shown windows: five
    // against four.
    EXPECT_EQ(niveis.registradas(), 5U);
    EXPECT_EQ(niveis.chamadasEmpilhar(), 2);

    // Shown again, even without a restack in between, a window is the newest of its level.
    camadaB.hide();
    // No restack happens between hiding and showing, so the new place in the order must come from
    // the show itself. With camadaA back at its old level below, camadaB counts as newer and lies
    // above it.
    camadaB.show();
    niveis.registrar(&camadaA, Nivel::camada);
    niveis.empilhar();
    EXPECT_EQ(niveis.ordem(), (std::vector<QWidget*>{&camadaA, &camadaB, &desenho, &balao}));
    camadaA.hide();
    // The same step for the other window turns the pair round again: camadaB below, camadaA above.
    camadaA.show();
    niveis.empilhar();
    EXPECT_EQ(niveis.ordem(), (std::vector<QWidget*>{&camadaB, &camadaA, &desenho, &balao}));
}

TEST(NiveisFalsos, ForgetsDestroyedWindows) {
    falsa::NiveisFalsos niveis;
    QWidget fica;
    auto vai = std::make_unique<QWidget>();
    niveis.registrar(&fica, Nivel::camada);
    niveis.registrar(vai.get(), Nivel::painel);
    fica.show();
    vai->show();
    // Destroyed while shown and registered. The list must drop the pointer by itself, since
    // empilhar would otherwise work on a window that no longer exists.
    vai.reset();
    niveis.empilhar();
    EXPECT_EQ(niveis.ordem(), (std::vector<QWidget*>{&fica}));
    EXPECT_EQ(niveis.registradas(), 1U);
}

TEST(AppDaFrenteFalsa, ActivatingBringsALiveAppToTheFrontAndNeverATerminatedOne) {
    PlataformaFalsa plataforma;
    auto& frente = plataforma.appDaFrente();
    EXPECT_EQ(frente.frente(), std::nullopt);  // the stand-in knows of no app

    const AppAtiva editor{7, 700};
    const AppAtiva terminal{9, 900};
    frente.definirFrente(editor);
    EXPECT_EQ(frente.frente(), editor);
    // An app needs no introduction to be activated: terminal was never set as the front one before
    // this call.
    EXPECT_TRUE(frente.ativar(terminal));
    EXPECT_EQ(frente.frente(), terminal);

    // Ending the app that is in front also empties the front; no earlier app, such as editor,
    // takes its place.
    frente.terminar(terminal);
    EXPECT_TRUE(frente.terminou(terminal));
    EXPECT_FALSE(frente.terminou(editor));
    EXPECT_EQ(frente.frente(), std::nullopt);
    EXPECT_FALSE(frente.ativar(terminal));
    // A default AppAtiva stands for no app and is refused just like an ended one.
    EXPECT_FALSE(frente.ativar(AppAtiva{}));
    EXPECT_EQ(frente.frente(), std::nullopt);
    // Attempts are recorded even when refused: one activation of terminal that worked, one after
    // its end, and the empty one. Setting the front with definirFrente leaves no entry.
    EXPECT_EQ(frente.ativacoes(), (std::vector<AppAtiva>{terminal, terminal, AppAtiva{}}));
}

TEST(AppDaFrente, OnlyOurOwnPidIsThisApplication) {
    // Held in 64 bits, so nosso + 1 below cannot overflow whatever the process id is.
    const std::int64_t nosso = ::getpid();
    EXPECT_TRUE(ehEstaAplicacao(AppAtiva{1, nosso}));
    // The window id is 1 in all three checks, so only the pid can decide the answer.
    EXPECT_FALSE(ehEstaAplicacao(AppAtiva{1, nosso + 1}));
    EXPECT_FALSE(ehEstaAplicacao(AppAtiva{1, 0}));  // a window that does not say is not ours
}

// Sets environment variables for one case and puts them back after it.
class Ambiente {
public:
    // Remembers the present value before changing it, so calling it twice for one name is fine.
    // Only the pointer to the name is kept, so nome must outlive this object; string literals do.
    void definir(const char* nome, const std::optional<QByteArray>& valor) {
        // An unset variable and one set to nothing must be told apart, as qgetenv gives an empty
        // array for both.
        antes_.emplace_back(nome, qEnvironmentVariableIsSet(nome) ? std::optional(qgetenv(nome)) : std::nullopt);
        aplicar(nome, valor);
    }
    // Undoes the changes newest first. If a variable held "a" and was set to "b" and then "c", the
    // list holds "a", "b"; going backwards ends at "a", while going forwards would leave "b".
    ~Ambiente() {
        for (auto it = antes_.rbegin(); it != antes_.rend(); ++it) aplicar(it->first, it->second);
    }

private:
    static void aplicar(const char* nome, const std::optional<QByteArray>& valor) {
        if (valor) {
            qputenv(nome, *valor);
        } else {
            // No value means removing the variable, not setting it to an empty text.
            qunsetenv(nome);
        }
    }
    std::vector<std::pair<const char*, std::optional<QByteArray>>> antes_;
};

struct Escolha {
    std::string nome;
    std::optional<QByteArray> variavel;  // TARVELO_PLATAFORMA, none when unset
    std::string esperada;                // empty: no backend
};

// GoogleTest finds this by argument lookup and uses it to describe the parameter; without it a
// failure would show the struct's raw bytes.
void PrintTo(const Escolha& escolha, std::ostream* os) { *os << escolha.nome; }

class EscolhaDaPlataforma : public testing::TestWithParam<Escolha> {};

// Runs on Qt's offscreen platform, where no native backend applies.
TEST_P(EscolhaDaPlataforma, TheFakeOnlyWhenAskedForAndX11OnXcbOrWhenAskedFor) {
    const Escolha& escolha = GetParam();
    // Declared before the platform so that it is destroyed after it: the variable keeps the case's
    // value for the platform's whole life.
    Ambiente ambiente;
    ambiente.definir("TARVELO_PLATAFORMA", escolha.variavel);
    const std::unique_ptr<Plataforma> plataforma = criarPlataforma();
    // criarPlataforma may return null, which becomes the empty name that the rows use for no
    // backend.
    EXPECT_EQ(plataforma ? plataforma->nome() : std::string(), escolha.esperada);
}

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Offscreen, EscolhaDaPlataforma,
    testing::Values(Escolha{"noBackendForAnotherQtPlatform", std::nullopt, ""},
                    Escolha{"forcedX11", QByteArray("x11"), "x11"},
                    Escolha{"forcedFake", QByteArray("falsa"), "falsa"},
                    Escolha{"unknownValueAsksForNothing", QByteArray("wayland"), ""}),
    [](const testing::TestParamInfo<Escolha>& info) { return info.param.nome; });

// Each row: the variant whose grab fails (none: all succeed), and the calls made, in order.
struct CasoDeVariantes {
    const char* nome;
    std::optional<std::uint8_t> falha;
    std::vector<std::string> chamadas;
    int status;
};

class TomarTodas : public testing::TestWithParam<CasoDeVariantes> {};

TEST_P(TomarTodas, TakesEveryVariantInOrderOrGivesBackWhatItTookNewestFirst) {
    std::vector<std::string> chamadas;
    const int status = VariantesDeTrava::tomarTodas(
        [&](std::uint8_t v) {
            // Noted before answering, so the failing take appears in the list as well. It has no
            // matching release, because nothing was obtained.
            chamadas.push_back("tomar " + std::to_string(v));
            // An empty optional equals no number, so the row without a failure never gets the 10.
            // That 10 must come back unchanged as the result of tomarTodas.
            return GetParam().falha == v ? 10 : 0;
        },
        [&](std::uint8_t v) { chamadas.push_back("soltar " + std::to_string(v)); });
    EXPECT_EQ(status, GetParam().status);
    EXPECT_EQ(chamadas, GetParam().chamadas);
}

// Follow the row with 2: variants 0 and 1 are taken, 2 fails, 3 is never tried, then 1 and 0 are
// released.
INSTANTIATE_TEST_SUITE_P(
    VariantesDeTrava, TomarTodas,
    testing::Values(
        CasoDeVariantes{"allFree", std::nullopt, {"tomar 0", "tomar 1", "tomar 2", "tomar 3"}, 0},
        CasoDeVariantes{"plainTaken", 0, {"tomar 0"}, 10},
        CasoDeVariantes{"numLockTaken", 1, {"tomar 0", "tomar 1", "soltar 0"}, 10},
        CasoDeVariantes{"capsLockTaken", 2, {"tomar 0", "tomar 1", "tomar 2", "soltar 1", "soltar 0"}, 10},
        CasoDeVariantes{"bothTaken",
                        3,
                        {"tomar 0", "tomar 1", "tomar 2", "tomar 3", "soltar 2", "soltar 1", "soltar 0"},
                        10}),
    [](const testing::TestParamInfo<CasoDeVariantes>& info) { return std::string(info.param.nome); });

TEST(AtalhosFalsos, RefusesBeforeItIsPreparedAndAPressReachesOnlyTheHolder) {
    falsa::AtalhosFalsos atalhos;
    const QKeyCombination l(Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier, Qt::Key_L);
    std::vector<std::uint32_t> apertos;
    atalhos.aoApertar = [&](std::uint32_t n) { apertos.push_back(n); };

    // Before preparar a registration is refused with its own status; zero is the success value in
    // the lines that follow.
    EXPECT_EQ(atalhos.registrar(4, l), Atalhos::semConexao);
    ASSERT_EQ(atalhos.preparar(), 0);
    ASSERT_EQ(atalhos.registrar(4, l), 0);
    // One combination has one holder: number 5 is turned away and number 4 keeps it, as the press
    // below shows.
    EXPECT_EQ(atalhos.registrar(5, l), falsa::AtalhosFalsos::ocupada);
    // Pressed with Caps Lock on, the combination still finds its holder, and the callback gets the
    // number 4 exactly once.
    EXPECT_TRUE(atalhos.apertar(l, VariantesDeTrava::capsLock));
    EXPECT_EQ(apertos, std::vector<std::uint32_t>{4});

    // Registering a number again moves it to the new combination.
    const QKeyCombination r(l.keyboardModifiers(), Qt::Key_R);
    ASSERT_EQ(atalhos.registrar(4, r), 0);
    // The old combination must be let go when the number moves, or it would stay blocked with
    // nobody using it.
    EXPECT_TRUE(atalhos.nossas(l).empty());
    EXPECT_EQ(atalhos.deNumero(4), r);
}

struct CasoDeArranque {
    std::string nome;
    std::optional<QByteArray> tarvelo;  // TARVELO_PLATAFORMA
    std::optional<QByteArray> qt;       // QT_QPA_PLATFORM
    std::optional<QByteArray> wayland;  // WAYLAND_DISPLAY
    bool xResponde;
    QByteArray plataformaQt;  // asked of Qt; empty: Qt's own choice
    QString erro;             // a part of the message; empty: none
    bool sondaX;              // whether the X display is tried
};

void PrintTo(const CasoDeArranque& caso, std::ostream* os) { *os << caso.nome; }

class Arranques : public testing::TestWithParam<CasoDeArranque> {};

TEST_P(Arranques, TakeX11ThroughXWaylandAndSayWhyTheyCannotRun) {
    const CasoDeArranque& caso = GetParam();
    Ambiente ambiente;
    ambiente.definir("TARVELO_PLATAFORMA", caso.tarvelo);
    ambiente.definir("QT_QPA_PLATFORM", caso.qt);
    ambiente.definir("WAYLAND_DISPLAY", caso.wayland);
    // Counts the tries of the display, so that a needless or repeated one fails the test as much
    // as a missing one.
    int sondas = 0;
    // The probe answers nothing when the display opens and the reason when it does not;
    // prepararArranque puts that reason into its message.
    const Arranque arranque = prepararArranque([&]() -> std::optional<QString> {
        ++sondas;
        if (caso.xResponde) return std::nullopt;
        return QStringLiteral("cannot open the X display \":9\"");
    });
    EXPECT_EQ(arranque.plataformaQt, caso.plataformaQt);
    // A row without an error asks for an empty message, not just for any text, since every string
    // contains the empty one.
    if (caso.erro.isEmpty()) {
        EXPECT_TRUE(arranque.erro.isEmpty()) << arranque.erro.toStdString();
    } else {
        EXPECT_TRUE(arranque.erro.contains(caso.erro)) << arranque.erro.toStdString();
    }
    EXPECT_EQ(sondas, caso.sondaX ? 1 : 0);
}

// Rows expecting this want the program itself to ask Qt for xcb; rows with an empty value leave
// QT_QPA_PLATFORM as the user set it.
const QByteArray xcb("xcb");

// The rows fix an order of precedence. The fake needs no display and ends the matter. A Qt
// platform chosen by the user comes next: xcb, with or without options, stands and X is tried,
// while wayland is refused untried. With nothing chosen, xcb is requested and X tried;
// WAYLAND_DISPLAY then matters only for the wording when the display fails.
INSTANTIATE_TEST_SUITE_P(
    Ambientes, Arranques,
    testing::Values(
        CasoDeArranque{"x11SessionAsksQtForXcb", std::nullopt, std::nullopt, std::nullopt, true, xcb, "", true},
        CasoDeArranque{"waylandSessionGoesThroughXWayland", std::nullopt, std::nullopt, QByteArray("wayland-0"),
                       true, xcb, "", true},
        CasoDeArranque{"waylandWithoutXWaylandCannotRun", std::nullopt, std::nullopt, QByteArray("wayland-0"),
                       false, xcb, "XWayland", true},
        CasoDeArranque{"noXDisplayCannotRun", std::nullopt, std::nullopt, std::nullopt, false, xcb,
                       "cannot open the X display \":9\". Tarvelo needs an X11 session.", true},
        CasoDeArranque{"xcbChosenByTheUserStands", std::nullopt, QByteArray("xcb"), QByteArray("wayland-0"), true,
                       "", "", true},
        CasoDeArranque{"xcbWithOptionsStands", std::nullopt, QByteArray("xcb:foo"), std::nullopt, true, "", "",
                       true},
        CasoDeArranque{"waylandChosenByTheUserCannotWork", std::nullopt, QByteArray("wayland"),
                       QByteArray("wayland-0"), true, "", "QT_QPA_PLATFORM asks for \"wayland\"", false},
        CasoDeArranque{"theFakeAskedForNeedsNoX", QByteArray("falsa"), QByteArray("offscreen"), std::nullopt,
                       false, "", "", false},
        CasoDeArranque{"x11AskedForOnAnotherQtPlatformTriesX", QByteArray("x11"), QByteArray("offscreen"),
                       std::nullopt, true, "", "", true}),
    [](const testing::TestParamInfo<CasoDeArranque>& info) { return info.param.nome; });

}  // namespace
}  // namespace tarvelo
