// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// The status menu built for a live delegate: what its rows show, what choosing them does
// to the preferences and the highlight, the keys inside the open menu and its report.
#include "app/app_delegate.h"
#include "app/menu/alvo.h"
#include "app/menu/menu_de_status.h"
#include "auxiliares.h"
#include "i18n/pacote_qt.h"
#include "i18n/traducao.h"
#include "kit/abrir_ao_iniciar.h"
#include "kit/idioma.h"
#include "kit/placa_de_menu.h"
#include "kit/suporte.h"
#include "plataforma/falsa/plataforma_falsa.h"

#include <QApplication>
#include <QJsonArray>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QWidgetAction>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace tarvelo {
namespace {

using Menu::tituloDe;

// Fixture holding a live delegate on a fake platform, with an in-memory store and untranslated
// texts, so rows are found by their Portuguese titles. A test builds the menu with montar(), finds
// a row with acao(), triggers it, and then reads the preferences, the store or the recorded
// orders. The menu's target is shared by the whole process, so what a test puts there has to be
// undone afterwards.
class MenuDeStatusTest : public testing::Test {
protected:
    // Fixes the cursor and the delegate's clock, records the highlight's orders in ordens, and
    // replaces quitting with a counter so that the test program keeps running.
    MenuDeStatusTest() {
        plataforma.definirCursor({100, 200});
        delegado.agora = [] { return Instante{1000}; };
        teste::anotarEExecutar(delegado, ordens);
        Menu::Alvo::compartilhado().terminar = [this] { ++terminou; };
    }
    ~MenuDeStatusTest() override {
        // The menu goes first, while the delegate its rows act on still exists.
        menu.reset();
        delegado.modoDesenho().sair();
        delegado.teclas().desligar();
        // The counter captured this fixture, so the shared target must let go of it before the
        // fixture dies.
        Menu::Alvo::compartilhado().terminar = [] { QCoreApplication::quit(); };
        // Objects released with deleteLater() normally wait for an event loop; this deletes them
        // now, so they do not linger into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Builds a fresh menu and destroys the previous one. QAction pointers taken before the call
    // dangle after it, which is why tests look rows up again after each rebuild.
    QMenu& montar() {
        menu = Menu::montar(delegado);
        return *menu;
    }

    // A row by its path of titles through the submenus.
    QAction* acao(std::initializer_list<const char*> caminho) {
        // Descends one menu level per title: {"Cor: Amarelo", "Verde"} finds the colour row in the
        // root, moves into its submenu and returns the green row. Every title but the last must
        // name a row with a submenu. If two rows share a title the later one wins, and a missing
        // title records a failure and returns null.
        QMenu* nivel = menu.get();
        QAction* achada = nullptr;
        for (const char* titulo : caminho) {
            achada = nullptr;
            for (QAction* a : nivel->actions())
                if (tituloDe(a) == QString::fromUtf8(titulo)) achada = a;
            if (achada == nullptr) {
                ADD_FAILURE() << "no row " << titulo;
                return nullptr;
            }
            nivel = achada->menu();
        }
        return achada;
    }

    // Turns the highlight on with a left click, then forgets the orders this caused, so tests
    // count only what follows.
    void ligar() {
        delegado.clicou(Botao::esquerdo, false);
        ordens.clear();
    }

    // Declaration order matters: the platform, store and texts are passed to the delegate's
    // constructor, so they must be built before it and destroyed after it.
    falsa::PlataformaFalsa plataforma;
    ArmazemMemoria defaults;
    PacoteSemTraducao pacote;
    AppDelegate delegado{defaults, plataforma, pacote};
    std::vector<Ordem> ordens;
    std::unique_ptr<QMenu> menu;
    int terminou = 0;
};

TEST_F(MenuDeStatusTest, HotkeysShowTheLinuxWayBesideTheirRowsWithoutBeingShortcuts) {
    montar();
    QAction* desenhar = acao({"Desenhar na tela"});
    // Qt draws what follows the tab in the shortcut column without binding any key, so the empty
    // shortcut below and the visible text do not conflict.
    EXPECT_EQ(desenhar->text(), QStringLiteral("Desenhar na tela\tCtrl+Alt+Super+R"));
    EXPECT_TRUE(desenhar->shortcut().isEmpty());
    EXPECT_EQ(acao({"Pausa rápida (esconde tudo)"})->text(), QStringLiteral("Pausa rápida (esconde tudo)\tCtrl+Alt+Super+H"));
    // The letter is given in lower case and shown in upper case.
    EXPECT_EQ(Menu::textoDaTecla('t'), QStringLiteral("Ctrl+Alt+Super+T"));
    // Indented rows begin with space, one em per level.
    EXPECT_EQ(acao({"Apagar sozinho depois de 3 s"})->text(), QStringLiteral("\u2002\u2002Apagar sozinho depois de 3 s"));
    // The section title is a row that cannot be chosen.
    EXPECT_FALSE(acao({"Desenho:"})->isEnabled());

    // Pressed inside the open menu, the drawing hotkey's letter does nothing there.
    menu->popup(QPoint(50, 50));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu.get()));
    // Qt's MetaModifier is the Super key on Linux, so this is the same combination the row shows.
    const Qt::KeyboardModifiers modificadores = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    QKeyEvent aperto(QEvent::KeyPress, Qt::Key_R, modificadores, QStringLiteral("r"));
    QApplication::sendEvent(menu.get(), &aperto);
    // The release is sent as well, and pending events run afterwards, so an action started by
    // either event or queued by it would be noticed.
    QKeyEvent solta(QEvent::KeyRelease, Qt::Key_R, modificadores, QStringLiteral("r"));
    QApplication::sendEvent(menu.get(), &solta);
    QCoreApplication::processEvents();
    EXPECT_EQ(delegado.modoDesenho().janela(), nullptr);
    EXPECT_TRUE(menu->isVisible());
}

