// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/app_delegate.h"
#include "app/controle_remoto.h"
#include "app/saida_por_sinal.h"
#include "i18n/pacote_qt.h"
#include "i18n/traducao.h"
#include "plataforma/plataforma.h"
#include "prefs/armazem_arquivo.h"

#include <QApplication>
#include <QLocale>
#include <QLoggingCategory>

#include <csignal>
#include <memory>
#include <optional>

int main(int argc, char** argv) {
    // Remote-control options talk to the running copy and end here, before any GUI exists.
    if (const std::optional<int> codigo = tarvelo::tratarLinhaDeComando(argc, argv)) return *codigo;

    if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES")) {
        QLoggingCategory::setFilterRules(QStringLiteral("tarvelo.info=true\nravessa.info=true"));
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tarvelo"));
    // A tray application: it has no main window and lives until asked to quit.
    QApplication::setQuitOnLastWindowClosed(false);

    tarvelo::instalarTraducao(QLocale::system().name().startsWith(QLatin1String("pt")) ? QStringLiteral("pt")
                                                                                          : QStringLiteral("en"));
    const tarvelo::PacoteQt pacote;
    tarvelo::ArmazemArquivo defaults;
    const std::unique_ptr<tarvelo::Plataforma> plataforma = tarvelo::criarPlataforma();

    tarvelo::AppDelegate delegado(defaults, *plataforma, pacote);
    tarvelo::ControleRemoto controle;
    delegado.registrarComandos(controle);
    controle.escutar();
    const tarvelo::SaidaPorSinal saida({SIGTERM, SIGINT});

    delegado.terminouDeAbrir();
    return QApplication::exec();
}
