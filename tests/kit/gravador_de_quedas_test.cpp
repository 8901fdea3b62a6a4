// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// The crash handler in real crashes: each case dies in a child process (a death test) and
// the report it left behind is read back.
#include "kit/gravador_de_quedas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

// Not static, never inlined: its name must show in the backtrace of the report.
extern "C++" [[gnu::noinline]] void quedaDeVerdade(volatile int* endereco) { *endereco = 42; }

namespace tarvelo {
namespace {

using GravadorDeQuedas::Identidade;

// Installs the crash recorder and checks the reports, their names and their folder. In the crash
// tests both the installation and the crash happen inside the child, so the parent's signal
// handling stays untouched and the two meet only through files in pasta_. The naming and folder
// rules are also tested directly, without a crash. The last test installs the recorder in the test
// process itself, since it only looks at the folder.
const Identidade identidade{"tarvelo_teste", "Tarvelo \"de teste\"", "1.2.3", "77"};

class GravadorDeQuedasTeste : public testing::Test {
protected:
    void SetUp() override {
        // Forked, not re-run: the child writes into this very folder. No thread runs here.
        GTEST_FLAG_SET(death_test_style, "fast");
        ASSERT_TRUE(raiz_.isValid());
        // Only the temporary root exists so far; instalar has to create the three levels below it
        // unless a test makes them first.
        pasta_ = raiz_.path() + QStringLiteral("/estado/tarvelo/relatorios");
    }

    QStringList relatorios() const {
        // Sorted by name and limited to regular files; a folder that does not exist gives an empty
        // list.
        return QDir(pasta_).entryList({QStringLiteral("*.ips")}, QDir::Files, QDir::Name);
    }