TEST_F(MenuDeStatusTest, CtrlQQuitsFromAnyOpenLevelAfterTheMenuCloses) {
    // The menu itself, one of its own submenus, and the language submenu the kit builds.
    for (const char* submenu : {static_cast<const char*>(nullptr), "Cor: Amarelo", "Idioma"}) {
        SCOPED_TRACE(submenu ? submenu : "in the menu");
        // Reset on each pass, since the exact count is checked at the end.
        terminou = 0;
        montar();
        menu->popup(QPoint(50, 50));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu.get()));
        QWidget* alvo = menu.get();
        if (submenu) {
            QMenu* aberto = acao({submenu})->menu();
            // Opened directly, so the key can be sent to the submenu while the root menu is still
            // open.
            aberto->popup(QPoint(400, 60));
            ASSERT_TRUE(QTest::qWaitForWindowExposed(aberto));
            alvo = aberto;
        }
        // The quit row is hidden but remains among the menu's actions, so acao() still finds it.
        QAction* sair = acao({"Sair do Tarvelo"});
        EXPECT_FALSE(sair->isVisible());
        QTest::keyClick(alvo, Qt::Key_Q, Qt::ControlModifier);
        EXPECT_FALSE(menu->isVisible());
        EXPECT_FALSE(alvo->isVisible());
        // Quitting is deferred: right after the key both menus are closed and the counter is still
        // zero. Only the event loop run by the wait below lets it happen, and it must happen once.
        EXPECT_EQ(terminou, 0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return terminou > 0; }, 2000));
        EXPECT_EQ(terminou, 1);
    }
}

TEST_F(MenuDeStatusTest, ChoosingASettingSavesItAndRedrawsTheHighlightAtTheCursor) {
    // One setting: the row to choose, the key it is stored under and the value expected there. A
    // path has one title for a plain row or two for a row in a submenu.
    struct Caso {
        const char* nome;
        std::vector<const char*> caminho;
        const char* chave;
        Valor salvo;
    };
    // The submenu titles include the current value, such as "Cor: Amarelo". The paths stay valid
    // through the loop because each case changes a different setting, once, from its default.
    const std::vector<Caso> casos{
        {"style", {"Claranto: Anel", "Holofote"}, "estilo", Valor(std::string("holofote"))},
        {"size", {"Tamanho: Médio", "Grande"}, "tamanho", Valor(std::string("grande"))},
        {"colour", {"Cor: Amarelo", "Verde"}, "cor", Valor(std::string("verde"))},
        {"clicks", {"Mostrar cliques"}, "mostrarCliques", Valor(false)},
        {"hide when still", {"Esconder quando o cursor para"}, "sumirParado", Valor(true)},
        {"erase by itself", {"Apagar sozinho depois de 3 s"}, "apagarSozinho", Valor(false)},
    };
    ligar();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each opening shows the state of that moment.
        montar();
        // Cleared after the rebuild, so the single order expected below can come only from the
        // trigger.
        ordens.clear();
        // Differs from the fixture's (100, 200), so a redraw at (300, 400) shows that the cursor
        // is read when the row is chosen.
        plataforma.definirCursor({300, 400});
        QAction* a = nullptr;
        if (c.caminho.size() == 1) a = acao({c.caminho[0]});
        else a = acao({c.caminho[0], c.caminho[1]});
        ASSERT_NE(a, nullptr);
        a->trigger();
        EXPECT_EQ(defaults.valor(c.chave), c.salvo);
        // Loading the store afresh must give the preferences in memory, so neither side may change
        // without the other.
        EXPECT_EQ(Preferencias::load(defaults), delegado.prefs);
        EXPECT_EQ(ordens, (std::vector<Ordem>{Desenhar{300, 400}}));
    }
    EXPECT_EQ(delegado.prefs.estilo, Estilo::holofote);
    EXPECT_EQ(delegado.prefs.cor, CorClaranto::verde);
    // The setting reaches the clock too: hiding when still needs it now.
    EXPECT_NE(delegado.relogio(), nullptr);

    montar();
    // The submenu's own title now carries the new value, so the old path would no longer match.
    EXPECT_NE(acao({"Claranto: Holofote"}), nullptr);
    EXPECT_TRUE(acao({"Cor: Verde", "Verde"})->isChecked());
    EXPECT_FALSE(acao({"Cor: Verde", "Amarelo"})->isChecked());
    EXPECT_FALSE(acao({"Mostrar cliques"})->isChecked());
    EXPECT_TRUE(acao({"Esconder quando o cursor para"})->isChecked());
}

