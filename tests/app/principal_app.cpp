// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// The widget tests need an application object and screens: without X, the offscreen
// platform with two screens side by side (1280×800 primary, 1024×768 to its right).

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests (the build does it) needs no screen.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TARVELO_TELAS_TESTE);
    }
    if (qEnvironmentVariableIsEmpty("TARVELO_PLATAFORMA")) qputenv("TARVELO_PLATAFORMA", "falsa");
    // A test run: a launch under test never closes other processes of this program (the
    // tests of one binary run side by side).
    qputenv("SORV_PROVA", "1");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
