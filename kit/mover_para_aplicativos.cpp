// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/mover_para_aplicativos.h"

#include "i18n/traducao.h"
#include "kit/abrir_ao_iniciar.h"
#include "kit/aviso.h"
#include "kit/diario.h"
#include "kit/executavel.h"
#include "kit/idioma.h"
#include "kit/informacoes.h"
#include "versao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTimer>

#include <algorithm>

namespace tarvelo {

// --- texts ---------------------------------------------------------------------------------

TextosDoMover TextosDoMover::atual() { return TextosDoMover{idiomaInstalado().startsWith(QLatin1String("pt"))}; }

// Every text here follows the one `portugues` flag, fixed when atual() builds the object, so the
// question, its buttons and a later failure notice share a language. An interface language that
// does not start with "pt" gets English.
QString TextosDoMover::titulo(const QString& app) const {
    return portugues ? QStringLiteral("Mover o %1 para os seus programas?").arg(app)
                     : QStringLiteral("Move %1 to your programs?").arg(app);
}

QString TextosDoMover::explicacao(const QString& app) const {
    return portugues ? QStringLiteral("O %1 está abrindo de um lugar provisório (Downloads, /tmp ou um disco "
                                      "removível). Nos seus programas (~/.local/bin) ele fica instalado de vez e "
                                      "aparece no menu de aplicativos.")
                           .arg(app)
                     : QStringLiteral("%1 is running from a temporary place (Downloads, /tmp or a removable disk). In "
                                      "your programs (~/.local/bin) it stays installed and shows up in the "
                                      "applications menu.")
                           .arg(app);
}

QString TextosDoMover::explicacaoDaFalha(const QString& app) const {
    return portugues ? QStringLiteral("Copie o %1 para a pasta ~/.local/bin e abra de lá.").arg(app)
                     : QStringLiteral("Copy %1 into the ~/.local/bin folder and open it from there.").arg(app);
}

QString TextosDoMover::mover() const {
    return portugues ? QStringLiteral("Mover para os programas") : QStringLiteral("Move to Programs");
}

QString TextosDoMover::agoraNao() const { return portugues ? QStringLiteral("Agora não") : QStringLiteral("Not Now"); }

QString TextosDoMover::tituloDaFalha() const {
    return portugues ? QStringLiteral("Não deu para mover sozinho") : QStringLiteral("Couldn't move it automatically");
}

namespace MoverParaAplicativos {

namespace {

QString texto(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// Tests whether a path lies below a folder, by text alone. The added slash keeps "/tmpfoo/x" from
// counting as inside "/tmp", and an empty folder contains nothing. Both paths should be cleaned
// first, since ".." and links are not resolved here.
bool dentroDe(const QString& caminho, QString pasta) {
    if (pasta.isEmpty()) return false;
    if (!pasta.endsWith(u'/')) pasta += u'/';
    return caminho.startsWith(pasta);
}

// Only the variables' names count, not their values. oferecerSePreciso() uses this to avoid
// opening a question during a test run, where nobody would answer it.
bool execucaoDeTeste() {
    const QStringList nomes = QProcessEnvironment::systemEnvironment().keys();
    return std::any_of(nomes.begin(), nomes.end(), [](const QString& n) {
        return n.contains(QLatin1String("AUTOTESTE")) || n == QLatin1String("SORV_PROVA");
    });
}

// A relative or unset XDG_DATA_HOME is ignored in favour of ~/.local/share.
QString pastaDeDados(const QString& casa) {
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    return xdg.startsWith(u'/') ? xdg : casa + QStringLiteral("/.local/share");
}

// Copies next to the target and renames into place: the target is either absent or
// complete, never half written.
bool copiarExecutavel(const QString& origem, const QString& alvo) {
    QFile entrada(origem);
    if (!entrada.open(QIODevice::ReadOnly)) return false;
    // The temporary file sits in the target's own folder so that the final rename stays within one
    // file system. Until auto-removal is turned off, each early return also deletes it.
    QTemporaryFile saida(QFileInfo(alvo).absolutePath() + QStringLiteral("/.tarvelo-XXXXXX"));
    if (!saida.open()) return false;
    while (!entrada.atEnd()) {
        const QByteArray bloco = entrada.read(1 << 20);
        // An empty block is an error only when the file reports one. Reading goes 1 MiB at a time,
        // so a large executable is not held in memory whole.
        if (bloco.isEmpty() && entrada.error() != QFileDevice::NoError) return false;
        if (saida.write(bloco) != bloco.size()) return false;
    }
    // Writes are buffered, so a full disk may show up only here. The check has to come before the
    // rename, or a truncated file could take the target's name.
    if (!saida.flush()) return false;
    // Temporary files are created for the owner alone; this makes the copy mode 755, readable and
    // executable by everyone and writable by its owner.
    saida.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                         QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                         QFileDevice::ExeOther);
    saida.close();
    if (!saida.rename(alvo)) return false;
    // After the rename the object refers to the target, so leaving auto-removal on would delete
    // the finished copy when `saida` goes out of scope.
    saida.setAutoRemove(false);
    return true;
}

bool escrever(const QString& caminho, const QByteArray& conteudo) {
    if (!QDir().mkpath(QFileInfo(caminho).absolutePath())) return false;
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly)) return false;
    arquivo.write(conteudo);
    // A failed write needs no check of its own: QSaveFile remembers it, and commit() then returns
    // false and leaves any earlier file untouched.
    return arquivo.commit();
}

// The desktop menu entry and its icon: without them the moved copy is as hard to find as
// before. Their failure does not undo the move.
void registrarNoMenu(const QString& alvo, const QString& casa) {
    const QString dados = pastaDeDados(casa);
    const QString nome = texto(versao::nome);
    if (!escrever(dados + QStringLiteral("/applications/") + nome + QStringLiteral(".desktop"),
                  entradaDesktop(alvo).toUtf8())) {
        qCWarning(ravessa::diario, "mover: a entrada do menu não pôde ser escrita");
    }
    QFile icone(QStringLiteral(":/ravessa/icone.svg"));
    if (icone.open(QIODevice::ReadOnly) &&
        !escrever(dados + QStringLiteral("/icons/hicolor/scalable/apps/") + nome + QStringLiteral(".svg"),
                  icone.readAll())) {
        qCWarning(ravessa::diario, "mover: o ícone não pôde ser escrito");
    }
}

// Starts the moved copy once this process has gone, so the two never hold the tray, the
// hotkeys or the remote-control socket at the same time. The path travels as $0, never
// inside the script text.
void abrirDepoisDeSair(const QString& alvo) {
    QProcess sh;
    sh.setProgram(QStringLiteral("/bin/sh"));
    // With "sh -c script path", the argument after the script becomes $0, which is what
    // scriptDeReabrir() executes. Spaces or quotes in the path therefore need no escaping.
    sh.setArguments({QStringLiteral("-c"), Idioma::scriptDeReabrir(QCoreApplication::applicationPid()), alvo});
    sh.setStandardInputFile(QProcess::nullDevice());
    // Detached, the shell outlives both this QProcess object and the application, which it must do
    // to see the process end.
    if (!sh.startDetached()) {
        qCWarning(ravessa::diario, "mover: a cópia movida não pôde ser aberta: %s", qUtf8Printable(sh.errorString()));
    }
}

}  // namespace

