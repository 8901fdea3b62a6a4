// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/saida_por_sinal.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace tarvelo {
namespace {

TEST(SaidaPorSinal, ASignalEndsTheEventLoopCleanly) {
    // SIGUSR1 stands in for SIGTERM: should the handler not be installed, the default
    // action would still end the run, and visibly.
    const SaidaPorSinal saida({SIGUSR1});
    QTimer::singleShot(0, [] { std::raise(SIGUSR1); });
    // A loop the signal failed to end is ended with another code.
    QTimer guarda;
    guarda.setSingleShot(true);
    QObject::connect(&guarda, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    guarda.start(5000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

TEST(SaidaPorSinal, ASignalDuringALoopBeforeTheMainOneIsRemembered) {
    // As at launch: a local loop (waiting for an older copy, an alert) runs before the main
    // loop exists, and the request to quit does not outlive it.
    const SaidaPorSinal saida({SIGUSR1});
    EXPECT_FALSE(saida.pedida());
    QEventLoop laco;
    QTimer::singleShot(0, [] { std::raise(SIGUSR1); });
    QTimer olhar;
    QObject::connect(&olhar, &QTimer::timeout, [&] {
        if (saida.pedida()) laco.exit(0);
    });
    olhar.start(10);
    QTimer::singleShot(5000, &laco, [&laco] { laco.exit(7); });
    EXPECT_EQ(laco.exec(), 0);
    EXPECT_TRUE(saida.pedida());
}

TEST(SaidaPorSinal, GoneItLeavesTheDefaultActionBack) {
    { const SaidaPorSinal saida({SIGUSR2}); }
    struct sigaction atual {};
    ASSERT_EQ(::sigaction(SIGUSR2, nullptr, &atual), 0);
    EXPECT_EQ(atual.sa_handler, SIG_DFL);
}

void criar(const QString& caminho, const QByteArray& conteudo) {
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(conteudo);
}

// A death test's child runs the test again from its start, in a new process: the parent's
// folder reaches it through the environment, so both speak of the same file.
QString pastaDoTeste() {
    static std::optional<QTemporaryDir> propria;
    if (!qEnvironmentVariableIsSet("TARVELO_TESTE_PASTA")) {
        propria.emplace();
        qputenv("TARVELO_TESTE_PASTA", QFile::encodeName(propria->path()));
    }
    return qEnvironmentVariable("TARVELO_TESTE_PASTA");
}

// exit() without unwinding, as Qt ends the process when the X server goes away; each
// case runs in a child process of its own.
TEST(ApagarAoSair, AnExitWithoutUnwindingRemovesTheFile) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QString caminho = pastaDoTeste() + QStringLiteral("/controle");
    criar(caminho, "nosso");
    EXPECT_EXIT(
        {
            apagarAoSair(caminho);
            std::exit(1);
        },
        testing::ExitedWithCode(1), "");
    EXPECT_FALSE(QFile::exists(caminho));
}

TEST(ApagarAoSair, LeavesAFileANewerCopyPutInItsPlace) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QString caminho = pastaDoTeste() + QStringLiteral("/controle");
    const QString outro = pastaDoTeste() + QStringLiteral("/outro");
    QFile::remove(outro);
    criar(caminho, "nosso");
    EXPECT_EXIT(
        {
            apagarAoSair(caminho);
            // Another copy listens at the same path now.
            criar(outro, "da outra cópia");
            ::rename(QFile::encodeName(outro).constData(), QFile::encodeName(caminho).constData());
            std::exit(1);
        },
        testing::ExitedWithCode(1), "");
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivo.readAll(), "da outra cópia");
}

}  // namespace
}  // namespace tarvelo
