// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// The kit's services need an application object for their alerts and the clipboard:
// the offscreen platform, and no session bus, so nothing reaches the desktop running the tests.

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nao-existe/barramento");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
