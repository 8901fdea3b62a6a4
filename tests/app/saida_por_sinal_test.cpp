// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/saida_por_sinal.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>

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

TEST(SaidaPorSinal, GoneItLeavesTheDefaultActionBack) {
    { const SaidaPorSinal saida({SIGUSR2}); }
    struct sigaction atual {};
    ASSERT_EQ(::sigaction(SIGUSR2, nullptr, &atual), 0);
    EXPECT_EQ(atual.sa_handler, SIG_DFL);
}

}  // namespace
}  // namespace tarvelo
