// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// Problem reports: finding the crash reports, the texts, and the mail as each kind of mail
// setup gets it. The desktop programs (xdg-mime, xdg-email) are stand-in scripts on PATH;
// alerts are real and answered by clicking their buttons; opened addresses are caught by
// Qt's own URL handlers.
// Qt's headers first: moc cannot read the standard <compare> the core's headers bring
// unless Qt's have been read before it.
#include <QObject>

#include "kit/suporte.h"

#include "auxiliares_kit.h"
#include "i18n/pacote_qt.h"
#include "i18n/traducao.h"
#include "implantacao.h"

#include <QAction>
#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <utime.h>

namespace tarvelo {
namespace {

using teste::Programas;
using teste::Resposta;

// Checks problem reporting from the texts up to the mail that leaves: pure functions first, then
// the choice of crash reports among real files with set dates, then whole runs of relatar and
// verificarQuedaAnterior. In a whole run, scripts on PATH say which mail program is set up, and
// the outcome is read where it lands: a file of arguments from xdg-email, an address file from
// xdg-open, the clipboard, or the URLs this class collects in order. Scripts, language and
// prepared answers must be in place before the call; results arrive through the event loop, so the
// tests wait for them.
class Capturador : public QObject {
    Q_OBJECT
public:
    Capturador() {
        // With a handler set, QDesktopServices::openUrl calls abrir instead of starting a program,
        // so a mailto link or a folder ends up in the list.
        for (const char* esquema : {"mailto", "https", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(esquema), this, "abrir");
    }
    // The handlers are registered for the whole process, so the schemes set in the constructor are
    // unset here; the two lists must stay the same.
    ~Capturador() override {
        for (const char* esquema : {"mailto", "https", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(esquema));
    }
    QList<QUrl> urls;

public slots:
    // Qt finds this method by its name at run time, so it must stay a slot taking one QUrl, and
    // the string given in the constructor must match it.
    void abrir(const QUrl& url) { urls.append(url); }
};

// Fixed values rather than those of the machine, so the expected texts can be written out in full.
Informacoes exemplo() {
    return {QStringLiteral("Tarvelo"),     QStringLiteral("1.2"),    QStringLiteral("345"),
            QStringLiteral("Debian GNU/Linux 12 (bookworm), Linux 6.1.0"), QStringLiteral("ThinkPad X1"),
            QStringLiteral("x86_64"),      QStringLiteral("en")};
}

// The value of one query item as the reader of the address will see it.
QString item(const QUrl& url, const QString& chave) {
    // QUrlQuery treats + as an ordinary character, so a space encoded that way would come back as
    // + and not match the original text.
    return QUrlQuery(url).queryItemValue(chave, QUrl::FullyDecoded);
}

TEST(SuporteTextos, SubjectAndBodyInEachLanguage) {
    const Informacoes info = exemplo();
    // Textos{true} gives Portuguese and Textos{false} English; the second argument of assunto
    // tells a crash report from a problem the user describes.
    EXPECT_EQ(Suporte::Textos{true}.assunto(info, true), QStringLiteral("Tarvelo 1.2 (345) — relatório de erro"));
    EXPECT_EQ(Suporte::Textos{true}.assunto(info, false), QStringLiteral("Tarvelo 1.2 (345) — problema"));
    EXPECT_EQ(Suporte::Textos{false}.assunto(info, true), QStringLiteral("Tarvelo 1.2 (345) — crash report"));
    EXPECT_EQ(Suporte::Textos{false}.assunto(info, false), QStringLiteral("Tarvelo 1.2 (345) — problem"));

    // The last argument changes the opening question. Below the dash comes the data from exemplo,
    // with system, model and processor joined by a middle dot.
    EXPECT_EQ(Suporte::Textos{true}.corpo(info, false),
              QStringLiteral("Conte o que aconteceu (e, se puder, como repetir):\n\n\n\n\u2014\n"
                             "Informações do app e do sistema:\nTarvelo 1.2 (345)\n"
                             "Debian GNU/Linux 12 (bookworm), Linux 6.1.0 · ThinkPad X1 · x86_64\nIdioma: en"));
    EXPECT_EQ(Suporte::Textos{false}.corpo(info, true),
              QStringLiteral("If you remember, tell us what you were doing when the app quit:\n\n\n\n\u2014\n"
                             "App and system information:\nTarvelo 1.2 (345)\n"
                             "Debian GNU/Linux 12 (bookworm), Linux 6.1.0 · ThinkPad X1 · x86_64\nLanguage: en"));

    EXPECT_EQ(Suporte::Textos{true}.tituloDoAviso(QStringLiteral("Tarvelo")),
              QStringLiteral("O Tarvelo fechou inesperadamente da última vez."));
    EXPECT_EQ(Suporte::Textos{false}.tituloDoAviso(QStringLiteral("Tarvelo")),
              QStringLiteral("Tarvelo quit unexpectedly last time."));
    EXPECT_EQ(Suporte::Textos{true}.textoParaCopiar(QStringLiteral("a@b.c"), QStringLiteral("S"), QStringLiteral("C")),
              QStringLiteral("Para: a@b.c\nAssunto: S\n\nC"));
    EXPECT_EQ(Suporte::Textos{false}.textoParaCopiar(QStringLiteral("a@b.c"), QStringLiteral("S"), QStringLiteral("C")),
              QStringLiteral("To: a@b.c\nSubject: S\n\nC"));
    // The attachment is mentioned when there is a report to attach, so the text for a mail without
    // one must not contain the word at all.
    EXPECT_FALSE(Suporte::Textos{false}.informacaoDoNavegador(false).contains(QLatin1String("attach")));
    EXPECT_TRUE(Suporte::Textos{false}.informacaoDoNavegador(true).endsWith(
        QLatin1String(" Please also attach the report file; the next window shows where it is.")));
}

// Clears fields of the full sample step by step. The system line is joined from the parts that are
// present, so without the model one separator remains between system and processor, not two in a
// row.
TEST(SuporteTextos, WhatCouldNotBeFoundOutIsLeftOutOfTheSystemLine) {
    Informacoes info = exemplo();
    info.modelo.clear();
    EXPECT_TRUE(Suporte::Textos{false}.corpo(info, false).contains(
        QStringLiteral("\nDebian GNU/Linux 12 (bookworm), Linux 6.1.0 · x86_64\nLanguage: en")));
    info.sistema.clear();
    info.processador.clear();
    // With all three parts gone the line itself stays, but empty: hence the two line breaks
    // between the version and the language.
    EXPECT_TRUE(Suporte::Textos{false}.corpo(info, false).endsWith(QStringLiteral("Tarvelo 1.2 (345)\n\nLanguage: en")));
    // This asks the machine running the tests, whose answer varies, so it checks no more than that
    // a question mark does not take the place of a missing part.
    EXPECT_FALSE(Informacoes::doApp().sistema.contains(u'?'));
}

// Installs one language after the other and reads the menu text back, since atual gets its
// language from the installed translation and not from an argument.
TEST(SuporteTextos, LanguageFollowsTheApplicationsTexts) {
    ASSERT_TRUE(instalarTraducao(QStringLiteral("pt-BR")));
    EXPECT_EQ(Suporte::Textos::atual().itemDeMenu(), QStringLiteral("Relatar um problema…"));
    ASSERT_TRUE(instalarTraducao(QStringLiteral("en")));
    EXPECT_EQ(Suporte::Textos::atual().itemDeMenu(), QStringLiteral("Report a Problem…"));
    // The menu's row may read either; both say the same.
    EXPECT_EQ(QString::fromStdString(PacoteQt().traduzir("Relatar um problema…")), Suporte::Textos{false}.itemDeMenu());
}

TEST(SuporteLeitor, KindOfMailProgramFromTheHandlers) {
    using L = Suporte::Leitor;
    // In the optional fields nullopt means that no handler is known, while QString() is an answer
    // without text. For the mail handler both must lead to the same result.
    struct Caso {
        const char* nome;
        std::optional<QString> email;
        std::optional<QString> navegador;
        L esperado;
    };
    // Three outcomes meet here. A known program that takes attachments gives mail; a browser,
    // known by its own id or by being equal to the web handler, gives navegador; the rest is
    // outro. So google-chrome.desktop counts as a browser with no web handler to compare,
    // abre-tudo.desktop does so through the two equal answers, and claws-mail.desktop, with
    // neither, is outro.
    const std::vector<Caso> casos{
        {"no mail handler", std::nullopt, QStringLiteral("firefox-esr.desktop"), L::navegador},
        {"an empty answer", QString(), QStringLiteral("firefox-esr.desktop"), L::navegador},
        {"Thunderbird", QStringLiteral("thunderbird.desktop"), QStringLiteral("firefox.desktop"), L::mail},
        {"Thunderbird from Flathub", QStringLiteral("org.mozilla.Thunderbird.desktop"), std::nullopt, L::mail},
        {"Evolution", QStringLiteral("org.gnome.Evolution.desktop"), std::nullopt, L::mail},
        {"KMail", QStringLiteral("org.kde.kmail2.desktop"), std::nullopt, L::mail},
        {"Geary takes no attachment", QStringLiteral("org.gnome.Geary.desktop"), QStringLiteral("firefox.desktop"), L::outro},
        {"the browser itself", QStringLiteral("chromium.desktop"), QStringLiteral("chromium.desktop"), L::navegador},
        {"a browser that is not the default", QStringLiteral("firefox-esr.desktop"), QStringLiteral("chromium.desktop"),
         L::navegador},
        {"a browser with no default browser known", QStringLiteral("google-chrome.desktop"), std::nullopt, L::navegador},
        {"an unknown program equal to the web handler", QStringLiteral("abre-tudo.desktop"),
         QStringLiteral("abre-tudo.desktop"), L::navegador},
        {"an unknown program", QStringLiteral("claws-mail.desktop"), std::nullopt, L::outro},
    };
    for (const Caso& caso : casos) {
        // Adds the row's name to a failure message; without it a failure inside the loop would not
        // tell which row broke.
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(Suporte::leitor(caso.email, caso.navegador), caso.esperado);
    }
}

TEST(SuporteUrls, TextIsEncodedByQtAndPlusSignsStayPlusSigns) {
    // The samples hold the characters that break an address put together by hand: & and = divide
    // query items, # starts the fragment, % starts an escape, and the body adds line breaks and
    // letters outside ASCII.
    const QString assunto = QStringLiteral("Tarvelo 1.2 (3) — C++ & 50% = ?");
    const QString corpo = QStringLiteral("linha 1\nlinha 2: a+b #3\n\u2014 é");
    const QUrl mailto = Suporte::urlMailto(QStringLiteral("suporte@exemplo.com"), assunto, corpo);
    const QByteArray codificado = mailto.toEncoded();
    EXPECT_TRUE(codificado.startsWith("mailto:suporte@exemplo.com?subject=")) << codificado.toStdString();
    // No raw plus may remain, as web forms read it as a space: C++ would arrive as C followed by
    // two blanks. This also rules out + as the encoding of a space.
    EXPECT_FALSE(codificado.contains('+')) << codificado.toStdString();
    EXPECT_TRUE(codificado.contains("C%2B%2B")) << codificado.toStdString();
    EXPECT_EQ(item(mailto, QStringLiteral("subject")), assunto);
    EXPECT_EQ(item(mailto, QStringLiteral("body")), corpo);

    const QUrl web = Suporte::urlWebmail(QStringLiteral("https://mail.exemplo.com/mail/"),
                                         QStringLiteral("suporte@exemplo.com"), assunto, corpo);
    EXPECT_EQ(web.host(), QStringLiteral("mail.exemplo.com"));
    QStringList chaves;
    for (const auto& [chave, valor] : QUrlQuery(web).queryItems()) chaves.append(chave);
    // queryItems keeps the order of the address, so this compares the keys and their order; an
    // extra or repeated key fails too.
    EXPECT_EQ(chaves, (QStringList{"view", "fs", "to", "su", "body"}));
    EXPECT_EQ(item(web, QStringLiteral("view")), QStringLiteral("cm"));
    EXPECT_EQ(item(web, QStringLiteral("to")), QStringLiteral("suporte@exemplo.com"));
    EXPECT_EQ(item(web, QStringLiteral("su")), assunto);
    EXPECT_EQ(item(web, QStringLiteral("body")), corpo);
    EXPECT_FALSE(web.toEncoded().contains('+'));
}

class Relatorios : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(pasta_.isValid()); }

