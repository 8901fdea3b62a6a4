// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/app_delegate.h"
#include "app/controle_remoto.h"
#include "app/heranca.h"
#include "app/saida_por_sinal.h"
#include "cliente/programa.h"
#include "i18n/pacote_qt.h"
#include "i18n/traducao.h"
#include "kit/executavel.h"
#include "kit/gravador_de_quedas.h"
#include "kit/idioma.h"
#include "plataforma/plataforma.h"
#include "prefs/armazem_arquivo.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QLoggingCategory>
#include <QStringList>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

int main(int argc, char** argv) {
    // Started through the `tarvelo` command; the programs we start later do not inherit it.
    if (const char* comando = std::getenv(tarvelo::cliente::variavelDoComando)) {
        tarvelo::iniciadoPeloComando(QString::fromLocal8Bit(comando));
        ::unsetenv(tarvelo::cliente::variavelDoComando);
    }
    // A copy started by a relaunch takes over from the one that started it.
    QStringList argumentos;
    for (int i = 1; i < argc; ++i) argumentos << QString::fromLocal8Bit(argv[i]);
    QString erroDaHeranca;
    const std::optional<tarvelo::Heranca> heranca = tarvelo::Heranca::ler(argumentos, erroDaHeranca);
    if (!erroDaHeranca.isEmpty()) {
        std::fprintf(stderr, "tarvelo: %s\n", qPrintable(erroDaHeranca));
        return 2;
    }
    if (!heranca) {
        // Remote-control options talk to the running copy and end here, before any GUI exists.
        if (const std::optional<int> codigo = tarvelo::tratarLinhaDeComando(argc, argv)) return *codigo;
        // Started again from the same program while it runs: that copy shows its welcome instead.
        if (tarvelo::pedirReabertura()) return 0;
    }
    // As early as can be: a crash from here on leaves a report to offer at the next start.
    tarvelo::GravadorDeQuedas::instalar();

    if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES")) {
        QLoggingCategory::setFilterRules(QStringLiteral("tarvelo.info=true\nravessa.info=true"));
    }

    // Without a usable X display Qt would abort with a page about plugins: say what is missing.
    const tarvelo::Arranque arranque = tarvelo::prepararArranque();
    if (!arranque.erro.isEmpty()) {
        std::fprintf(stderr, "tarvelo: %s\n", qPrintable(arranque.erro));
        return 1;
    }
    // Asked only for building the application object: programs we start later (a mail
    // client, a browser) keep the session's own choice.
    if (!arranque.plataformaQt.isEmpty()) qputenv("QT_QPA_PLATFORM", arranque.plataformaQt);
    QApplication app(argc, argv);
    if (!arranque.plataformaQt.isEmpty()) qunsetenv("QT_QPA_PLATFORM");
    QApplication::setApplicationName(QStringLiteral("tarvelo"));
    // Windows take it up when it is set, also those already shown; reading the SVG (its
    // icon engine is a plugin) is not worth delaying the tray icon for.
    QTimer::singleShot(0, [] { QApplication::setWindowIcon(QIcon(QStringLiteral(":/tarvelo/tarvelo.svg"))); });
    // A tray application: it has no main window and lives until asked to quit.
    QApplication::setQuitOnLastWindowClosed(false);
    // A closed terminal (SIGHUP) ends the run as cleanly as a request to quit.
    const tarvelo::SaidaPorSinal saida({SIGTERM, SIGINT, SIGHUP});

    tarvelo::ArmazemArquivo defaults;
    // The language is read once, here: a new choice takes effect by starting again.
    tarvelo::instalarTraducao(tarvelo::Idioma::atual(defaults).traducao(QLocale::system().uiLanguages()));
    const tarvelo::PacoteQt pacote;
    const std::unique_ptr<tarvelo::Plataforma> plataforma = tarvelo::criarPlataforma();
    if (!plataforma) {
        std::fprintf(stderr, "tarvelo: no backend for the Qt platform \"%s\"\n",
                     qPrintable(QApplication::platformName()));
        return 1;
    }

    tarvelo::AppDelegate delegado(defaults, *plataforma, pacote);
    delegado.heranca = heranca;
    delegado.preferenciasPostasDeLado = defaults.postoDeLado();
    tarvelo::ControleRemoto controle;
    delegado.registrarComandos(controle);

    delegado.terminouDeAbrir();
    if (saida.pedida()) return 0;
    // Only now: an older copy closed at launch held the socket until it went. Qt ends the
    // process with exit() when the X server goes away, past every destructor here: the
    // socket must not outlive us then either.
    if (controle.escutar()) tarvelo::apagarAoSair(tarvelo::ControleRemoto::caminho());
    return QApplication::exec();
}
