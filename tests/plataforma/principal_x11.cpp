// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// The X11 backend against a real server: run through com_xvfb.sh, which gives this
// process a private Xvfb in DISPLAY.
#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "sem DISPLAY: rode pelo com_xvfb.sh\n");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
