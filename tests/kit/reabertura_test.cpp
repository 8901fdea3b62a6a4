// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/reabertura.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace tarvelo {
namespace {

// Spins the event loop until `condicao` holds or 10 s pass.
template <typename F>
bool esperar(F condicao) {
    const QDeadlineTimer prazo(10000);
    while (!condicao() && !prazo.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asks once more, so a condition met during the last round of events still counts although the
    // deadline has passed.
    return condicao();
}

class ReaberturaTest : public testing::Test {
protected:
    // A stand-in for the program: a script that notes its arguments, then lives `segundos`.
    QString programa(int segundos) {
        const QString caminho = pasta_.filePath(QStringLiteral("tarvelo"));
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // One argument per line lets the test compare them as plain text. They are written before
        // the sleep, so a copy that lives on has already noted them.
        f.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + QFile::encodeName(pasta_.filePath("args")) + "'\nsleep " +
                QByteArray::number(segundos) + "\n");
        // Closed before it is run: the text must reach the disk, and Linux refuses to execute a
        // file still open for writing.
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return caminho;
    }
    QByteArray argumentos() const {
        QFile f(pasta_.filePath(QStringLiteral("args")));
        // A missing file reads as empty, so a script that never ran shows up as a mismatch with
        // the expected arguments.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir pasta_;
    Reabertura reabertura_;
    std::optional<QString> falha_;
    QString erro_;
};

TEST_F(ReaberturaTest, ANewCopyThatExitsWithoutTakingOverFailsAtOnce) {
    reabertura_.executavel = programa(0);
    // A deadline far beyond the wait below: only the copy's exit can end the relaunch.
    reabertura_.prazoMs = 60000;
    ASSERT_TRUE(reabertura_.iniciar({"--substituir", "123"}, [this](const QString& m) { falha_ = m; }, erro_));
    EXPECT_TRUE(reabertura_.emCurso());
    EXPECT_FALSE(reabertura_.iniciar({}, [](const QString&) {}, erro_)) << "one relaunch at a time";
    ASSERT_TRUE(esperar([&] { return falha_.has_value(); }));
    EXPECT_EQ(*falha_, QStringLiteral("a nova cópia terminou sem assumir"));
    EXPECT_EQ(argumentos(), "--substituir\n123\n");
    EXPECT_FALSE(reabertura_.emCurso());
}

TEST_F(ReaberturaTest, ANewCopyThatDoesNotTakeOverInTimeFails) {
    // The copy lives 2 s against a deadline of 100 ms, so the deadline comes first by a wide
    // margin and decides which message is reported.
    reabertura_.executavel = programa(2);
    reabertura_.prazoMs = 100;
    ASSERT_TRUE(reabertura_.iniciar({}, [this](const QString& m) { falha_ = m; }, erro_));
    ASSERT_TRUE(esperar([&] { return falha_.has_value(); }));
    EXPECT_EQ(*falha_, QStringLiteral("a nova cópia não assumiu a tempo"));
}

TEST_F(ReaberturaTest, AProgramThatCannotStartSaysWhyAndNothingIsUnderWay) {
    reabertura_.executavel = pasta_.filePath(QStringLiteral("nao-existe"));
    EXPECT_FALSE(reabertura_.iniciar({}, [this](const QString& m) { falha_ = m; }, erro_));
    EXPECT_FALSE(erro_.isEmpty());
    EXPECT_FALSE(reabertura_.emCurso());
    // Lets a failure callback that was queued run now, so the check below covers late calls as
    // well as immediate ones.
    QCoreApplication::processEvents();
    EXPECT_FALSE(falha_.has_value());
}

}  // namespace
}  // namespace tarvelo
