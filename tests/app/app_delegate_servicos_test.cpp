// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/app_delegate.h"
#include "app/boas_vindas_do_app.h"
#include "app/controle_remoto.h"
#include "auxiliares.h"
#include "kit/posicao_na_barra.h"
#include "plataforma/falsa/plataforma_falsa.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

#include <string>
#include <vector>

namespace tarvelo {
namespace {

// Drives the delegate through launch, language switch, relaunch and remote service commands, with
// its hooks replaced by recorders. SetUp makes the hooks append to `passos`, and some entries
// include whether the tray item exists or a flag is stored at that moment, so one vector
// comparison checks both order and state. The relaunch tests take the arguments handed to
// `reabrir` and build a second delegate from them, or leave the real relaunch in place and give it
// a program that fails. The closing tests need no delegate and check the texts of the welcome
// window.
class ServicosTest : public testing::Test {
protected:
    // Members are built in declaration order, and `delegado` takes the three before it in its
    // constructor, so it has to stay below them. It is also destroyed before them.
    falsa::PlataformaFalsa plataforma;
    ArmazemMemoria defaults;
    PacoteSemTraducao pacote;
    AppDelegate delegado{defaults, plataforma, pacote};
    std::vector<std::string> passos;
    // Counts how often the confirmation was asked; `resposta` is the answer the hook gives back.
    int perguntas = 0;
    bool resposta = false;
    bool moveAceito = false;
    // The argument list of the latest relaunch, from which a test can build the new copy.
    QStringList argumentos;