QString pastaDeProgramas(const QString& casa) { return casa + QStringLiteral("/.local/bin"); }

QString destino(const QString& casa, const QString& nome) { return pastaDeProgramas(casa) + u'/' + nome; }

// The program gets a folder of its own name: home "/home/u" and name "app" give
// "/home/u/.local/libexec/app/app", while the command goes to "/home/u/.local/bin/app".
QString destinoDoPrograma(const QString& casa, const QString& nome) {
    return casa + QStringLiteral("/.local/libexec/") + nome + u'/' + nome;
}

// The order of the tests decides. With home "/home/u" and downloads "/home/u/Downloads", a file in
// "/home/u/.local/bin" stays, one in the downloads folder moves, and one in "/home/u/tools" stays.
// Outside home, "/media/u/stick/app" moves and "/opt/app" stays.
bool precisaMover(const QString& caminho, const QString& casa, const QString& downloads) {
    const QString limpo = QDir::cleanPath(caminho);
    if (!limpo.startsWith(u'/')) return false;
    if (!casa.isEmpty() && dentroDe(limpo, pastaDeProgramas(QDir::cleanPath(casa)))) return false;
    // A downloads folder equal to home is skipped; otherwise everything kept under home would
    // count as a download.
    if (!downloads.isEmpty() && QDir::cleanPath(downloads) != QDir::cleanPath(casa) &&
        dentroDe(limpo, QDir::cleanPath(downloads))) {
        return true;
    }
    // The home folder is where the user keeps things, even when it sits in /tmp or /mnt.
    if (!casa.isEmpty() && dentroDe(limpo, QDir::cleanPath(casa))) return false;
    for (const char* lugar : {"/tmp", "/var/tmp", "/media", "/run/media", "/mnt"}) {
        if (dentroDe(limpo, QLatin1String(lugar))) return true;
    }
    return false;
}

QString entradaDesktop(const QString& executavel) {
    QFile modelo(QStringLiteral(":/ravessa/entrada.desktop"));
    QString entrada;
    if (modelo.open(QIODevice::ReadOnly)) {
        entrada = QString::fromUtf8(modelo.readAll());
    } else {
        entrada = QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=@EXEC@\nTerminal=false\n")
                      .arg(Informacoes::doApp().nome);
    }
    // The template's and the fallback's @EXEC@ marker are both filled here, so the quoting of the
    // path is left to linhaExec() in either case.
    entrada.replace(QLatin1String("@EXEC@"), AbrirAoIniciar::linhaExec(executavel));
    return entrada;
}

