// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// Finding a running program of this user by its executable's name: a real process, and a
// small process table for what the kernel reports in odd cases.
#include "app/menu/processo_aberto.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tarvelo {
namespace {

TEST(ProcessoAberto, ARunningProgramIsFoundByItsFileNameUntilItEnds) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString copia = pasta.filePath(QStringLiteral("pelunna"));
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), copia));
    ASSERT_FALSE(processoDoUsuarioAberto("pelunna"));

    QProcess processo;
    processo.start(copia, {QStringLiteral("30")});
    ASSERT_TRUE(processo.waitForStarted(5000));
    EXPECT_TRUE(processoDoUsuarioAberto("pelunna"));
    EXPECT_FALSE(processoDoUsuarioAberto("pelunn"));
    EXPECT_FALSE(processoDoUsuarioAberto("pelunna2"));

    processo.kill();
    ASSERT_TRUE(processo.waitForFinished(5000));
    EXPECT_FALSE(processoDoUsuarioAberto("pelunna"));
}

TEST(ProcessoAberto, AReplacedExecutableStillCountsAndAnUnreadableOneGoesByItsCommandName) {
    QTemporaryDir proc;
    ASSERT_TRUE(proc.isValid());
    const std::filesystem::path raiz = proc.path().toStdString();
    const auto processo = [&](const char* pid, const char* exe, const char* comm) {
        std::filesystem::create_directories(raiz / pid);
        if (exe != nullptr) std::filesystem::create_symlink(exe, raiz / pid / "exe");
        std::ofstream(raiz / pid / "comm") << comm << "\n";
    };
    processo("12", "/opt/pelunna/pelunna (deleted)", "pelunna");
    EXPECT_TRUE(processoDoUsuarioAberto("pelunna", raiz.string()));

    std::filesystem::remove_all(raiz / "12");
    processo("13", nullptr, "pelunna");
    EXPECT_TRUE(processoDoUsuarioAberto("pelunna", raiz.string()));

    std::filesystem::remove_all(raiz / "13");
    // Not a process folder, and a process whose command name alone looks right.
    processo("self", "/usr/bin/pelunna", "pelunna");
    processo("14", "/usr/bin/bash", "pelunna");
    EXPECT_FALSE(processoDoUsuarioAberto("pelunna", raiz.string()));
    EXPECT_FALSE(processoDoUsuarioAberto("pelunna", (raiz / "nada").string()));
}

}  // namespace
}  // namespace tarvelo