TEST_F(MenuDeStatusTest, KeystrokeModeIsSavedWithoutRedrawingAndUnknownValuesChangeNothing) {
    ligar();
    montar();
    EXPECT_TRUE(acao({"Só atalhos"})->isChecked());
    acao({"Tudo que digitar"})->trigger();
    // Unlike the settings that shape the highlight, this one must reach the store and the
    // preferences without producing any order, even with the highlight on.
    EXPECT_EQ(defaults.valor("modoTeclas"), Valor(std::string("tudo")));
    EXPECT_EQ(delegado.prefs.modoTeclas, Modo::tudo);
    EXPECT_TRUE(ordens.empty());
    montar();
    EXPECT_TRUE(acao({"Tudo que digitar"})->isChecked());
    EXPECT_FALSE(acao({"Só atalhos"})->isChecked());

    Menu::Alvo& alvo = Menu::Alvo::compartilhado();
    const Preferencias antes = delegado.prefs;
    // Emptied so that any write by the calls below would show up. The assignment replaces the
    // contents of the same object the delegate was built with.
    defaults = ArmazemMemoria{};
    for (const Menu::Acao a : {Menu::Acao::mudarModoTeclas, Menu::Acao::mudarEstilo, Menu::Acao::mudarTamanho,
                               Menu::Acao::mudarCor}) {
        // "roxo" is no known value for any of the four settings, so each action must leave the
        // preferences, the store and the highlight as they were.
        alvo.executar(a, "roxo");
        alvo.executar(a, "");
    }
    EXPECT_EQ(delegado.prefs, antes);
    EXPECT_TRUE(defaults.conteudo().empty());
    EXPECT_TRUE(ordens.empty());
}

TEST_F(MenuDeStatusTest, KeystrokeRowsSwitchTheDisplayAndAdjustItsPlace) {
    montar();
    EXPECT_FALSE(acao({"Mostrar teclas"})->isChecked());
    // The same row switches the display on and off; the rebuild in between is needed for its check
    // mark to show the new state.
    acao({"Mostrar teclas"})->trigger();
    EXPECT_TRUE(delegado.teclas().ligado());
    montar();
    EXPECT_TRUE(acao({"Mostrar teclas"})->isChecked());
    acao({"Mostrar teclas"})->trigger();
    EXPECT_FALSE(delegado.teclas().ligado());

    montar();
    acao({"Ajustar posição das teclas…"})->trigger();
    // Adjusting is reached although the display was switched off just above, so the row does not
    // depend on it being on.
    EXPECT_TRUE(delegado.teclas().balao().flutuante().ajustando());
    delegado.teclas().balao().flutuante().esconder(true);
}

TEST_F(MenuDeStatusTest, InformationLinesNeedTheDisplayOnAndOnlyThenLookForTheSibling) {
    int buscas = 0;
    // Replaces the search for the other program with a counter that always reports it as open.
    delegado.irmaoAberto = [&] {
        ++buscas;
        return true;
    };
    const QString senha = QStringLiteral("Campo de senha em uso: as teclas não aparecem agora.");
    const QString irmao = QStringLiteral("O Pelunna também está aberto: as teclas podem aparecer duas vezes.");
    // Set before the first build: with the display off, neither the protected input nor the open
    // sibling may add a line, and the search must not even run.
    plataforma.entradaSegura().definir(true);
    montar();
    EXPECT_EQ(buscas, 0);
    for (QAction* a : menu->actions()) EXPECT_FALSE(tituloDe(a) == senha || tituloDe(a) == irmao);

    delegado.teclas().ligar();
    // With protected input on, a key is delivered before the delegate is expected to report a
    // password field in use.
    plataforma.escuta().teclar({0, {}, "a", "a", false});
    ASSERT_TRUE(delegado.teclas().senhaEmUso());
    montar();
    EXPECT_EQ(buscas, 1);
    QStringList titulos;
    for (QAction* a : menu->actions()) titulos.append(tituloDe(a));
    const qsizetype pausa = titulos.indexOf(QStringLiteral("Pausa rápida (esconde tudo)"));
    // A missing row gives -1, and the slice below would then start at the top of the menu and
    // compare unrelated rows.
    ASSERT_GE(pausa, 0);
    // Both lines sit directly under the pause row, the password one first.
    EXPECT_EQ(titulos.mid(pausa + 1, 2), (QStringList{senha, irmao}));
    EXPECT_FALSE(acao({senha.toUtf8().constData()})->isEnabled());
    EXPECT_FALSE(acao({irmao.toUtf8().constData()})->isEnabled());
}

