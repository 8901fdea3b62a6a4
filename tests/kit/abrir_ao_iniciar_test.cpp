// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/abrir_ao_iniciar.h"

#include "../app/auxiliares.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace tarvelo {
namespace {

// Exercises the autostart entry: how a program path is quoted for its Exec line, when an existing
// file counts as on, and what toggling does to it. The first test only compares strings; the
// fixture tests work on a real desktop file in a temporary folder that each test gets anew. There
// the tests prepare the file with escrever, call alternar or ligado, and look at the disk again,
// so the file itself is the state they share.
TEST(AbrirAoIniciar, TheExecLineQuotesThePathByTheDesktopEntryRules) {
    struct Caso {
        const char* nome;
        QString caminho;
        QString linha;
    };
    // Two escaping layers add up here. Quoting puts a backslash before a double quote, dollar,
    // backtick or backslash, and the desktop file's string rules then double each backslash, so
    // the one in a\b becomes two and then four. The last path holds a real newline and tab, while
    // its expected raw string holds the two-character forms, which keeps the Exec value on one
    // line.
    const std::vector<Caso> casos{
        {"plain", "/usr/bin/tarvelo", R"("/usr/bin/tarvelo")"},
        {"spaces", "/home/ana/Meus Programas/tarvelo", R"("/home/ana/Meus Programas/tarvelo")"},
        {"double quote", R"(/opt/o "bom"/tarvelo)", R"("/opt/o \\"bom\\"/tarvelo")"},
        {"single quote is plain inside double quotes", "/opt/d'água/tarvelo", R"("/opt/d'água/tarvelo")"},
        {"percent is doubled", "/opt/100%/tarvelo", R"("/opt/100%%/tarvelo")"},
        {"a field code cannot sneak in", "/opt/%f/tarvelo", R"("/opt/%%f/tarvelo")"},
        {"dollar and backtick", "/opt/$HOME`x`/tarvelo", R"("/opt/\\$HOME\\`x\\`/tarvelo")"},
        {"backslash is four", R"(/opt/a\b/tarvelo)", R"("/opt/a\\\\b/tarvelo")"},
        {"newline and tab", "/opt/a\nb\tc/tarvelo", R"("/opt/a\nb\tc/tarvelo")"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(AbrirAoIniciar::linhaExec(caso.caminho), caso.linha);
    }
}

class AbrirAoIniciarArquivo : public testing::Test {
protected:
    QTemporaryDir pasta;
    // Must stay declared after pasta, whose path it uses while being initialised. The
    // config/autostart folders do not exist yet, so a successful alternar has to create them.
    AbrirAoIniciar::Entrada entrada{pasta.path() + "/config/autostart/tarvelo.desktop", "Tarvelo",
                                    "/opt/Meu Tarvelo/tarvelo"};

    void escrever(const QByteArray& texto) {
        QDir().mkpath(pasta.path() + "/config/autostart");
        // Opening with WriteOnly truncates, so each call replaces the former text; the file is
        // flushed and closed when f goes out of scope.
        QFile f(entrada.arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    }
    QByteArray ler() {
        QFile f(entrada.arquivo);
        // A missing file and an empty one both read as empty bytes, so the tests use QFile::exists
        // where absence matters.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(AbrirAoIniciarArquivo, SwitchingOnWritesTheEntryAndOffRemovesIt) {
    EXPECT_FALSE(AbrirAoIniciar::ligado(entrada));
    ASSERT_TRUE(AbrirAoIniciar::alternar(entrada));
    EXPECT_EQ(ler(), QByteArray("[Desktop Entry]\n"
                                "Type=Application\n"
                                "Name=Tarvelo\n"
                                "Exec=\"/opt/Meu Tarvelo/tarvelo\"\n"
                                "Terminal=false\n"));
    EXPECT_TRUE(AbrirAoIniciar::ligado(entrada));

    // The same call goes the other way now that the entry reads as on, and it deletes the file
    // instead of marking it hidden.
    ASSERT_TRUE(AbrirAoIniciar::alternar(entrada));
    EXPECT_FALSE(QFile::exists(entrada.arquivo));
    EXPECT_FALSE(AbrirAoIniciar::ligado(entrada));
}

TEST_F(AbrirAoIniciarArquivo, OnlyHiddenTrueInTheEntryGroupReadsAsOff) {
    struct Caso {
        const char* nome;
        QByteArray texto;
        bool ligado;
    };
    const std::vector<Caso> casos{
        {"hidden", "[Desktop Entry]\nExec=x\nHidden=true\n", false},
        {"hidden with spaces", "[Desktop Entry]\nHidden = true\n", false},
        {"not hidden", "[Desktop Entry]\nHidden=false\n", true},
        {"hidden in another group", "[Desktop Entry]\nExec=x\n[Desktop Action nova]\nHidden=true\n", true},
        {"a commented-out line", "[Desktop Entry]\n# Hidden=true\n", true},
        {"an empty file still exists", "", true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        escrever(caso.texto);
        EXPECT_EQ(AbrirAoIniciar::ligado(entrada), caso.ligado);
    }
    // Switching a hidden entry on rewrites it whole.
    escrever("[Desktop Entry]\nHidden=true\n");
    ASSERT_TRUE(AbrirAoIniciar::alternar(entrada));
    EXPECT_TRUE(AbrirAoIniciar::ligado(entrada));
    EXPECT_FALSE(ler().contains("Hidden"));
}

TEST_F(AbrirAoIniciarArquivo, AFailureIsLoggedOnceAndChangesNothing) {
    // The autostart folder's place is taken by a file: nothing can be written under it.
    QFile bloqueio(pasta.path() + "/config");
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    {
        const teste::CapturaDiario diario("ravessa");
        EXPECT_FALSE(AbrirAoIniciar::alternar(entrada));
        ASSERT_EQ(diario.linhas().size(), 1);
        EXPECT_TRUE(diario.linhas()[0].startsWith("abrir com o Mac: ")) << diario.linhas()[0].toStdString();
    }
    EXPECT_FALSE(AbrirAoIniciar::ligado(entrada));

    // A program path that is not absolute would start whatever lies in the session's folder.
    QFile::remove(bloqueio.fileName());
    // With the blocking file gone the folder could be created again, so this refusal can only come
    // from the relative path.
    entrada.executavel = "tarvelo";
    EXPECT_FALSE(AbrirAoIniciar::alternar(entrada));
    EXPECT_FALSE(QFile::exists(entrada.arquivo));
}

}  // namespace
}  // namespace tarvelo