    // A file with the given first line, modified `idade` seconds before T.
    QString criar(const QString& nome, const QByteArray& primeiraLinha, double idade) const {
        const QString caminho = pasta_.path() + u'/' + nome;
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // The JSON is the first line alone and the rest is not JSON, so code that parsed the whole
        // file would reject these reports.
        f.write(primeiraLinha + "\nSignal: 11 (SIGSEGV)\n");
        f.close();
        // Access time comes first, then modification time. They are set after the file is closed,
        // as a later write would replace them with the present.
        const utimbuf tempos{time_t(T - idade), time_t(T - idade)};
        EXPECT_EQ(::utime(QFile::encodeName(caminho).constData(), &tempos), 0);
        return caminho;
    }

    // A fixed moment in seconds since 1970, so that ages and limits do not depend on the clock.
    // The cast to time_t drops fractions, so ages are best given in whole seconds.
    static constexpr double T = 1'750'000'000;
    static constexpr const char* erro = R"({"app_name":"Tarvelo","bug_type":"309","name":"tarvelo"})";
    QTemporaryDir pasta_;
};

// Two files qualify and the others are kept out for the reason beside them, all in one folder, so
// the filters are tested together and not one at a time.
TEST_F(Relatorios, OnlyNewerCrashReportsOfThisExecutableOldestFirst) {
    const QString novo = criar(QStringLiteral("tarvelo-2025-06-15-100000.ips"), erro, 10);
    // Named earlier, modified later: the modification time orders them, not the name.
    const QString maisNovo = criar(QStringLiteral("tarvelo-2025-01-01-000000.ips"), erro, 5);
    criar(QStringLiteral("tarvelo-2025-06-14-100000.ips"), erro, 500);                 // before the last look
    // The limit passed below is T - 100 and so is this file's date: the comparison is strict, and
    // a report dated at the last look does not come up again.
    criar(QStringLiteral("tarvelo-2025-06-14-110000.ips"), erro, 100);                 // exactly at the last look
    // This name too starts with the executable's name and a dash, so the prefix is not enough:
    // what follows the dash must tell a date from the rest of a longer name.
    criar(QStringLiteral("tarvelo-helper-2025-06-15-100000.ips"), erro, 10);           // dash and a letter
    criar(QStringLiteral("tarvelozinho-2025-06-15-100000.ips"), erro, 10);             // another program
    criar(QStringLiteral("tarvelo-2025-06-15-100001.txt"), erro, 10);                  // not a report
    criar(QStringLiteral(".tarvelo-2025-06-15-100002.ips"), erro, 10);                 // hidden
    criar(QStringLiteral("tarvelo-2025-06-15-100003.ips"), R"({"bug_type":"288"})", 10);  // not a crash
    ASSERT_TRUE(QDir().mkpath(pasta_.path() + QStringLiteral("/tarvelo-2025-06-15-100004.ips")));  // a folder

    EXPECT_EQ(Suporte::relatoriosDeErro(pasta_.path(), QStringLiteral("tarvelo"), Instante{T - 100}),
              (QStringList{novo, maisNovo}));
    // A folder that does not exist gives an empty list. The limit is 0 here, so the date cannot be
    // what makes it empty.
    EXPECT_TRUE(Suporte::relatoriosDeErro(pasta_.path() + QStringLiteral("/nao-existe"), QStringLiteral("tarvelo"),
                                          Instante{0})
                    .isEmpty());
}

TEST_F(Relatorios, ACrashReportIsBugType309AsTextOnTheFirstLine) {
    struct Caso {
        const char* nome;
        QByteArray conteudo;
        bool esperado;
    };
    // The line breaks stand in a separate ordinary literal next to the raw one, because \n inside
    // a raw string would be a backslash and an n. The last row is valid JSON of more than 5000
    // bytes and is refused for its length: the part that is read ends inside the string, so it
    // does not parse.
    const std::vector<Caso> casos{
        {"a crash", R"({"bug_type":"309","name":"tarvelo"})" "\nrest", true},
        {"without a newline", R"({"bug_type":"309"})", true},
        {"another bug type", R"({"bug_type":"288"})" "\n", false},
        {"309 as a number", R"({"bug_type":309})" "\n", false},
        {"no bug type", R"({"name":"tarvelo"})" "\n", false},
        {"an array", R"(["bug_type","309"])" "\n", false},
        {"not JSON", "Signal: 11\n", false},
        {"the JSON on the second line", "\n" R"({"bug_type":"309"})", false},
        {"empty", "", false},
        {"a first line longer than the part read", "{\"bug_type\":\"309\",\"x\":\"" + QByteArray(5000, 'a') + "\"}\n",
         false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString caminho = pasta_.path() + QStringLiteral("/r.ips");
        QFile f(caminho);
        // The rows write to the same path, and truncating keeps the tail of a longer row from
        // surviving into a shorter one.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(caso.conteudo);
        f.close();
        EXPECT_EQ(Suporte::eErro(caminho), caso.esperado);
    }
    // What cannot be read as a file counts as no crash report and gives false, so callers need no
    // check of their own beforehand.
    EXPECT_FALSE(Suporte::eErro(pasta_.path() + QStringLiteral("/nao-existe.ips")));
    EXPECT_FALSE(Suporte::eErro(pasta_.path())) << "a folder";
}

// The mail, with stand-ins for the desktop's mail setup.
class Mail : public testing::Test {
protected:
    // Leaves an xdg-open that succeeds, an xdg-email that records its arguments and one report on
    // disk. The mail handlers are still open: a test sets them through manipuladores, or with its
    // own xdg-mime script, before a mail is prepared.
    void SetUp() override {
        // The alerts are answered by the labels of their buttons, such as Copy Path, so the
        // language must be fixed before one opens.
        ASSERT_TRUE(instalarTraducao(QStringLiteral("en")));
        ASSERT_TRUE(pasta_.isValid());
        saida_ = pasta_.path() + QStringLiteral("/xdg-email.args");
        // The report has a folder of its own, apart from the recorded output, since the tests
        // check which folder is opened and Queda searches it for reports.
        relatorio_ = pasta_.path() + QStringLiteral("/relatorios/tarvelo-2025-06-15-100000.ips");
        QDir().mkpath(QFileInfo(relatorio_).absolutePath());
        QFile f(relatorio_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(R"({"bug_type":"309"})" "\n");
        f.close();
        navegador(0);
        // A NUL byte ends each argument because the mail body has line breaks of its own. The file
        // is written as .tmp and then renamed; within one folder that happens in a single step, so
        // a test waiting for the final name does not read half of it.
        programas_.criar(QStringLiteral("xdg-email"),
                         "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > '" + QFile::encodeName(saida_) + ".tmp'\n"
                         "mv '" + QFile::encodeName(saida_) + ".tmp' '" + QFile::encodeName(saida_) + "'\n");
        // The clipboard belongs to the application and outlives a test, so text left by an earlier
        // one could pass for a result of this one.
        QGuiApplication::clipboard()->clear();
    }

    // The desktop file ids xdg-mime answers for mailto and https (none: it prints nothing).
    void manipuladores(const QByteArray& mailto, const QByteArray& https) const {
        // The scheme is the third argument, as the call has the form xdg-mime query default
        // x-scheme-handler/mailto. For another scheme the script prints nothing.
        programas_.criar(QStringLiteral("xdg-mime"), "case \"$3\" in\n"
                                                     "  x-scheme-handler/mailto) echo '" + mailto + "' ;;\n"
                                                     "  x-scheme-handler/https) echo '" + https + "' ;;\n"
                                                     "esac\n");
    }

    // A stand-in for xdg-open that notes the address and exits with `codigo` (3: no browser).
    void navegador(int codigo) const {
        // The address is noted before the script exits with the code, so a failed attempt leaves a
        // trace as well; the test without a browser relies on that.
        programas_.criar(QStringLiteral("xdg-open"), "printf '%s' \"$1\" > '" + QFile::encodeName(aberto_) + ".tmp'\n"
                                                     "mv '" + QFile::encodeName(aberto_) + ".tmp' '" +
                                                     QFile::encodeName(aberto_) + "'\nexit " + QByteArray::number(codigo) + "\n");
    }
    // The address xdg-open got, once it got one.
    std::optional<QUrl> abertoNoNavegador() const {
        // The script runs as another process, so its file has to be waited for; nullopt covers
        // both an address that never came and a file that cannot be opened.
        if (!teste::esperar([&] { return QFile::exists(aberto_); })) return std::nullopt;
        QFile f(aberto_);
        if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
        // StrictMode turns a badly encoded address into an invalid one instead of repairing it, so
        // an encoding mistake is not hidden from the test.
        return QUrl(QString::fromUtf8(f.readAll()), QUrl::StrictMode);
    }

    QStringList argumentosDoXdgEmail() const {
        if (!teste::esperar([&] { return QFile::exists(saida_); })) return {};
        QFile f(saida_);
        if (!f.open(QIODevice::ReadOnly)) return {};
        QStringList args = QString::fromUtf8(f.readAll()).split(QChar(0));
        // Since a NUL also follows the last argument, splitting leaves one empty piece at the end:
        // a and b come out as a, b and an empty string. An empty file gives an empty list.
        args.removeLast();
        return args;
    }

    QTemporaryDir pasta_;
    Programas programas_;
    QString saida_;
    QString relatorio_;
    // Built from pasta_, so it must stay declared after it: members are initialised in the order
    // of their declaration. It also has its value before SetUp calls navegador, which puts it into
    // the script.
    QString aberto_ = pasta_.path() + QStringLiteral("/xdg-open.url");
    Capturador capturador_;
};

TEST_F(Mail, AMailProgramThatTakesAttachmentsGetsTheReportAttached) {
    manipuladores("thunderbird.desktop", "firefox-esr.desktop");
    Suporte::relatar(relatorio_);
    const Informacoes info = Informacoes::doApp();
    const Suporte::Textos en{false};
    // The list is compared whole, so order and number count too. Subject and body must each arrive
    // as one argument despite their spaces and line breaks, with the address last, after the
    // options.
    EXPECT_EQ(argumentosDoXdgEmail(),
              (QStringList{"--utf8", "--attach", relatorio_, "--subject", en.assunto(info, true), "--body",
                           en.corpo(info, true), Suporte::endereco()}));
    EXPECT_TRUE(capturador_.urls.isEmpty()) << "no mailto link and no file manager";
}

TEST_F(Mail, AnotherMailProgramGetsAMailtoLinkAndTheReportsFullPathToCopy) {
    manipuladores("org.gnome.Geary.desktop", "firefox-esr.desktop");
    // Made before relatar, so that it is there when the alert opens.
    Resposta resposta(QStringLiteral("Copy Path"));
    Suporte::relatar(relatorio_);
    ASSERT_TRUE(teste::esperar([&] { return resposta.respondeu(); })) << resposta.botoes().join(u'|').toStdString();
    EXPECT_EQ(resposta.mensagem(), QStringLiteral("Attach the report to the email"));
    EXPECT_EQ(resposta.informacao(), QStringLiteral("The report file is at:\n") + relatorio_);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), relatorio_);
    // Copying the path does not replace showing the file: the mailto link comes first and the
    // report's folder second, and the checks below rely on that order.
    ASSERT_TRUE(teste::esperar([&] { return capturador_.urls.size() == 2; }));
    const QUrl& mailto = capturador_.urls[0];
    EXPECT_EQ(mailto.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(mailto.path(), Suporte::endereco());
    EXPECT_TRUE(item(mailto, QStringLiteral("subject")).endsWith(QStringLiteral("— crash report")))
        << item(mailto, QStringLiteral("subject")).toStdString();
    EXPECT_TRUE(item(mailto, QStringLiteral("body"))
                    .endsWith(QStringLiteral("\n\n(Please attach the report file to this email: ") + relatorio_ + u')'));
    // No file manager answers on D-Bus here: its folder opens instead.
    EXPECT_EQ(capturador_.urls[1], QUrl::fromLocalFile(QFileInfo(relatorio_).absolutePath()));
    // Geary is not a program that gets attachments, so xdg-email must not have run; the user
    // attaches the file by hand.
    EXPECT_FALSE(QFile::exists(saida_));
}

TEST_F(Mail, WithoutAMailProgramTheUserChoosesWebMailOrCopyingTheText) {
    struct Caso {
        const char* nome;
        QByteArray mailto;
        QString botao;
        bool abreWebmail;
        bool copia;
    };
    // The fourth row repeats the first with an empty mail handler: a browser as mail handler and
    // no handler at all must lead to the same alert.
    const std::vector<Caso> casos{
        {"copy the text", "firefox-esr.desktop", QStringLiteral("Copy Text"), false, true},
        {"open the web-mail page", "firefox-esr.desktop", QStringLiteral("Open in Gmail"), true, false},
        {"cancel", "firefox-esr.desktop", QStringLiteral("Cancel"), false, false},
        {"no mail handler at all", "", QStringLiteral("Copy Text"), false, true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        manipuladores(caso.mailto, "firefox-esr.desktop");
        // The rows share one fixture, so what the row before left behind is removed; an old
        // address or text would otherwise count as this row's result.
        capturador_.urls.clear();
        QGuiApplication::clipboard()->clear();
        QFile::remove(aberto_);
        // Cancel ends the matter after one alert. The other two choices are followed by a second
        // alert with the report's path, so they need a second answer, Close.
        const bool mostra = caso.abreWebmail || caso.copia;
        // Then the report's path to attach by hand.
        Resposta resposta(mostra ? QStringList{caso.botao, QStringLiteral("Close")} : QStringList{caso.botao});
        Suporte::relatar(relatorio_);
        ASSERT_TRUE(teste::esperar([&] { return resposta.respondeu(); })) << resposta.botoes().join(u'|').toStdString();
        // mensagem, informacao and botoes describe the first alert even when a second has been
        // answered since; the later one is read from avisos.
        EXPECT_EQ(resposta.mensagem(), QStringLiteral("Send your report to ") + Suporte::endereco());
        EXPECT_EQ(resposta.botoes().size(), 3);
        EXPECT_TRUE(resposta.informacao().contains(QLatin1String("attach the report file")));
        if (mostra) {
            EXPECT_TRUE(resposta.avisos().back().informacao.endsWith(relatorio_));
        }

        // For cancel the expected count is 0, which holds from the start, so this wait ends at
        // once. The events processed next give a stray address the chance to show up before the
        // count is checked again.
        ASSERT_TRUE(teste::esperar([&] { return capturador_.urls.size() == (mostra ? 1 : 0); }));
        QCoreApplication::processEvents();
        ASSERT_EQ(capturador_.urls.size(), mostra ? 1 : 0);
        if (caso.abreWebmail) {
            // The page is read from the file of xdg-open: it does not pass through Qt's https
            // handler, which is why the captured list holds one address, the folder, and not two.
            const std::optional<QUrl> web = abertoNoNavegador();
            ASSERT_TRUE(web);
            EXPECT_TRUE(web->toString().startsWith(QString::fromUtf8(implantacao::paginaDoWebmail.data())));
            EXPECT_EQ(item(*web, QStringLiteral("to")), Suporte::endereco());
            EXPECT_TRUE(item(*web, QStringLiteral("body")).contains(QLatin1String("(Please attach")));
        } else {
            EXPECT_FALSE(QFile::exists(aberto_));
        }
        if (mostra) {
            EXPECT_EQ(capturador_.urls.back().scheme(), QStringLiteral("file"));
        }
        const QString copiado = QGuiApplication::clipboard()->text();
        if (caso.copia) {
            EXPECT_TRUE(copiado.startsWith(QStringLiteral("To: ") + Suporte::endereco() + QStringLiteral("\nSubject: ")))
                << copiado.toStdString();
            EXPECT_TRUE(copiado.contains(QLatin1String("App and system information:")));
        } else {
            // Opening web mail or cancelling must leave the clipboard as it was, here empty since
            // the start of the row.
            EXPECT_TRUE(copiado.isEmpty());
        }
        EXPECT_FALSE(QFile::exists(saida_));
    }
}

TEST_F(Mail, WithoutABrowserTheWebMailChoiceSaysSoAndOffersTheText) {
    // Both answers are empty, which counts as having no mail program, so the run begins with the
    // same choice between web mail and copying.
    manipuladores("", "");
    navegador(3);  // what xdg-open answers when nothing can open the address
    // Three answers for three alerts in a row: web mail is chosen, the browser fails, the text is
    // copied instead, and the alert with the report's path is closed.
    Resposta resposta({QStringLiteral("Open in Gmail"), QStringLiteral("Copy Text"), QStringLiteral("Close")});
    Suporte::relatar(relatorio_);
    ASSERT_TRUE(teste::esperar([&] { return resposta.respondeu(); }, 10000)) << resposta.avisos().size();
    EXPECT_TRUE(abertoNoNavegador()) << "the browser was tried";
    // Index 0 is the first choice, so 1 is the alert about the browser and 2 the one with the
    // report's path.
    const teste::Resposta::Aviso& semNavegador = resposta.avisos().at(1);
    EXPECT_EQ(semNavegador.mensagem, QStringLiteral("No web browser could be opened."));
    EXPECT_EQ(semNavegador.informacao,
              QStringLiteral("Copy the text and paste it into an email to ") + Suporte::endereco() + u'.');
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("To: ") + Suporte::endereco()));
    EXPECT_EQ(resposta.avisos().at(2).mensagem, QStringLiteral("Attach the report to the email"));
}

// Two files hold the answer back: the script creates perguntado when it is asked and then waits
// for responda, which the test creates. In between, relatar has returned and nothing may have been
// decided.
TEST_F(Mail, TheHandlersAreAskedWithoutHoldingUpTheInterface) {
    // An xdg-mime that answers only when the test lets it, as a broken setup does seconds later.
    const QByteArray pasta = QFile::encodeName(pasta_.path());
    // The loop gives up after 500 rounds of 0.02 s, about 10 s, so a test that ends early does not
    // leave the script running for ever.
    programas_.criar(QStringLiteral("xdg-mime"), "touch '" + pasta + "/perguntado'\n"
                                                 "i=0; while [ ! -e '" + pasta + "/responda' ] && [ $i -lt 500 ]; do\n"
                                                 "  sleep 0.02; i=$((i+1)); done\n"
                                                 "case \"$3\" in\n"
                                                 "  x-scheme-handler/mailto) echo 'org.gnome.Geary.desktop' ;;\n"
                                                 "  x-scheme-handler/https) echo 'firefox-esr.desktop' ;;\n"
                                                 "esac\n");
    // Should the mail be prepared without the answers, its alert is closed rather than left open.
    Resposta guarda(QStringLiteral("Cancel"), 10000);
    Suporte::relatar();
    EXPECT_FALSE(QFile::exists(pasta_.path() + QStringLiteral("/responda")));
    // Waits until the script has really been asked; before that, an empty list would prove
    // nothing.
    ASSERT_TRUE(teste::esperar([&] { return QFile::exists(pasta_.path() + QStringLiteral("/perguntado")); }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(capturador_.urls.isEmpty()) << "nothing is decided before the desktop answers";

    // Opening for writing creates the empty file, and its existence is all the script looks for.
    // The temporary QFile closes it again at the end of the statement.
    QFile(pasta_.path() + QStringLiteral("/responda")).open(QIODevice::WriteOnly);
    ASSERT_TRUE(teste::esperar([&] { return !capturador_.urls.isEmpty(); }));
    EXPECT_EQ(capturador_.urls.front().scheme(), QStringLiteral("mailto")) << "Geary, as the desktop answered";
    // With Geary and no report a mailto link is enough, so no alert may have appeared for the
    // prepared Cancel to click.
    EXPECT_TRUE(guarda.avisos().isEmpty());
}

// Thunderbird is set as the mail program, which with a report would get it through xdg-email; so
// it is the missing report that leads to a plain link here.
TEST_F(Mail, TheMenuItemMailsAProblemWithoutAReportAndShowsNoFile) {
    manipuladores("thunderbird.desktop", "firefox-esr.desktop");
    QObject dono;
    QAction* acao = Suporte::itemDeMenu(&dono);
    EXPECT_EQ(acao->text(), QStringLiteral("Report a Problem…"));
    acao->trigger();
    ASSERT_TRUE(teste::esperar([&] { return !capturador_.urls.isEmpty(); }));
    // A folder would be opened after the mail, so pending events are run before counting; a second
    // address could otherwise arrive unnoticed.
    QCoreApplication::processEvents();
    ASSERT_EQ(capturador_.urls.size(), 1) << "a mailto link, and no folder";
    EXPECT_TRUE(item(capturador_.urls[0], QStringLiteral("subject")).endsWith(QStringLiteral("— problem")));
    EXPECT_TRUE(item(capturador_.urls[0], QStringLiteral("body"))
                    .startsWith(QLatin1String("Tell us what happened (and, if you can, how to make it happen again):")));
    EXPECT_FALSE(item(capturador_.urls[0], QStringLiteral("body")).contains(QLatin1String("attach")));
    EXPECT_FALSE(QFile::exists(saida_)) << "xdg-email is for attachments";
}

TEST_F(Mail, WithoutXdgEmailTheReportGoesByMailtoLinkWithTheNote) {
    manipuladores("thunderbird.desktop", "firefox-esr.desktop");
    QFile::remove(programas_.pasta() + QStringLiteral("/xdg-email"));
    // PATH belongs to the whole process, so its value is kept here and put back once the wait is
    // over; the other scripts need commands such as mv from the real folders.
    const QByteArray caminho = qgetenv("PATH");
    // Only the stand-ins and the shell's own folder: no real xdg-email either.
    qputenv("PATH", QFile::encodeName(programas_.pasta()) + ":/nao-existe");
    Resposta resposta(QStringLiteral("Close"));
    Suporte::relatar(relatorio_);
    // Link, folder and alert come through the event loop, so the wait covers them all without
    // fixing the order between alert and addresses.
    ASSERT_TRUE(teste::esperar([&] { return capturador_.urls.size() == 2 && resposta.respondeu(); }));
    qputenv("PATH", caminho);
    // Thunderbird was recognised, but without xdg-email the report cannot be handed over, so the
    // mail falls back to the link and note that other programs get.
    EXPECT_EQ(capturador_.urls[0].scheme(), QStringLiteral("mailto"));
    EXPECT_TRUE(item(capturador_.urls[0], QStringLiteral("body")).contains(QLatin1String("(Please attach")));
}

// The offer at launch.
class Queda : public Mail {
protected:
    static constexpr double T = 1'750'000'000;
    // Unlike criar in Relatorios, this takes the modification time itself and not an age. It is
    // set after closing, for the same reason as there.
    void escreverRelatorio(const QString& nome, double quando) const {
        const QString caminho = QFileInfo(relatorio_).absolutePath() + u'/' + nome;
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(R"({"bug_type":"309"})" "\n");
        f.close();
        const utimbuf tempos{time_t(quando), time_t(quando)};
        ASSERT_EQ(::utime(QFile::encodeName(caminho).constData(), &tempos), 0);
    }
    QString pasta() const { return QFileInfo(relatorio_).absolutePath(); }
    ArmazemMemoria defaults_;
};

TEST_F(Queda, TheFirstRunOnlyWritesTheDate) {
    // The report from SetUp carries the present time, which is later than T, so it is removed to
    // leave just the one dated T - 1000.
    QFile::remove(relatorio_);
    escreverRelatorio(QStringLiteral("tarvelo-2025-01-01-000000.ips"), T - 1000);
    // No date is stored yet, so there is no last look to compare with: an old report is not
    // offered, and T becomes the starting point for the next launch.
    Suporte::verificarQuedaAnterior(defaults_, pasta(), QStringLiteral("tarvelo"), Instante{T});
    QCoreApplication::processEvents();
    EXPECT_TRUE(Aviso::aberto().isEmpty());
    EXPECT_EQ(defaults_.data(Suporte::chaveVistoAte), Instante{T});
}

TEST_F(Queda, TheNewestReportIsOfferedOnceAndSendingAttachesIt) {
    QFile::remove(relatorio_);
    manipuladores("thunderbird.desktop", "firefox-esr.desktop");
    // With the last look at T - 100, the reports at T - 50 and T - 20 are both new, yet a single
    // alert stands for them.
    defaults_.set(Suporte::chaveVistoAte, Instante{T - 100});
    escreverRelatorio(QStringLiteral("tarvelo-2025-01-01-000001.ips"), T - 50);
    escreverRelatorio(QStringLiteral("tarvelo-2025-01-01-000002.ips"), T - 20);

    {
        // The block ends this Resposta before the next one is made, so the answer Not Now cannot
        // reach the later alert.
        Resposta resposta(QStringLiteral("Not Now"));
        Suporte::verificarQuedaAnterior(defaults_, pasta(), QStringLiteral("tarvelo"), Instante{T});
        EXPECT_TRUE(Aviso::aberto().isEmpty()) << "the alert waits for the launch to finish";
        // The date is stored before the alert is even shown, so a report does not come back at the
        // next launch when the user leaves the alert unanswered.
        EXPECT_EQ(defaults_.data(Suporte::chaveVistoAte), Instante{T});
        ASSERT_TRUE(teste::esperar([&] { return resposta.respondeu(); }));
        EXPECT_EQ(resposta.mensagem(), Suporte::Textos{false}.tituloDoAviso(QStringLiteral("Tarvelo")));
        EXPECT_EQ(resposta.botoes().size(), 2);
        EXPECT_TRUE(resposta.informacao().startsWith(QLatin1String("Tarvelo saved a technical report")));
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(QFile::exists(saida_)) << "not now sends nothing";

    // The same reports are not offered again.
    Suporte::verificarQuedaAnterior(defaults_, pasta(), QStringLiteral("tarvelo"), Instante{T + 10});
    QCoreApplication::processEvents();
    EXPECT_TRUE(Aviso::aberto().isEmpty());
    EXPECT_EQ(defaults_.data(Suporte::chaveVistoAte), Instante{T}) << "the date stays without a new report";

    // Dated T + 20, after the stored T and before the launch at T + 30, so this is the one new
    // report.
    escreverRelatorio(QStringLiteral("tarvelo-2025-01-01-000003.ips"), T + 20);
    Resposta resposta(QStringLiteral("Send Report"));
    Suporte::verificarQuedaAnterior(defaults_, pasta(), QStringLiteral("tarvelo"), Instante{T + 30});
    ASSERT_TRUE(teste::esperar([&] { return resposta.respondeu(); }));
    const QStringList args = argumentosDoXdgEmail();
    ASSERT_GE(args.size(), 3);
    // The arguments begin with --utf8 and --attach, so index 2 is the report's path; the size
    // check above keeps a shorter list from being read past its end.
    EXPECT_EQ(args[2], pasta() + QStringLiteral("/tarvelo-2025-01-01-000003.ips"));
}

TEST_F(Queda, AutomatedRunsAreLeftAlone) {
    qputenv("MEU_AUTOTESTE", "1");
    // Folder, name and time are left to their defaults. The variable must stop the call before it
    // writes a date, or an automated run would use up the first run.
    Suporte::verificarQuedaAnterior(defaults_);
    qunsetenv("MEU_AUTOTESTE");
    EXPECT_FALSE(defaults_.object(Suporte::chaveVistoAte));
    // The marker of the end-to-end runs keeps the offer on: it only concerns the other launch services.
    qputenv("SORV_PROVA", "1");
    Suporte::verificarQuedaAnterior(defaults_);
    qunsetenv("SORV_PROVA");
    // With an empty store the first run just writes the date, so a stored value shows that the
    // check took place, with no alert to answer.
    EXPECT_TRUE(defaults_.object(Suporte::chaveVistoAte));
}

}  // namespace
}  // namespace tarvelo

#include "suporte_test.moc"