TEST_F(MenuDeStatusTest, ActionsAfterTheDelegateIsGoneDoNothing) {
    Menu::Alvo& alvo = Menu::Alvo::compartilhado();
    {
        // The short-lived delegate gets a store of its own, declared first so that it outlives the
        // delegate.
        ArmazemMemoria outros;
        auto curto = std::make_unique<AppDelegate>(outros, plataforma, pacote);
        alvo.app = curto.get();
    }
    // The target's pointer clears itself when the delegate is destroyed, so the calls below find
    // no delegate.
    EXPECT_TRUE(alvo.app.isNull());
    alvo.alternarCliques();
    alvo.alternar();
    alvo.mudarCor("azul");
    alvo.iniciarCronometro("5");
    alvo.alternarCronometroNaTela();
    alvo.pausarCronometro();
    // The fixture's own delegate is still alive, and its store and timer must stay untouched: the
    // target may not fall back to another delegate.
    EXPECT_TRUE(defaults.conteudo().empty());
    EXPECT_FALSE(delegado.cronometro().cronometro.ativo);
}

TEST_F(MenuDeStatusTest, DrawingAndPauseRowsReachTheirControllers) {
    montar();
    EXPECT_FALSE(acao({"Desenhar na tela"})->isChecked());
    acao({"Desenhar na tela"})->trigger();
    // A window exists only while drawing mode is on, so the tests use it as the sign of that mode.
    ASSERT_NE(delegado.modoDesenho().janela(), nullptr);

    montar();
    EXPECT_TRUE(acao({"Desenhar na tela"})->isChecked());
    acao({"Pausa rápida (esconde tudo)"})->trigger();
    // Pausing leaves drawing mode altogether, so the rebuilt menu shows the pause row checked and
    // the drawing row unchecked.
    EXPECT_EQ(delegado.modoDesenho().janela(), nullptr);
    EXPECT_TRUE(delegado.pausa().has_value());

    montar();
    EXPECT_TRUE(acao({"Pausa rápida (esconde tudo)"})->isChecked());
    EXPECT_FALSE(acao({"Desenhar na tela"})->isChecked());
}

TEST_F(MenuDeStatusTest, TimerRowsStartPauseStopAndShowTheRunningTimer) {
    // The timer gets its own adjustable clock, apart from the delegate's fixed one; changing this
    // local moves the timer's time without waiting.
    Instante agora{5000};
    ControleCronometro& controle = delegado.cronometro();
    controle.agora = [&] { return agora; };
    // Asks the window each time it is called, so it reflects the state after the latest step.
    const auto capsula = [&] { return controle.capsula().janela().isVisible(); };

    montar();
    EXPECT_EQ(tituloDe(acao({"Cronômetro"})->menu()->actions().at(0)), QStringLiteral("Cronômetro parado"));
    acao({"Cronômetro", "15 minutos"})->trigger();
    EXPECT_EQ(defaults.valor("minutosCronometro"), Valor(std::int64_t{15}));
    EXPECT_EQ(delegado.prefs.minutosCronometro, 15);
    EXPECT_TRUE(controle.cronometro.rodando());
    // The preference is in minutes and the timer in seconds: 15 × 60 = 900.
    EXPECT_EQ(controle.cronometro.duracao, 900);
    EXPECT_TRUE(capsula());
    EXPECT_NE(controle.relogio(), nullptr);

    // The submenu is judged at the controller's own instant.
    agora = agora + 61;
    montar();
    // After 61 seconds, 900 − 61 = 839 seconds remain, which is 13 minutes and 59 seconds.
    EXPECT_EQ(tituloDe(acao({"Cronômetro"})->menu()->actions().at(0)), QStringLiteral("Faltam 13:59"));
    EXPECT_TRUE(acao({"Cronômetro", "15 minutos"})->isChecked());
    acao({"Cronômetro", "Pausar"})->trigger();
    EXPECT_TRUE(controle.cronometro.pausado());
    // Pausing stores the 61 seconds already run, so later time cannot change the remainder.
    EXPECT_EQ(controle.cronometro.acumulado, 61);
    agora = agora + 30;
    montar();
    // Thirty more seconds have passed, yet the row still says 13:59, because paused time does not
    // count.
    EXPECT_EQ(tituloDe(acao({"Cronômetro"})->menu()->actions().at(0)), QStringLiteral("Cronômetro pausado em 13:59"));
    acao({"Cronômetro", "Continuar"})->trigger();
    EXPECT_TRUE(controle.cronometro.rodando());

    // Counting up keeps the stored count-down length.
    montar();
    acao({"Cronômetro", "Contar para cima (sem fim)"})->trigger();
    EXPECT_EQ(controle.cronometro.modo, ModoCronometro::progressivo);
    // Choosing the other mode starts again from zero instead of carrying over the 61 seconds of
    // the count-down.
    EXPECT_EQ(controle.cronometro.decorrido(agora), 0);
    EXPECT_EQ(delegado.prefs.minutosCronometro, 15);

    montar();
    EXPECT_TRUE(acao({"Cronômetro", "Contar para cima (sem fim)"})->isChecked());
    EXPECT_TRUE(acao({"Cronômetro", "Mostrar na tela"})->isChecked());
    acao({"Cronômetro", "Mostrar na tela"})->trigger();
    EXPECT_EQ(defaults.valor("cronometroNaTela"), Valor(false));
    // This row hides only the capsule; the timer behind it goes on running.
    EXPECT_FALSE(capsula());
    EXPECT_TRUE(controle.cronometro.rodando());
    montar();
    acao({"Cronômetro", "Mostrar na tela"})->trigger();
    EXPECT_EQ(defaults.valor("cronometroNaTela"), Valor(true));
    EXPECT_TRUE(capsula());

    montar();
    acao({"Cronômetro", "Parar e esconder"})->trigger();
    // Stopping returns the timer to its default state, with no mode, duration or accumulated time
    // left from the last run.
    EXPECT_EQ(controle.cronometro, Cronometro{});
    EXPECT_FALSE(capsula());
    EXPECT_EQ(controle.relogio(), nullptr);
    // None of it touched the highlight.
    EXPECT_TRUE(ordens.empty());
}

