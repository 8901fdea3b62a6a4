// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// Moving a program run from a temporary place into ~/.local/bin: where it applies, the
// desktop entry's quoting, and the move itself in a home folder made for the test.
#include "kit/mover_para_aplicativos.h"

#include "auxiliares_kit.h"
#include "kit/abrir_ao_iniciar.h"
#include "i18n/traducao.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QProcess>
#include <QLabel>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTextLayout>
#include <QTimer>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include <sys/stat.h>

namespace tarvelo {
namespace {

using teste::Resposta;

// Checks the offer to move the program at three levels: the path rule and the texts as plain
// functions, the desktop entry through an external validator, and the whole offer through the
// fixture Mover. The fixture points HOME and XDG_DATA_HOME into a temporary folder before each
// test and puts them back afterwards. The offer shows a message box and returns once it is
// answered, so the answer has to be arranged before the call, by a Resposta or by a timer. The
// tests then look at the returned result, the path given to the callback and the files on disk.
TEST(MoverParaAplicativos, WhichPlacesAProgramIsMovedFrom) {
    const QString casa = QStringLiteral("/home/ana");
    const QString downloads = QStringLiteral("/home/ana/Transferências");
    struct Caso {
        const char* caminho;
        bool move;
    };
    // Places match by whole folder names, not by leading letters: "/tmpx" and
    // "Transferências-velhas" start like a listed place and still give false. Dots are resolved
    // first, so "/tmp/../tmp/x/tarvelo" counts as inside /tmp, and a relative path is not moved.
    const std::vector<Caso> casos{
        {"/home/ana/Transferências/tarvelo", true},
        {"/home/ana/Transferências/sub/Tarvelo-x86_64.AppImage", true},
        {"/home/ana/Transferências-velhas/tarvelo", false},
        {"/tmp/tarvelo", true},
        {"/tmp/../tmp/x/tarvelo", true},
        {"/var/tmp/tarvelo", true},
        {"/media/ana/PENDRIVE/tarvelo", true},
        {"/run/media/ana/PENDRIVE/tarvelo", true},
        {"/mnt/usb/tarvelo", true},
        {"/tmpx/tarvelo", false},
        {"/home/ana/.local/bin/tarvelo", false},
        {"/home/ana/programas/tarvelo", false},
        {"/usr/bin/tarvelo", false},
        {"/opt/tarvelo/bin/tarvelo", false},
        {"relativo/tarvelo", false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.caminho);
        // The literals hold UTF-8 bytes, as in "Transferências", so they are decoded as such
        // before the comparison with downloads.
        EXPECT_EQ(MoverParaAplicativos::precisaMover(QString::fromUtf8(caso.caminho), casa, downloads), caso.move);
    }
    // A home folder that itself sits in /tmp (a live session, a test) is still home; only its
    // Downloads folder is a place to move from.
    const QString casaTemporaria = QStringLiteral("/tmp/sessao/casa");
    EXPECT_FALSE(MoverParaAplicativos::precisaMover(QStringLiteral("/tmp/sessao/casa/.local/bin/tarvelo"), casaTemporaria,
                                                    casaTemporaria + QStringLiteral("/Downloads")));
    EXPECT_FALSE(MoverParaAplicativos::precisaMover(QStringLiteral("/tmp/sessao/casa/bin/tarvelo"), casaTemporaria,
                                                    casaTemporaria + QStringLiteral("/Downloads")));
    EXPECT_TRUE(MoverParaAplicativos::precisaMover(QStringLiteral("/tmp/sessao/casa/Downloads/tarvelo"), casaTemporaria,
                                                   casaTemporaria + QStringLiteral("/Downloads")));
    // With no Downloads folder of its own (it is the home folder), home stays home.
    EXPECT_FALSE(MoverParaAplicativos::precisaMover(QStringLiteral("/home/ana/tarvelo"), casa, casa));
}

TEST(MoverParaAplicativos, TheWrittenEntryIsValidForAnyPath) {
    const QString validador = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    // A machine without the tool fails the test instead of skipping it.
    ASSERT_FALSE(validador.isEmpty()) << "desktop-file-validate (desktop-file-utils) is needed";
    QTemporaryDir pasta;
    // The second path gathers the characters with a meaning in an Exec line: space, double quote,
    // dollar, backtick, percent and backslash. The doubled backslash in the source is a single one
    // in the path.
    for (const char* caminho : {"/home/ana/.local/bin/tarvelo", "/home/a \"b\" $c `d` 100% e\\f/.local/bin/tarvelo"}) {
        SCOPED_TRACE(caminho);
        const QString entrada = MoverParaAplicativos::entradaDesktop(QString::fromUtf8(caminho));
        EXPECT_FALSE(entrada.contains(QLatin1String("@EXEC@")));
        // The line breaks on both sides pin this to a whole line with nothing after the program.
        // The next check looks for the same command followed by --desenhar, so the entry needs
        // both Exec lines, each with the path quoted the same way.
        EXPECT_TRUE(entrada.contains(QLatin1String("\nExec=") + AbrirAoIniciar::linhaExec(QString::fromUtf8(caminho)) +
                                     u'\n'));
        EXPECT_TRUE(entrada.contains(QLatin1String("Exec=") + AbrirAoIniciar::linhaExec(QString::fromUtf8(caminho)) +
                                     QLatin1String(" --desenhar\n")));
        QFile f(pasta.path() + QStringLiteral("/tarvelo.desktop"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(entrada.toUtf8());
        // Closing writes out the buffered text; the validator is another process and reads the
        // file from disk.
        f.close();
        QProcess p;
        p.start(validador, {f.fileName()});
        ASSERT_TRUE(p.waitForFinished(10000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().toStdString() << p.readAllStandardError().toStdString();
    }
}

// A home folder of its own, with a program in its Downloads folder.
class Mover : public testing::Test {
protected:
    void SetUp() override {
        // The tests find buttons and compare messages by their English texts, such as "Move to
        // Programs", so the language is fixed before a box can appear.
        ASSERT_TRUE(instalarTraducao(QStringLiteral("en")));
        ASSERT_TRUE(raiz_.isValid());
        casa_ = raiz_.path() + QStringLiteral("/casa");
        // Both old values have to be read before the qputenv calls below replace them, because
        // TearDown restores from these copies.
        dadosAntes_ = qgetenv("XDG_DATA_HOME");
        casaAntes_ = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(casa_));
        // Menu entry, icon and trash are looked for under this folder later, so a value inherited
        // from the real session would send them outside the test's home.
        qputenv("XDG_DATA_HOME", QFile::encodeName(casa_ + QStringLiteral("/.local/share")));
        origem_ = casa_ + QStringLiteral("/Downloads/tarvelo");
        // This also creates casa_ itself, as the temporary folder starts out empty.
        QDir().mkpath(QFileInfo(origem_).absolutePath());
        QFile f(origem_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The text differs from the "velho" that a later test puts at the target, so reading a
        // file back tells which of the two programs it is.
        f.write("#!/bin/sh\necho novo\n");
        f.close();
        alvo_ = casa_ + QStringLiteral("/.local/bin/tarvelo");
    }
    void TearDown() override {
        qputenv("HOME", casaAntes_);
        // A variable that was unset comes back set but empty, which the XDG base directory rules
        // treat as unset.
        qputenv("XDG_DATA_HOME", dadosAntes_);
    }

    // Every file under the home folder with its size, mode and content digest.
    QStringList retrato() const {
        QStringList linhas;
        // Hidden is needed because .local starts with a dot. Folders are listed too, so even a new
        // empty folder changes the picture.
        QDirIterator it(casa_, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString caminho = it.next();
            QFile f(caminho);
            QByteArray resumo;
            // A folder cannot be opened as a file, so its digest stays empty and its line carries
            // path and permissions alone.
            if (f.open(QIODevice::ReadOnly)) resumo = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
            linhas.append(caminho + u' ' + QString::number(int(f.permissions())) + u' ' + QString::fromLatin1(resumo));
        }
        // The iterator promises no order, and two pictures of an unchanged tree have to compare
        // equal.
        linhas.sort();
        return linhas;
    }

    // A missing or unreadable file gives the same empty result as an empty one, so a comparison
    // with a non-empty text fails in either case.
    QByteArray ler(const QString& caminho) const {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Deletes the whole tree when the fixture is destroyed, which happens after TearDown has
    // restored the environment.
    QTemporaryDir raiz_;
    QString casa_;
    QString origem_;
    QString alvo_;
    QByteArray casaAntes_;
    QByteArray dadosAntes_;
};

TEST_F(Mover, AcceptedTheProgramMovesWithAMenuEntryAndTheOldCopyGoesToTheTrash) {
    QDir().mkpath(QFileInfo(alvo_).absolutePath());
    {
        // An older program already sits at the target, so the move has to replace it. The inner
        // scope closes the file, and so writes it out, before the offer runs.
        QFile antiga(alvo_);
        ASSERT_TRUE(antiga.open(QIODevice::WriteOnly));
        antiga.write("velho");
    }
    QStringList abertas;
    Resposta resposta(QStringLiteral("Move to Programs"));
    const auto r = MoverParaAplicativos::oferecer(origem_, casa_, [&](const QString& a) { abertas.append(a); });
    EXPECT_EQ(r, MoverParaAplicativos::Resultado::movido);
    EXPECT_EQ(resposta.mensagem(), QStringLiteral("Move Tarvelo to your programs?"));
    EXPECT_EQ(resposta.botoes().size(), 2);

    EXPECT_EQ(ler(alvo_), "#!/bin/sh\necho novo\n");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(alvo_).constData(), &st), 0);
    // The mask drops the file-type bits. The source was created as a plain file without execute
    // permission, so 0755 has to come from the move.
    EXPECT_EQ(st.st_mode & 0777, 0755u);
    EXPECT_FALSE(QFile::exists(origem_)) << "moved, not copied";
    // Comparing the whole list shows that the callback ran once and was given the new place, not
    // the old one.
    EXPECT_EQ(abertas, QStringList{alvo_});

    // A freedesktop trash keeps the file under files and its record under info, with matching
    // names. What lands here is the program that stood at the target; the record's Path names
    // alvo_, percent-encoded with its slashes kept.
    const QString lixo = casa_ + QStringLiteral("/.local/share/Trash");
    EXPECT_EQ(ler(lixo + QStringLiteral("/files/tarvelo")), "velho");
    const QByteArray info = ler(lixo + QStringLiteral("/info/tarvelo.trashinfo"));
    EXPECT_TRUE(info.contains("Path=" + QUrl::toPercentEncoding(alvo_, "/"))) << info.toStdString();

    const QByteArray entrada = ler(casa_ + QStringLiteral("/.local/share/applications/tarvelo.desktop"));
    EXPECT_TRUE(entrada.contains("\nExec=\"" + QFile::encodeName(alvo_) + "\"\n")) << entrada.toStdString();
    EXPECT_TRUE(entrada.contains("\nIcon=tarvelo\n"));
    EXPECT_TRUE(ler(casa_ + QStringLiteral("/.local/share/icons/hicolor/scalable/apps/tarvelo.svg")).contains("<svg"));
    // Nothing half-done is left next to it.
    EXPECT_EQ(QDir(QFileInfo(alvo_).absolutePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("tarvelo")});
}

TEST_F(Mover, NotNowChangesNothingOnDisk) {
    // Taken before the offer, so anything written ahead of the answer would show up as a
    // difference too.
    const QStringList antes = retrato();
    bool abriu = false;
    Resposta resposta(QStringLiteral("Not Now"));
    const auto r = MoverParaAplicativos::oferecer(origem_, casa_, [&](const QString&) { abriu = true; });
    EXPECT_TRUE(resposta.respondeu());
    EXPECT_EQ(r, MoverParaAplicativos::Resultado::recusado);
    EXPECT_FALSE(abriu);
    EXPECT_EQ(retrato(), antes);
}

// Where a wrapped text may end its lines, at every width from narrow to wide: the offsets
// at which a line ends inside a path (right after a slash or the joiner behind it).
std::vector<std::pair<int, qsizetype>> cortesEmCaminhos(const QString& texto, const QFont& fonte) {
    std::vector<std::pair<int, qsizetype>> cortes;
    // Where a line breaks depends on both font and width, so each pixel width from 60 to 600 gets
    // its own layout, 541 in all.
    for (int largura = 60; largura <= 600; ++largura) {
        QTextLayout layout(texto, fonte);
        QTextOption opcao;
        opcao.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(opcao);
        layout.beginLayout();
        for (QTextLine linha = layout.createLine(); linha.isValid(); linha = layout.createLine()) {
            // The width has to be set first; until then the line holds no laid-out text, and its
            // length below would mean nothing.
            linha.setLineWidth(largura);
            const qsizetype fim = linha.textStart() + linha.textLength();
            // fim is the offset just past the line. If "/tmp/x" starts at offset 10 and a line
            // ends after its second slash, fim is 15 and texto[14] is the slash, so the break is
            // recorded. The end of the whole text is not a break and is left out. U+2060 is the
            // word joiner, which forbids a break where it stands.
            if (fim < texto.size() && (texto[fim - 1] == u'/' || texto[fim - 1] == QChar(0x2060)))
                cortes.emplace_back(largura, fim);
        }
        layout.endLayout();
    }
    return cortes;
}

TEST_F(Mover, TheOfferNeverBreaksAPathAcrossTwoLines) {
    QString informacao;
    QFont fonte;
    QTimer vigia;
    vigia.setInterval(5);
    // The call to oferecer below does not return while the box is open, so the box is read from
    // inside its event loop. The timer keeps firing until a visible box is found.
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (caixa == nullptr || !caixa->isVisible()) return;
        // This is the object name Qt gives the label that holds a message box's informative text.
        const auto* rotulo = caixa->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
        if (rotulo != nullptr) {
            // Text and font are copied because the label may no longer exist once the box is
            // dismissed.
            informacao = rotulo->text();
            fonte = rotulo->font();
        }
        vigia.stop();
        // Dismissing the box lets oferecer return; without it the test would hang here.
        caixa->reject();
    });
    vigia.start();
    MoverParaAplicativos::oferecer(origem_, casa_, [](const QString&) {});
    // Guards the next check: an empty text has no breaks and would pass it without proving
    // anything. The joiners are removed first because one behind the slash would hide "/tmp" from
    // the search.
    ASSERT_TRUE(QString(informacao).remove(QChar(0x2060)).contains(QStringLiteral("/tmp"))) << informacao.toStdString();
    EXPECT_EQ(cortesEmCaminhos(informacao, fonte), (std::vector<std::pair<int, qsizetype>>{}));
    // Only the breaking changes: the text reads as it was written.
    EXPECT_EQ(QString(informacao).remove(QChar(0x2060)), TextosDoMover{false}.explicacao(QStringLiteral("Tarvelo")));
}

TEST_F(Mover, AFailureSaysHowToDoItByHandAndKeepsTheProgram) {
    // ~/.local/bin cannot be made: a file holds its name.
    QDir().mkpath(casa_ + QStringLiteral("/.local"));
    {
        QFile f(casa_ + QStringLiteral("/.local/bin"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Two boxes appear one after the other, the offer and then the notice of failure, and the
    // answers are listed in that order.
    Resposta respostas({QStringLiteral("Move to Programs"), QStringLiteral("OK")});
    bool abriu = false;
    const auto r = MoverParaAplicativos::oferecer(origem_, casa_, [&](const QString&) { abriu = true; });
    EXPECT_EQ(r, MoverParaAplicativos::Resultado::falhou);
    ASSERT_TRUE(respostas.respondeu());
    // Entry 0 is the offer and entry 1 the notice. The assertion stops the test before an index
    // that may not exist is used.
    ASSERT_EQ(respostas.avisos().size(), 2);
    EXPECT_EQ(respostas.avisos()[1].mensagem, QStringLiteral("Couldn't move it automatically"));
    EXPECT_EQ(respostas.avisos()[1].informacao,
              QStringLiteral("Copy Tarvelo into the ~/.local/bin folder and open it from there."));
    EXPECT_FALSE(abriu);
    // The program is still whole at its old place, so the advice to copy it by hand can be
    // followed.
    EXPECT_EQ(ler(origem_), "#!/bin/sh\necho novo\n");
}

TEST(TextosDoMover, PortugueseTexts) {
    // The wording is picked by this flag, not by the installed translation, so no fixture or
    // dialog is needed.
    const TextosDoMover pt{true};
    EXPECT_EQ(pt.titulo(QStringLiteral("Tarvelo")), QStringLiteral("Mover o Tarvelo para os seus programas?"));
    EXPECT_EQ(pt.mover(), QStringLiteral("Mover para os programas"));
    EXPECT_EQ(pt.agoraNao(), QStringLiteral("Agora não"));
    EXPECT_EQ(pt.tituloDaFalha(), QStringLiteral("Não deu para mover sozinho"));
    EXPECT_EQ(pt.explicacaoDaFalha(QStringLiteral("Tarvelo")), QStringLiteral("Copie o Tarvelo para a pasta ~/.local/bin e abra de lá."));
}

}  // namespace
}  // namespace tarvelo