// Asks, then moves in an order that keeps the originals until the new copies are complete: old
// command to the trash, program, command, removal of the originals, menu entry, launch. A failure
// before the removal returns `falhou` with the originals still in place. An empty `programa` means
// that the command is all there is to move. `abrirCopia` runs only after a successful move.
Resultado oferecer(const QString& origem, const QString& casa, const std::function<void(const QString&)>& abrirCopia,
                   const QString& programa) {
    const TextosDoMover textos = TextosDoMover::atual();
    const QString app = Informacoes::doApp().nome;
    const int resposta = Aviso::perguntar(textos.titulo(app), textos.explicacao(app),
                                          {textos.mover(), textos.agoraNao()}, 1);
    // Button 0 is the move; any other answer leaves everything as it was.
    if (resposta != 0) return Resultado::recusado;

    const QString alvo = destino(casa, texto(versao::nome));
    // Logs the reason, shows the user how to do it by hand and yields `falhou`, so a failing step
    // can end the function in one return.
    const auto falhar = [&](const char* porque) {
        qCWarning(ravessa::diario, "mover: %s", porque);
        Aviso::perguntar(textos.tituloDaFalha(), textos.explicacaoDaFalha(app), {}, std::nullopt, QMessageBox::Warning);
        return Resultado::falhou;
    };
    if (!QDir().mkpath(pastaDeProgramas(casa))) return falhar("a pasta de programas não pôde ser criada");
    // An older copy goes to the trash, where the user can still get it back.
    if (QFileInfo(alvo).exists() || QFileInfo(alvo).isSymLink()) {
        // Qt makes the trash only inside an existing data folder, which a new user may lack.
        QDir().mkpath(pastaDeDados(casa));
        // Nothing has been copied yet, so stopping here leaves the older copy where it was.
        if (!QFile::moveToTrash(alvo)) return falhar("a cópia antiga não foi para a lixeira");
    }
    // The program first: a command in place never lacks the program it starts.
    const QString alvoDoPrograma = destinoDoPrograma(casa, texto(versao::nome));
    if (!programa.isEmpty() && (!QDir().mkpath(QFileInfo(alvoDoPrograma).absolutePath()) ||
                                !copiarExecutavel(programa, alvoDoPrograma))) {
        return falhar("o programa não pôde ser copiado");
    }
    if (!copiarExecutavel(origem, alvo)) return falhar("a cópia não pôde ser feita");
    // A read-only stick keeps its file: the copy is in place either way.
    if (!QFile::remove(origem)) qCInfo(ravessa::diario, "mover: o original ficou onde estava");
    if (!programa.isEmpty() && QFile::remove(programa)) {
        // Its folders (libexec/NAME beside the command) go too when nothing else is in them.
        QDir pasta = QFileInfo(programa).absoluteDir();
        // At most two levels go. For "/media/u/libexec/app/app", "app" is removed and then
        // "libexec" if that left it empty; "/media/u" is never touched. The cdUp() comes before
        // the rmdir() so that the next round tests the parent, not a folder that is gone.
        for (int nivel = 0; nivel < 2 && pasta.isEmpty(); ++nivel) {
            const QString vazia = pasta.absolutePath();
            if (!pasta.cdUp() || !QDir().rmdir(vazia)) break;
        }
    }
    registrarNoMenu(alvo, casa);
    qCInfo(ravessa::diario, "movido para %s", qUtf8Printable(alvo));
    abrirCopia(alvo);
    return Resultado::movido;
}

// Checks the cheap reasons not to ask before showing any dialog. True means that the move
// succeeded, the copy's launch was requested and this process has been told to quit, so the caller
// should not carry on starting up.
bool oferecerSePreciso() {
    const QString origem = executavelDoApp();
    if (origem.isEmpty()) return false;
    // A build tree is where a developer runs it, not a download.
    if (qEnvironmentVariableIsEmpty("APPIMAGE") &&
        QFileInfo::exists(QFileInfo(origem).absolutePath() + QStringLiteral("/CMakeCache.txt"))) {
        return false;
    }
    const QString casa = QDir::homePath();
    if (!precisaMover(origem, casa, QStandardPaths::writableLocation(QStandardPaths::DownloadLocation))) return false;
    if (execucaoDeTeste()) return false;
    const Resultado r = oferecer(
        origem, casa,
        [](const QString& alvo) {
            // The shell must be started while this process still lives, because it waits for this
            // process id to disappear.
            abrirDepoisDeSair(alvo);
            // Quitting is queued instead of called directly: quit() has no effect before the event
            // loop runs, and this may be called during startup. The new copy waits until the
            // process really ends.
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        },
        programaDoComando());
    return r == Resultado::movido;
}

}  // namespace MoverParaAplicativos

}  // namespace tarvelo