TEST_F(MenuDeStatusTest, ACountDownIsStartedOnlyFromAWholeDecimalNumber) {
    Menu::Alvo& alvo = Menu::Alvo::compartilhado();
    // No menu is built in this test, so the target is pointed at the delegate by hand.
    alvo.app = &delegado;
    ControleCronometro& controle = delegado.cronometro();
    controle.agora = [] { return Instante{5000}; };
    // The text handed to the action, the number expected in the store and the resulting duration
    // in seconds. Without a number the text must be refused, and the duration is not checked.
    struct Caso {
        const char* objeto;
        std::optional<std::int64_t> guardado;
        double duracao;
    };
    // Refused are words, a trailing space and a number too large for 64 bits. A leading plus is
    // accepted: "+5" is stored as 5 and runs 5 × 60 = 300 seconds.
    const std::vector<Caso> casos{
        {"", std::nullopt, 0},
        {"dez", std::nullopt, 0},
        {"5 ", std::nullopt, 0},
        {"99999999999999999999", std::nullopt, 0},
        {"+5", 5, 300},
        // Stored as given; the timer itself runs at least a minute.
        {"0", 0, 60},
        {"-3", -3, 60},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.objeto);
        defaults = ArmazemMemoria{};
        // A timer left running by one case would make a later refused case look as if it had
        // started.
        controle.cronometro.parar();
        controle.atualizar();
        alvo.executar(Menu::Acao::iniciarCronometro, c.objeto);
        if (!c.guardado) {
            EXPECT_TRUE(defaults.conteudo().empty());
            EXPECT_FALSE(controle.cronometro.ativo);
            continue;
        }
        EXPECT_EQ(defaults.valor("minutosCronometro"), Valor(*c.guardado));
        EXPECT_EQ(controle.cronometro.modo, ModoCronometro::regressivo);
        EXPECT_EQ(controle.cronometro.duracao, c.duracao);
    }
    controle.cronometro.parar();
    controle.atualizar();
}

// --- the services rows and the footer --------------------------------------------------------

class MenuServicosTest : public MenuDeStatusTest {
protected:
    // Points the configuration folder at a temporary directory, so the autostart entry is not
    // written to the user's real one, and replaces relaunching, the question and the welcome with
    // counters.
    MenuServicosTest() {
        antes_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(pasta_.path()));
        delegado.reabrir = [this](const QStringList&) { ++reaberturas; };
        delegado.confirmarTrocaDeIdioma = [this] {
            ++perguntas;
            // Read when the question is asked, so a test can change the answer halfway through.
            return confirmar;
        };
        delegado.mostrarBoasVindas = [this] { ++boasVindas; };
    }
    // Puts the earlier configuration folder back, since the environment is shared by every test in
    // the process.
    ~MenuServicosTest() override { qputenv("XDG_CONFIG_HOME", antes_); }

    // The stored language list, or nothing when the key is absent, which is how following the
    // system is stored. A value of another type would throw.
    std::optional<std::vector<std::string>> idiomas() const {
        const std::optional<Valor> v = defaults.valor(Idioma::chave);
        if (!v) return std::nullopt;
        return std::get<std::vector<std::string>>(*v);
    }

    // Chooses a language row and lets the queued switch run.
    void escolherIdioma(const char* titulo) {
        montar();
        acao({"Idioma", titulo})->trigger();
        // The menu is destroyed before the queued switch runs, so the switch must not depend on
        // the menu still existing.
        menu.reset();
        QCoreApplication::processEvents();
    }

    QTemporaryDir pasta_;
    QByteArray antes_;
    int reaberturas = 0;
    int perguntas = 0;
    bool confirmar = false;
    int boasVindas = 0;
};