    QByteArray conteudo(const QString& nome) const {
        QFile f(pasta_ + u'/' + nome);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The assertion ends only this helper, so a child whose installation failed goes on to crash
    // and is then caught by the missing report.
    void instalar() const { ASSERT_TRUE(GravadorDeQuedas::instalar(pasta_.toStdString(), identidade)); }

    QTemporaryDir raiz_;
    QString pasta_;
};

TEST_F(GravadorDeQuedasTeste, EachCrashLeavesOneReportAndEndsWithItsOwnSignal) {
    struct Caso {
        const char* nome;
        int sinal;
        std::function<void()> cair;
        // True only where the processor faulted on an address, here the null pointer. A signal
        // that was sent, even a SIGSEGV, has no faulting address to report.
        bool temEndereco;
    };
    const std::vector<Caso> casos{
        {"a write through a null pointer", SIGSEGV, [] { quedaDeVerdade(nullptr); }, true},
        {"abort()", SIGABRT, [] { std::abort(); }, false},
        {"kill -SEGV from outside", SIGSEGV, [] { ::kill(::getpid(), SIGSEGV); }, false},
        {"SIGBUS sent", SIGBUS, [] { ::raise(SIGBUS); }, false},
        {"SIGILL sent", SIGILL, [] { ::raise(SIGILL); }, false},
        {"SIGFPE sent", SIGFPE, [] { ::raise(SIGFPE); }, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Removes the previous case's report, so that finding exactly one proves this crash wrote
        // it. The installation also has to create the folder again each time.
        QDir(pasta_).removeRecursively();
        // KilledBySignal is satisfied only if the child dies from the signal itself, so after
        // writing the report the handler must let the original signal end the process instead of
        // calling exit. The empty pattern accepts whatever is printed to stderr.
        EXPECT_EXIT(
            {
                instalar();
                caso.cair();
            },
            testing::KilledBySignal(caso.sinal), "");

        const QStringList achados = relatorios();
        ASSERT_EQ(achados.size(), 1);
        EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^tarvelo_teste-\d{4}-\d\d-\d\d-\d{6}\.ips$)"))
                        .match(achados.front())
                        .hasMatch())
            << achados.front().toStdString();
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(pasta_ + u'/' + achados.front()).constData(), &st), 0);
        // The mask drops the file type bits; what remains must be read and write for the owner
        // alone, and for the folder below, full access for the owner alone.
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        ASSERT_EQ(::stat(QFile::encodeName(pasta_).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);

        const QByteArray texto = conteudo(achados.front());
        // The first line must be a complete JSON object by itself, because the rest of the report
        // is plain text that would not parse.
        const QByteArray primeira = texto.left(texto.indexOf('\n'));
        QJsonParseError erro{};
        const QJsonObject cabecalho = QJsonDocument::fromJson(primeira, &erro).object();
        ASSERT_EQ(erro.error, QJsonParseError::NoError) << primeira.toStdString();
        EXPECT_EQ(cabecalho.value(QLatin1String("bug_type")).toString(), QLatin1String("309"));
        // The quotes in the name come back intact only if the handler escaped them; copied raw,
        // they would have broken the JSON above.
        EXPECT_EQ(cabecalho.value(QLatin1String("app_name")).toString(), QStringLiteral("Tarvelo \"de teste\""));
        EXPECT_EQ(cabecalho.value(QLatin1String("app_version")).toString(), QLatin1String("1.2.3"));
        EXPECT_EQ(cabecalho.value(QLatin1String("build_version")).toString(), QLatin1String("77"));
        EXPECT_EQ(cabecalho.value(QLatin1String("name")).toString(), QLatin1String("tarvelo_teste"));
        EXPECT_TRUE(cabecalho.value(QLatin1String("timestamp")).toString().contains(QRegularExpression(
            QStringLiteral(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d\d [+-]\d{4}$)"))));

        // The leading newline ties the match to the start of a line. On Linux a SIGSEGV gives the
        // text Signal: 11 followed by an opening bracket.
        const QByteArray linhaDoSinal = "\nSignal: " + QByteArray::number(caso.sinal) + " (";
        EXPECT_TRUE(texto.contains(linhaDoSinal)) << texto.toStdString();
        // Checked both ways: the null write must report address 0x0, and the signals that were
        // sent must not.
        EXPECT_EQ(texto.contains("\nAddress: 0x0\n"), caso.temEndereco) << texto.toStdString();
        const qsizetype pilha = texto.indexOf("\nBacktrace:\n");
        ASSERT_GE(pilha, 0);
        // The text starts at the newline before the heading, and the heading ends with another, so
        // four newlines mean at least two lines of frames.
        EXPECT_GE(texto.mid(pilha).count('\n'), 4) << "a backtrace of a few frames";
        // Only this case crashes inside our own named function; the others go through library
        // calls.
        if (caso.sinal == SIGSEGV && caso.temEndereco) {
            EXPECT_TRUE(texto.mid(pilha).contains("quedaDeVerdade")) << "the crashing function is named";
        }
    }
}

TEST_F(GravadorDeQuedasTeste, ACrashInTheSameSecondAsAnEarlierReportKeepsBoth) {
    // Names for the seconds around now exist already, as if earlier crashes had just written
    // them (a few before too: the clock may be stepped back while the test runs).
    ASSERT_TRUE(QDir().mkpath(pasta_));
    const std::int32_t deslocamento = [] {
        const std::time_t t = std::time(nullptr);
        std::tm local{};
        ::localtime_r(&t, &local);
        // Seconds east of UTC, the form nomeDoRelatorio takes, so the names prepared below match
        // what the child builds for local time.
        return std::int32_t(local.tm_gmtoff);
    }();
    QStringList anteriores;
    // Fifteen names, from five seconds ago to nine ahead, so the child's crash lands on a name
    // already taken. Each file is closed at the end of its round, so its text is on disk before
    // the fork.
    for (int s = -5; s < 10; ++s) {
        char nome[256];
        ASSERT_GT(GravadorDeQuedas::nomeDoRelatorio(nome, sizeof nome, identidade.executavel, std::time(nullptr) + s,
                                                    deslocamento),
                  0u);
        QFile f(pasta_ + u'/' + QString::fromLatin1(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("anterior\n");
        anteriores.append(QString::fromLatin1(nome));
    }

    EXPECT_EXIT(
        {
            instalar();
            ::raise(SIGABRT);
        },
        testing::KilledBySignal(SIGABRT), "");

    const QStringList achados = relatorios();
    // All fifteen earlier files plus the one new report.
    ASSERT_EQ(achados.size(), anteriores.size() + 1);
    // A handler that opened an existing name for writing would have truncated one of these.
    for (const QString& nome : anteriores) EXPECT_EQ(conteudo(nome), "anterior\n") << nome.toStdString();
    for (const QString& nome : achados) {
        if (anteriores.contains(nome)) continue;
        // The suffix goes after the time and before the extension, and the part after the program
        // name still starts with the date.
        EXPECT_TRUE(nome.endsWith(QLatin1String("-2.ips"))) << nome.toStdString();
        EXPECT_TRUE(nome.at(QStringLiteral("tarvelo_teste-").size()).isDigit());
        EXPECT_TRUE(conteudo(nome).contains("\"bug_type\":\"309\""));
    }
}

TEST(GravadorDeQuedas, ReportNamesInLocalTime) {
    struct Caso {
        const char* nome;
        std::int64_t utc;
        std::int32_t deslocamento;
        const char* esperado;
    };
    // The offset is added before the date is worked out, so it can change the day. 1709251199 is
    // 23:59:59 UTC on 29 February 2024, and one hour more gives 00:59:59 on 1 March. 1735691400 is
    // 00:30 UTC on 1 January 2025, and three hours less falls back to 21:30 on 31 December.
    const std::vector<Caso> casos{
        {"the epoch", 0, 0, "app-1970-01-01-000000.ips"},
        {"a leap day, one hour east", 1709251199, 3600, "app-2024-03-01-005959.ips"},
        {"new year's eve three hours west", 1735691400, -3 * 3600, "app-2024-12-31-213000.ips"},
        {"the end of a leap day", 951868799, 0, "app-2000-02-29-235959.ips"},
        {"half-hour zones", 1700000000, 5 * 3600 + 1800, "app-2023-11-15-034320.ips"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        char nome[64];
        const std::size_t n = GravadorDeQuedas::nomeDoRelatorio(nome, sizeof nome, "app", caso.utc, caso.deslocamento);
        EXPECT_STREQ(nome, caso.esperado);
        // The result is the length without the terminating zero.
        EXPECT_EQ(n, std::strlen(caso.esperado));
    }
    char curto[12];
    // The full name needs 25 characters and a terminator, far more than the 12 bytes here; the
    // answer is 0 rather than a shortened name.
    EXPECT_EQ(GravadorDeQuedas::nomeDoRelatorio(curto, sizeof curto, "app", 0, 0), 0u) << "does not fit";
}

TEST(GravadorDeQuedas, FolderFollowsTheBaseDirectoryRules) {
    const QByteArray estado = qgetenv("XDG_STATE_HOME");
    const QByteArray casa = qgetenv("HOME");
    struct Caso {
        const char* nome;
        const char* xdgEstado;  // nullptr: unset
        const char* home;
        std::string esperado;
    };
    // An absolute XDG_STATE_HOME wins over HOME, and its trailing slash is not doubled. A relative
    // or unset one falls back to .local/state under HOME, and with neither the result is an empty
    // string.
    const std::vector<Caso> casos{
        {"XDG_STATE_HOME", "/x/estado", "/casa", "/x/estado/tarvelo/relatorios"},
        {"a trailing slash", "/x/estado/", "/casa", "/x/estado/tarvelo/relatorios"},
        {"a relative XDG_STATE_HOME is ignored", "estado", "/casa", "/casa/.local/state/tarvelo/relatorios"},
        {"unset", nullptr, "/casa", "/casa/.local/state/tarvelo/relatorios"},
        {"no home at all", nullptr, nullptr, ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        if (caso.xdgEstado) qputenv("XDG_STATE_HOME", caso.xdgEstado);
        else qunsetenv("XDG_STATE_HOME");
        if (caso.home) qputenv("HOME", caso.home);
        else qunsetenv("HOME");
        EXPECT_EQ(GravadorDeQuedas::pastaPadrao("tarvelo"), caso.esperado);
    }
    qputenv("XDG_STATE_HOME", estado);
    qputenv("HOME", casa);
}

TEST_F(GravadorDeQuedasTeste, AnOpenFolderIsClosedAndALinkInItsPlaceIsRefused) {
    ASSERT_TRUE(QDir().mkpath(pasta_));
    // Sets the open mode explicitly, because the one mkpath leaves depends on the umask. instalar
    // must then tighten a folder it did not create.
    ASSERT_EQ(::chmod(QFile::encodeName(pasta_).constData(), 0755), 0);
    instalar();
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(pasta_).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    const QString alvo = raiz_.path() + QStringLiteral("/outro");
    const QString ligacao = raiz_.path() + QStringLiteral("/ligacao");
    ASSERT_TRUE(QDir().mkpath(alvo));
    ASSERT_TRUE(QFile::link(alvo, ligacao));
    // The link leads to a real, usable folder, so the refusal is about the link itself and not
    // about its target.
    EXPECT_FALSE(GravadorDeQuedas::instalar(ligacao.toStdString(), identidade));
    // A relative folder would depend on whatever the current directory happens to be.
    EXPECT_FALSE(GravadorDeQuedas::instalar("relativa/pasta", identidade));
}

}  // namespace
}  // namespace tarvelo