    void SetUp() override {
        // The text is put together when the hook runs, so it freezes what existed at that step.
        // Moving the icon's creation before this call would turn "ainda não" into "existe" and
        // break the comparison.
        delegado.fecharCopiasAntigas = [this] {
            passos.push_back(std::string("fechar copias; item ") + (delegado.item() ? "existe" : "ainda não") +
                             "; posicionado " + (defaults.boolean("itemPosicionado") ? "sim" : "não"));
        };
        // Reads the stored flag from inside the welcome: "vista sim" on a first launch means the
        // flag was written before the window was asked for.
        delegado.mostrarBoasVindas = [this] {
            passos.push_back(std::string("boas-vindas; item ") + (delegado.item() ? "existe" : "ainda não") +
                             "; vista " + (defaults.boolean("boasVindasVista") ? "sim" : "não"));
        };
        delegado.confirmarTrocaDeIdioma = [this] {
            ++perguntas;
            return resposta;
        };
        // Records the relaunch instead of starting a process, so this copy carries on and can be
        // examined.
        delegado.reabrir = [this](const QStringList& a) {
            passos.push_back("reabrir");
            argumentos = a;
        };
        delegado.ligarAtualizacoes = [this] { passos.push_back("atualizacoes"); };
        // Returning true makes terminouDeAbrir end there; false lets the launch go on to the crash
        // check and the icon.
        delegado.oferecerMover = [this] {
            passos.push_back("mover");
            return moveAceito;
        };
        delegado.verificarQuedaAnterior = [this] {
            passos.push_back(std::string("queda; item ") + (delegado.item() ? "existe" : "ainda não"));
        };
    }
};

TEST_F(ServicosTest, TheLaunchClosesOlderCopiesFirstAndWelcomesAfterTheIconWithTheFlagAlreadySet) {
    delegado.terminouDeAbrir();
    // Comparing the whole vector also catches an extra or repeated step. The crash check still
    // sees no item, while the welcome does, so the icon is created between the two.
    EXPECT_EQ(passos, (std::vector<std::string>{"atualizacoes", "fechar copias; item ainda não; posicionado não",
                                                "mover", "queda; item ainda não",
                                                "boas-vindas; item existe; vista sim"}));
    // The Linux trays keep no item positions: no placement is written, before or after.
    EXPECT_FALSE(defaults.valor("itemPosicionado"));
}

TEST_F(ServicosTest, AnAcceptedMoveEndsTheLaunchBeforeTheIcon) {
    moveAceito = true;
    delegado.terminouDeAbrir();
    EXPECT_EQ(passos, (std::vector<std::string>{"atualizacoes", "fechar copias; item ainda não; posicionado não",
                                                "mover"}));
    EXPECT_EQ(delegado.item(), nullptr);
    // The flag stays unset because the launch stopped before the welcome, which is therefore still
    // due at the next start.
    EXPECT_FALSE(defaults.boolean("boasVindasVista"));
}

TEST_F(ServicosTest, TheWelcomeShowsOnlyOnTheFirstLaunch) {
    // With the flag already stored, the list below is that of a first launch without its last
    // entry.
    defaults.set("boasVindasVista", true);
    delegado.terminouDeAbrir();
    EXPECT_EQ(passos, (std::vector<std::string>{"atualizacoes", "fechar copias; item ainda não; posicionado não",
                                                "mover", "queda; item ainda não"}));
    EXPECT_TRUE(defaults.boolean("boasVindasVista"));
}

TEST_F(ServicosTest, ChoosingTheLanguageInEffectDoesNothing) {
    // An empty store counts as automatico, so this first call already asks for what is in effect.
    // The second case stores ingles first and then chooses it again.
    delegado.trocarIdioma(Idioma::automatico);
    Idioma(Idioma::ingles).gravar(defaults);
    delegado.trocarIdioma(Idioma::ingles);
    EXPECT_TRUE(passos.empty());
    EXPECT_EQ(perguntas, 0);
}

TEST_F(ServicosTest, WithTheHighlightOffTheSwitchStoresAndRelaunchesWithoutAsking) {
    delegado.trocarIdioma(Idioma::ingles);
    EXPECT_EQ(perguntas, 0);
    // The choice has to be in the store by the time of the relaunch, since the new copy reads its
    // language from there.
    EXPECT_EQ(Idioma::atual(defaults), Idioma::ingles);
    EXPECT_EQ(passos, std::vector<std::string>{"reabrir"});
}

TEST_F(ServicosTest, WithTheHighlightOnTheSwitchAsksAndCancelLeavesEverything) {
    // An empty executor drops the commands: the click still changes the state, but no overlay is
    // built and no mouse listened to.
    delegado.executor = [](const Ordem&) {};
    delegado.clicou(Botao::esquerdo, false);
    ASSERT_TRUE(delegado.estado().ligado);
    // Stores an explicit language so that going to automatico is a real change; from an empty
    // store the call would return without asking.
    Idioma(Idioma::portugues).gravar(defaults);

    resposta = false;
    delegado.trocarIdioma(Idioma::automatico);
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(Idioma::atual(defaults), Idioma::portugues);
    EXPECT_TRUE(passos.empty());
    EXPECT_TRUE(delegado.estado().ligado);

    resposta = true;
    delegado.trocarIdioma(Idioma::automatico);
    EXPECT_EQ(perguntas, 2);
    // Automatico is kept as the absence of the key, not as a value of its own.
    EXPECT_FALSE(defaults.object(Idioma::chave));
    EXPECT_EQ(passos, std::vector<std::string>{"reabrir"});
}

TEST_F(ServicosTest, TheSwitchAsksFirstWhateverIsPresenting) {
    // One way of presenting: the name labels a failure, and the function puts a fresh delegate
    // into that state.
    struct Caso {
        const char* nome;
        std::function<void(AppDelegate&)> apresentar;
    };
    const std::vector<Caso> casos{
        {"the highlight on", [](AppDelegate& d) { d.clicou(Botao::esquerdo, false); }},
        {"a drawing open", [](AppDelegate& d) { d.modoDesenho().entrar(); }},
        {"the keystrokes on", [](AppDelegate& d) { d.teclas().ligar(); }},
        {"a timer running", [](AppDelegate& d) { d.cronometro().iniciar(ModoCronometro::progressivo, 10); }},
        {"a timer paused",
         [](AppDelegate& d) {
             // Calling atalho on a running timer pauses it. A paused timer still counts as
             // presenting.
             d.cronometro().iniciar(ModoCronometro::regressivo, 5);
             d.cronometro().atalho();
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Platform, store and delegate are new for each case, so that what one case switched on
        // cannot make the next one pass.
        falsa::PlataformaFalsa outra;
        ArmazemMemoria seus;
        AppDelegate d{seus, outra, pacote};
        d.executor = [](const Ordem&) {};
        int perguntado = 0;
        bool reaberto = false;
        d.confirmarTrocaDeIdioma = [&] {
            ++perguntado;
            return false;
        };
        d.reabrir = [&](const QStringList&) { reaberto = true; };
        // Checked before and after, so the change can be put down to the case alone.
        EXPECT_FALSE(d.apresentando());
        caso.apresentar(d);
        EXPECT_TRUE(d.apresentando());
        d.trocarIdioma(Idioma::ingles);
        EXPECT_EQ(perguntado, 1);
        EXPECT_FALSE(reaberto) << "cancelled";
        // A refusal writes nothing, and the empty store still reads as automatico.
        EXPECT_EQ(Idioma::atual(seus), Idioma::automatico);
        // Run for all the cases, including those that opened neither, while `d` and its platform
        // still exist.
        d.modoDesenho().sair();
        d.teclas().desligar();
    }
    // Objects given to deleteLater wait for an event loop, and the test body runs none, so the
    // pending deletions are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(ServicosTest, ARunningOrPausedTimerCarriesOnInTheNewCopy) {
    // A clock moved by hand. The lambdas capture it by reference, so adding to it moves the time
    // the timers see.
    Instante agora{5000};
    delegado.cronometro().agora = [&] { return agora; };
    resposta = true;
    for (const bool pausar : {false, true}) {
        SCOPED_TRACE(pausar ? "paused" : "running");
        // The previous pass left ingles stored. Without this reset the second switch would choose
        // the language in effect and no relaunch would follow.
        Idioma(Idioma::automatico).gravar(defaults);
        delegado.cronometro().iniciar(ModoCronometro::progressivo, 10);
        // 61 seconds after the start, the timer stands at 1:01 when it is paused or handed over.
        agora = agora + 61;
        if (pausar) delegado.cronometro().atalho();
        passos.clear();
        delegado.trocarIdioma(Idioma::ingles);
        ASSERT_EQ(passos, std::vector<std::string>{"reabrir"});
        // The process id names the copy to be replaced. The timer travels in the arguments after
        // these two, which is why only the first two are compared here.
        EXPECT_EQ(argumentos.mid(0, 2), (QStringList{"--substituir", QString::number(QCoreApplication::applicationPid())}));

        // The new copy, as main() builds it from those arguments.
        QString erro;
        const std::optional<Heranca> heranca = Heranca::ler(argumentos, erro);
        ASSERT_TRUE(heranca) << erro.toStdString();
        falsa::PlataformaFalsa outra;
        ArmazemMemoria seus;
        // The welcome hook is not replaced on `novo`, so the stored flag is what keeps the welcome
        // from being shown.
        seus.set("boasVindasVista", true);
        AppDelegate novo{seus, outra, pacote};
        // The new copy starts looking 1.5 seconds later, as after a real relaunch. A running timer
        // then stands at 61 + 1.5 = 62.5 seconds and reads 1:02, while a paused one stays at 61
        // and reads 1:01.
        novo.cronometro().agora = [&] { return agora + 1.5; };
        novo.heranca = heranca;
        novo.fecharCopiasAntigas = [] {};
        novo.oferecerMover = [] { return false; };
        novo.verificarQuedaAnterior = [] {};
        novo.ligarAtualizacoes = [] {};
        novo.terminouDeAbrir();
        EXPECT_EQ(novo.cronometro().cronometro, delegado.cronometro().cronometro);
        EXPECT_EQ(novo.cronometro().cronometro.texto(agora + 1.5), pausar ? "1:01" : "1:02");
        EXPECT_EQ(novo.cronometro().relogio() != nullptr, true);
        EXPECT_FALSE(novo.heranca) << "taken over once";
    }
    // Nothing active: nothing carried.
    delegado.cronometro().cronometro.parar();
    Idioma(Idioma::automatico).gravar(defaults);
    delegado.trocarIdioma(Idioma::ingles);
    // The exact list, not just its first two entries: with the timer stopped no further argument
    // may follow.
    EXPECT_EQ(argumentos, (QStringList{"--substituir", QString::number(QCoreApplication::applicationPid())}));
}

TEST_F(ServicosTest, ARelaunchLineRunAgainLaterTakesNothingOver) {
    // Nobody serves the remote control in this runtime folder: the copy it names is gone.
    QTemporaryDir runtime;
    ASSERT_EQ(chmod(QFile::encodeName(runtime.path()).constData(), 0700), 0);
    // Environment variables belong to the whole process, so the old value is kept and put back for
    // the tests that follow.
    const QByteArray antes = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    Cronometro velho;
    velho.iniciar(ModoCronometro::progressivo, 10, Instante{1});
    // `fecharCopiasAntigas` is left as the delegate set it up, so the real search for the old copy
    // runs against the empty folder.
    AppDelegate novo{defaults, plataforma, pacote};
    novo.heranca = Heranca{0x3fffffff, velho};  // beyond any process id the kernel gives
    novo.oferecerMover = [] { return false; };
    novo.verificarQuedaAnterior = [] {};
    novo.ligarAtualizacoes = [] {};
    novo.mostrarBoasVindas = [] {};
    novo.terminouDeAbrir();
    qputenv("XDG_RUNTIME_DIR", antes);
    // The inherited timer was running, so an inactive one here shows that it was not taken over.
    // The inheritance is dropped all the same.
    EXPECT_FALSE(novo.cronometro().cronometro.ativo);
    EXPECT_FALSE(novo.heranca);
}

TEST_F(ServicosTest, ARelaunchWhoseNewCopyDoesNotComeUpKeepsThisCopyWithItsHotkeysAndSaysSo) {
    // A delegate of its own, because the fixture's has `reabrir` replaced and this test needs the
    // real relaunch.
    AppDelegate d{defaults, plataforma, pacote};
    QStringList avisos;
    d.avisar = [&](const QString&, const QString& texto) { avisos << texto; };
    // Registered beforehand, so the test can see the hotkeys released for the new copy and taken
    // back after the failure.
    d.registrarAtalhos();
    QTemporaryDir pasta;
    const QString programa = pasta.filePath(QStringLiteral("tarvelo"));
    {
        // The block closes the file before it is run: Linux refuses to execute a file that is
        // still open for writing.
        QFile f(programa);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nexit 1\n");
    }
    QFile::setPermissions(programa, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    d.reabertura().executavel = programa;
    // Longer than the 10 seconds the loop below waits, so the notice has to come from the script's
    // exit with 1 and not from this limit running out.
    d.reabertura().prazoMs = 60000;

    d.trocarIdioma(Idioma::ingles);
    EXPECT_TRUE(d.reabertura().emCurso());
    for (const AtalhoGlobal* a : d.atalhos()) EXPECT_FALSE(a->registrado()) << "let go for the new copy";
    const QDeadlineTimer prazo(10000);
    while (avisos.isEmpty() && !prazo.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

    EXPECT_EQ(avisos, QStringList{"O Tarvelo não conseguiu abrir de novo e continua aberto como estava."});
    for (const AtalhoGlobal* a : d.atalhos()) EXPECT_TRUE(a->registrado()) << a->nome.toStdString();
    EXPECT_EQ(Idioma::atual(defaults), Idioma::ingles) << "the choice stays for the next start";

    // A program that cannot even start says so at once.
    avisos.clear();
    // No events are processed between the call and the checks, so the notice and the return of the
    // hotkeys must happen within the call itself.
    d.reabertura().executavel = pasta.filePath(QStringLiteral("nao-existe"));
    // Ingles is stored by now, so another language is needed for the call to be a switch at all.
    d.trocarIdioma(Idioma::portugues);
    EXPECT_EQ(avisos.size(), 1);
    for (const AtalhoGlobal* a : d.atalhos()) EXPECT_TRUE(a->registrado()) << a->nome.toStdString();
}

TEST_F(ServicosTest, PreferencesPutAsideAreToldOnceTheIconIsThere) {
    std::vector<std::string> avisos;
    delegado.avisar = [&](const QString&, const QString& texto) {
        // The suffix is chosen when the notice arrives, which proves that it came after the icon
        // and not merely during the launch.
        avisos.push_back(texto.toStdString() + (delegado.item() ? " (icon)" : " (no icon)"));
    };
    delegado.preferenciasPostasDeLado = QStringLiteral("/home/ana/.config/tarvelo/preferencias.json.ilegivel-1");
    delegado.terminouDeAbrir();
    EXPECT_EQ(avisos, std::vector<std::string>{
                          "Não foi possível ler as preferências, por isso valem as de fábrica. O arquivo foi guardado em "
                          "/home/ana/.config/tarvelo/preferencias.json.ilegivel-1. (icon)"});
}

TEST_F(ServicosTest, TheServicesCommandsAnswerWithTheWholeStateTheyLeave) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // Both folders are pointed at the temporary one for the length of the test and restored at the
    // end.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(pasta.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(pasta.path()));
    {
        // The block destroys the remote control while the variables still point at the temporary
        // folder.
        ControleRemoto controle;
        delegado.registrarComandos(controle);
        ASSERT_TRUE(controle.escutar());
        const auto servicos = [](const QJsonObject& estado) { return estado[QStringLiteral("servicos")].toObject(); };

        const QJsonObject boasVindas = teste::pedir(QStringLiteral("boasVindas"));
        EXPECT_EQ(boasVindas, delegado.relatorio());
        // This entry is the welcome hook's; the reply alone would not show that the command did
        // anything.
        EXPECT_EQ(passos.size(), 1u);

        const QJsonObject login = teste::pedir(QStringLiteral("abrirAoIniciar"));
        EXPECT_EQ(login, delegado.relatorio());
        EXPECT_TRUE(servicos(login)[QStringLiteral("abrirAoIniciar")].toBool());
        teste::pedir(QStringLiteral("abrirAoIniciar"));

        EXPECT_EQ(teste::pedir(QStringLiteral("idioma")), delegado.relatorio());
        // The switch comes after the reply; the reply says where it is going.
        const QJsonObject idioma = teste::pedir(QStringLiteral("idioma"), QStringLiteral("ingles"));
        EXPECT_TRUE(idioma.contains(QStringLiteral("claranto")));
        // The reply was made before the switch: `escolha` is still the old language, `pedido` the
        // coming one, and the menu text is still in Portuguese.
        EXPECT_EQ(servicos(idioma)[QStringLiteral("idioma")].toObject(),
                  (QJsonObject{{QStringLiteral("escolha"), QStringLiteral("automatico")},
                               {QStringLiteral("pedido"), QStringLiteral("ingles")},
                               {QStringLiteral("sair"), QStringLiteral("Sair do Tarvelo")}}));
        // The switch runs later from the event loop, so it has to be waited for. Calling back()
        // needs a non-empty vector, which the earlier welcome entry ensures.
        ASSERT_TRUE(QTest::qWaitFor([&] { return passos.back() == "reabrir"; }, 2000));
        EXPECT_EQ(Idioma::atual(defaults), Idioma::ingles);
        // Once the switch has been carried out, the request must be gone from the report.
        EXPECT_FALSE(servicos(delegado.relatorio())[QStringLiteral("idioma")].toObject().contains(QStringLiteral("pedido")));

        // Asking for the language in effect is no switch.
        const QJsonObject mesmo = teste::pedir(QStringLiteral("idioma"), QStringLiteral("ingles"));
        EXPECT_FALSE(servicos(mesmo)[QStringLiteral("idioma")].toObject().contains(QStringLiteral("pedido")));
    }
    qputenv("XDG_RUNTIME_DIR", runtime);
    qputenv("XDG_CONFIG_HOME", config);
}

TEST(BoasVindasDoApp, TheHotkeysReadAsTheMenuAndTheReportSpellThem) {
    const BoasVindas::Conteudo conteudo = BoasVindasDoApp::conteudo(PacoteSemTraducao());
    // An assert and not an expect, because the lines below index three entries.
    ASSERT_EQ(conteudo.gestos.size(), 3u);
    EXPECT_EQ(conteudo.gestos[0].tecla, AppDelegate::nomeDoAtalho(Qt::Key_L));
    EXPECT_EQ(conteudo.gestos[1].tecla, AppDelegate::nomeDoAtalho(Qt::Key_R));
    EXPECT_EQ(conteudo.gestos[2].tecla, AppDelegate::nomeDoAtalho(Qt::Key_T));
}

TEST(BoasVindasDoApp, TheVersionLineStandsInForMissingValues) {
    const PacoteSemTraducao pt;
    const PacoteTabela en{{"Versão %@ (%@)", "Version %@ (%@)"}};
    // Missing values fall back to version 1.0 and build 1, separately: the next line has an empty
    // version, which counts as missing, and keeps build 12.
    EXPECT_EQ(BoasVindasDoApp::versao(pt, std::nullopt, std::nullopt), QStringLiteral("Versão 1.0 (1)"));
    EXPECT_EQ(BoasVindasDoApp::versao(pt, QString(), QStringLiteral("12")), QStringLiteral("Versão 1.0 (12)"));
    EXPECT_EQ(BoasVindasDoApp::versao(en, QStringLiteral("0.3.1"), QStringLiteral("88")), QStringLiteral("Version 0.3.1 (88)"));
    // A value holding the placeholder is not filled again.
    EXPECT_EQ(BoasVindasDoApp::versao(pt, QStringLiteral("%@"), QStringLiteral("2")), QStringLiteral("Versão %@ (2)"));
}

}  // namespace
}  // namespace tarvelo