TEST_F(MenuServicosTest, ServicesRowsAndTheFooterCloseTheMenuInOrder) {
    ASSERT_TRUE(pasta_.isValid());
    montar();
    QStringList titulos;
    const QList<QAction*> acoes = menu->actions();
    // Starts from the last drawing row, so changes further up the menu do not affect this list.
    const qsizetype inicio = acoes.indexOf(acao({"Apagar sozinho depois de 3 s"}));
    for (qsizetype i = inicio + 1; i < acoes.size(); ++i) {
        const QAction* a = acoes[i];
        // Each row becomes one string: separators are dashes, submenus begin with ">", and hidden
        // rows are marked, so the comparison covers order, kind and visibility together.
        titulos.append(a->isSeparator() ? QStringLiteral("---")
                       : a->menu()      ? QStringLiteral("> ") + tituloDe(a)
                       : !a->isVisible() ? QStringLiteral("[hidden] ") + tituloDe(a)
                                        : tituloDe(a));
    }
    EXPECT_EQ(titulos, (QStringList{
                           QStringLiteral("---"),
                           QStringLiteral("Abrir ao iniciar a sessão"),
                           QStringLiteral("> Idioma"),
                           Suporte::Textos::atual().itemDeMenu(),
                           QStringLiteral("---"),
                           QStringLiteral("Procurar atualizações…"),
                           QStringLiteral("SORVANTA · MZ-40"),
                           QStringLiteral("[hidden] Sair do Tarvelo"),
                       }));
    EXPECT_TRUE(acao({"Abrir ao iniciar a sessão"})->isCheckable());
    EXPECT_FALSE(acao({"Abrir ao iniciar a sessão"})->isChecked());
    EXPECT_TRUE(acao({"Procurar atualizações…"})->isEnabled());

    QStringList idiomas;
    for (const QAction* a : acao({"Idioma"})->menu()->actions())
        idiomas.append(tituloDe(a) + (a->isChecked() ? QStringLiteral(" [x]") : QString()));
    // With nothing stored, the automatic row is the checked one.
    EXPECT_EQ(idiomas, (QStringList{QStringLiteral("Automático (segue o sistema) [x]"), QStringLiteral("Português"),
                                    QStringLiteral("English")}));

    // The footer is one action that holds a widget, so its links are found as child widgets and
    // not as menu rows.
    auto* rodape = qobject_cast<QWidgetAction*>(acao({"SORVANTA · MZ-40"}));
    ASSERT_NE(rodape, nullptr);
    QStringList links;
    for (const auto* l : rodape->defaultWidget()->findChildren<PlacaDeMenu::Link*>())
        links.append(l->text() + QStringLiteral(" / ") + l->accessibleName());
    // The visible words are short, while the accessible names say in full what each link does.
    EXPECT_EQ(links, (QStringList{QStringLiteral("Sobre / Sobre o Tarvelo"), QStringLiteral("Sair / Sair do Tarvelo")}));
}

TEST_F(MenuServicosTest, OpenAtLoginWritesAndRemovesTheAutostartEntry) {
    ASSERT_TRUE(pasta_.isValid());
    const QString arquivo = AbrirAoIniciar::Entrada::doApp().arquivo;
    // Stops the test before anything is written if the path falls outside the temporary folder.
    ASSERT_TRUE(arquivo.startsWith(pasta_.path() + QStringLiteral("/autostart/")));
    montar();
    acao({"Abrir ao iniciar a sessão"})->trigger();
    EXPECT_TRUE(QFile::exists(arquivo));
    montar();
    // The check mark of a rebuilt menu follows the entry just written.
    EXPECT_TRUE(acao({"Abrir ao iniciar a sessão"})->isChecked());
    acao({"Abrir ao iniciar a sessão"})->trigger();
    EXPECT_FALSE(QFile::exists(arquivo));
    montar();
    EXPECT_FALSE(acao({"Abrir ao iniciar a sessão"})->isChecked());
    EXPECT_TRUE(ordens.empty());
}

TEST_F(MenuServicosTest, ALanguageIsSwitchedByRelaunchingAndAskedFirstOnlyWhileTheHighlightIsOn) {
    // The language in effect: nothing to do.
    escolherIdioma("Automático (segue o sistema)");
    // Choosing the automatic row while it is already in effect neither relaunches nor stores
    // anything.
    EXPECT_EQ(reaberturas, 0);
    EXPECT_FALSE(idiomas());

    // Highlight off: at once, without asking.
    escolherIdioma("English");
    EXPECT_EQ(perguntas, 0);
    EXPECT_EQ(reaberturas, 1);
    // Stored as a list with one language code, although the row chosen shows the language's name.
    EXPECT_EQ(idiomas(), (std::vector<std::string>{"en"}));
    montar();
    EXPECT_TRUE(acao({"Idioma", "English"})->isChecked());
    EXPECT_FALSE(acao({"Idioma", "Automático (segue o sistema)"})->isChecked());

    // Highlight on: asked; cancelled, nothing changes.
    ligar();
    escolherIdioma("Português");
    // The answer is still no: the question is counted, but the relaunch count stays at 1 and
    // English stays stored.
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(reaberturas, 1);
    EXPECT_EQ(idiomas(), (std::vector<std::string>{"en"}));
    confirmar = true;
    escolherIdioma("Português");
    EXPECT_EQ(perguntas, 2);
    EXPECT_EQ(reaberturas, 2);
    EXPECT_EQ(idiomas(), (std::vector<std::string>{"pt-BR"}));
    escolherIdioma("Automático (segue o sistema)");
    EXPECT_EQ(reaberturas, 3);
    // Going back to automatic removes the key and still relaunches, because the language in effect
    // was Portuguese.
    EXPECT_FALSE(idiomas());
}

