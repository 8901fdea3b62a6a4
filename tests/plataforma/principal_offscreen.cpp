// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// Widgets without a display server: the platform tests that need no X.
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
