// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/kwin/monitor_mouse_kwin.h"

#include <gtest/gtest.h>

namespace tarvelo::kwin {
namespace {

// The bus name is written into code that KWin runs: only a unique name may go there.
TEST(CodigoDoScript, OnlyAUniqueBusNameIsWrittenIntoTheScript) {
    const QByteArray codigo = codigoDoScript(QStringLiteral(":1.42"));
    EXPECT_TRUE(codigo.contains("service: \":1.42\""));
    EXPECT_TRUE(codigo.contains("path: \"/tarvelo/ponteiro\""));
    EXPECT_TRUE(codigo.contains("dbusInterface: \"org.tarvelo.Ponteiro\""));
    for (const char* nome : {"", "org.tarvelo.Ponteiro", ":1.42\"; evil(); \"", ":1.42\n", ":1", "1.42", ":1.42.3",
                             ":a.b"}) {
        SCOPED_TRACE(nome);
        EXPECT_TRUE(codigoDoScript(QString::fromLatin1(nome)).isEmpty());
    }
}

}  // namespace
}  // namespace tarvelo::kwin