TEST_F(MenuServicosTest, FooterLinksCloseTheMenuThenShowTheWelcomeOrQuit) {
    // The link to click and how often each of the two callbacks is expected to run.
    struct Caso {
        const char* link;
        int boasVindas;
        int terminou;
    };
    for (const Caso& c : {Caso{"Sobre", 1, 0}, Caso{"Sair", 0, 1}}) {
        SCOPED_TRACE(c.link);
        boasVindas = 0;
        terminou = 0;
        montar();
        menu->popup(QPoint(50, 50));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu.get()));
        auto* rodape = qobject_cast<QWidgetAction*>(acao({"SORVANTA · MZ-40"}));
        ASSERT_NE(rodape, nullptr);
        PlacaDeMenu::Link* link = nullptr;
        for (auto* l : rodape->defaultWidget()->findChildren<PlacaDeMenu::Link*>())
            if (l->text() == QString::fromUtf8(c.link)) link = l;
        ASSERT_NE(link, nullptr);
        QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
        EXPECT_FALSE(menu->isVisible());
        // The click closes the menu at once, but its effect is queued, so both counters are still
        // zero here.
        EXPECT_EQ(boasVindas + terminou, 0) << "nothing runs before the menu has closed";
        EXPECT_TRUE(QTest::qWaitFor([&] { return boasVindas + terminou > 0; }, 2000));
        // Runs what is still queued, so a second, unwanted callback would be counted before the
        // exact comparison.
        QCoreApplication::processEvents();
        EXPECT_EQ(boasVindas, c.boasVindas);
        EXPECT_EQ(terminou, c.terminou);
    }
}

TEST_F(MenuDeStatusTest, HeaderShowsTheStateAndItsSwitchTogglesTheHighlightAfterClosing) {
    montar();
    // The header is the first action and, like the footer, holds a widget with the switch and the
    // state line inside.
    auto* topo = qobject_cast<QWidgetAction*>(menu->actions().at(0));
    ASSERT_NE(topo, nullptr);
    auto* interruptor = topo->defaultWidget()->findChild<PlacaDeMenu::Interruptor*>();
    ASSERT_NE(interruptor, nullptr);
    EXPECT_FALSE(interruptor->ligado());
    EXPECT_EQ(interruptor->accessibleName(), QStringLiteral("Claranto do cursor"));
    EXPECT_EQ(interruptor->toolTip(),
              QStringLiteral("Também liga e desliga com um clique no ícone ou Ctrl+Alt+Super+L."));
    EXPECT_EQ(topo->defaultWidget()->findChild<QLabel*>(QStringLiteral("linha"))->text(), QStringLiteral("Desligado"));

    menu->popup(QPoint(50, 50));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu.get()));
    // Moved after the menu opened, so the highlight must be drawn where the cursor is at the time
    // of the switch.
    plataforma.definirCursor({700, 300});
    QTest::mouseClick(interruptor, Qt::LeftButton, {}, interruptor->rect().center());
    EXPECT_FALSE(menu->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return delegado.estado().ligado; }, 2000));
    EXPECT_EQ(ordens.back(), Ordem(Desenhar{700, 300}));

    montar();
    // The rebuild destroyed the old header and its switch, so both are looked up again.
    topo = qobject_cast<QWidgetAction*>(menu->actions().at(0));
    EXPECT_TRUE(topo->defaultWidget()->findChild<PlacaDeMenu::Interruptor*>()->ligado());
    EXPECT_EQ(topo->defaultWidget()->findChild<QLabel*>(QStringLiteral("linha"))->text(),
              QStringLiteral("Ligado — anel no cursor"));
}

TEST_F(MenuDeStatusTest, TheReportListsTheOpenLevelsWithTheirRowsOnTheScreen) {
    montar();
    // A closed menu reports only that it is closed, with no list of levels.
    EXPECT_EQ(Menu::relatorio(menu.get()), (QJsonObject{{QStringLiteral("aberto"), false}}));
    menu->popup(QPoint(40, 60));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu.get()));
    QAction* cor = acao({"Cor: Amarelo"});
    // Making the row active opens its submenu, possibly after a delay, hence the wait.
    menu->setActiveAction(cor);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cor->menu()->isVisible(); }, 2000));

    const QJsonObject r = Menu::relatorio(menu.get());
    EXPECT_TRUE(r[QStringLiteral("aberto")].toBool());
    const QJsonArray niveis = r[QStringLiteral("niveis")].toArray();
    ASSERT_EQ(niveis.size(), 2);
    const QJsonArray raiz = niveis[0].toArray();
    const QJsonObject topo = raiz[0].toObject();
    EXPECT_EQ(topo[QStringLiteral("titulo")].toString(), QStringLiteral("Tarvelo"));
    // The default of true makes a missing entry fail the check instead of passing as off.
    EXPECT_FALSE(topo[QStringLiteral("ligado")].toBool(true));
    // Core coordinates: the header's top edge is the menu's top, 800 − 60 on the primary screen.
    const QJsonArray quadro = topo[QStringLiteral("quadro")].toArray();
    EXPECT_EQ(quadro[2].toInt(), menu->actionGeometry(menu->actions().at(0)).width());
    // The frame is x, y, width and height, with y measured upwards from the bottom of the screen.
    // The menu opens 60 below the top of an 800-high screen, so y plus height gives 740, less the
    // header's offset inside the menu.
    EXPECT_EQ(quadro[1].toInt() + quadro[3].toInt(), 800 - 60 - menu->actionGeometry(menu->actions().at(0)).y());
    const QJsonArray interruptor = topo[QStringLiteral("interruptor")].toArray();
    EXPECT_EQ(interruptor[2].toInt(), 34);

    std::vector<QString> titulos;
    for (const auto& i : raiz) titulos.push_back(i.toObject()[QStringLiteral("titulo")].toString());
    EXPECT_EQ(titulos.at(1), QStringLiteral("Desenhar na tela"));
    // The hidden quit row is left out of the report, although it is among the menu's actions.
    EXPECT_EQ(std::count(titulos.begin(), titulos.end(), QStringLiteral("Sair do Tarvelo")), 0);
    const QJsonObject desenhar = raiz[1].toObject();
    EXPECT_EQ(desenhar[QStringLiteral("tecla")].toString(), QStringLiteral("Ctrl+Alt+Super+R"));
    EXPECT_FALSE(desenhar[QStringLiteral("marcado")].toBool(true));

    // The second level is the open colour submenu, listed after the root.
    const QJsonArray cores = niveis[1].toArray();
    ASSERT_EQ(cores.size(), 5);
    EXPECT_EQ(cores[0].toObject()[QStringLiteral("titulo")].toString(), QStringLiteral("Amarelo"));
    EXPECT_TRUE(cores[0].toObject()[QStringLiteral("marcado")].toBool());
    menu->close();
}

// --- translations ----------------------------------------------------------------------------

using teste::PacoteQueAnota;

// Builds the rows for many states with a translator that records every key asked for, then looks
// each key up in English. A text that appears only in a state not built here would go unchecked.
TEST(MenuTraducao, EveryTextTheMenuShowsHasAnEnglishEntry) {
    PacoteQueAnota anota;
    constexpr Instante t0{1'700'000'000.0};
    std::vector<Cronometro> cronometros{Cronometro{}};
    // Each mode adds two timers, one running and one paused a second after its start, besides the
    // stopped one already in the list, since their rows differ.
    for (const auto modo : allCases<ModoCronometro>()) {
        Cronometro c;
        c.iniciar(modo, 1, t0);
        cronometros.push_back(c);
        c.pausarOuContinuar(t0 + 1);
        cronometros.push_back(c);
    }
    for (const Cronometro& c : cronometros) {
        for (const bool ligado : {true, false}) {
            Menu::Retrato r;
            r.ligado = ligado;
            // Pause is on exactly when the highlight is off, so the two passes cover the texts of
            // both.
            r.pausa = !ligado;
            r.teclas = Menu::Retrato::Teclas{true, true, true, true};
            r.cronometro = Menu::Retrato::Relogio{c, t0 + 2};
            // The rows themselves are not used; the call is made for the keys it records.
            Menu::linhas(r, anota);
        }
    }
    // Guards against an empty or nearly empty recording, with which the loop below would pass
    // while checking little.
    ASSERT_GE(anota.chaves.size(), 30u);

    ASSERT_TRUE(instalarTraducao(QStringLiteral("en")));
    const PacoteQt ingles;
    for (const std::string& chave : anota.chaves) {
        const std::string traduzido = ingles.traduzir(chave);
        // A key without an entry comes back unchanged, so equality means the translation is
        // missing.
        EXPECT_NE(traduzido, chave) << chave;
        // The placeholder must be present in both texts or in neither; otherwise a value would be
        // lost or the marker would appear on screen.
        EXPECT_EQ(chave.find("%@") != std::string::npos, traduzido.find("%@") != std::string::npos) << chave;
    }
    // The installed translation is shared by the process, so Portuguese is put back for the tests
    // that follow.
    ASSERT_TRUE(instalarTraducao(QStringLiteral("pt")));
}

}  // namespace
}  // namespace tarvelo
