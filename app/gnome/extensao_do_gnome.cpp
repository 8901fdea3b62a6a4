// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/gnome/extensao_do_gnome.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <map>

namespace tarvelo::ExtensaoDoGnome {

namespace {

// Copies the extension bundled in the program's Qt resources into the user's data folder, and
// shows the steps for enabling it. The install creates the folder, asks the installed Shell for
// its major version, then builds the whole set of files in memory to suit that version before
// writing the first. A version of 0 selects the same files as one below 45. A failure ends the
// install with status 1, leaving files already written in place.
const QString origem = QStringLiteral(":/tarvelo/gnome-shell/tarvelo@sorvanta.com");
// Shell 45 changed extensions to ES modules: from then on its own entry file is the one.
constexpr int primeiraDeModulos = 45;

// The major version of the GNOME Shell installed here; 0 when none answers.
int versaoDoShell() {
    QProcess shell;
    shell.start(QStringLiteral("gnome-shell"), {QStringLiteral("--version")});
    // A program that cannot start fails this wait too, so a missing Shell gives 0 just as a
    // timeout or crash does.
    if (!shell.waitForFinished(5000) || shell.exitStatus() != QProcess::NormalExit) return 0;
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("GNOME Shell (\\d+)")).match(QString::fromUtf8(shell.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QString texto(const Pacote& pacote, std::string_view chave) { return QString::fromStdString(pacote.traduzir(chave)); }

QByteArray ler(const QString& nome) {
    QFile f(origem + QLatin1Char('/') + nome);
    // An unreadable resource comes back empty, which instalar refuses to write.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The files as this Shell wants them: name in the folder -> contents.
std::map<QString, QByteArray> arquivos(int versao) {
    std::map<QString, QByteArray> lista;
    QDirIterator it(origem, QDir::Files);
    while (it.hasNext()) {
        it.next();
        lista[it.fileName()] = ler(it.fileName());
    }
    if (versao >= primeiraDeModulos) {
        // Were the 45 file missing, operator[] would add an empty entry here and instalar would
        // stop on it.
        lista[QStringLiteral("extension.js")] = lista[QStringLiteral("extension45.js")];
        QJsonObject metadados = QJsonDocument::fromJson(lista[QStringLiteral("metadata.json")]).object();
        // Declares the installed major alone: Shell 46 gives ["46"], whatever the bundled metadata
        // listed.
        metadados[QStringLiteral("shell-version")] = QJsonArray{QString::number(versao)};
        lista[QStringLiteral("metadata.json")] = QJsonDocument(metadados).toJson();
    }
    lista.erase(QStringLiteral("extension45.js"));
    return lista;
}

}  // namespace

int instalar(std::ostream& saida, std::ostream& erros) {
    const QString dados = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString pasta = dados + QStringLiteral("/gnome-shell/extensions/") + QString::fromLatin1(uuid.data(), qsizetype(uuid.size()));
    // The empty test comes first: without a data folder the path would start at the filesystem
    // root. A folder that already exists passes, so installing again works.
    if (dados.isEmpty() || !QDir().mkpath(pasta)) {
        erros << "tarvelo: cannot create " << qPrintable(pasta) << "\n";
        return 1;
    }
    const int versao = versaoDoShell();
    for (const auto& [nome, conteudo] : arquivos(versao)) {
        // QSaveFile replaces the target only on commit, so a failed write leaves the previous copy
        // of that file whole.
        QSaveFile f(pasta + QLatin1Char('/') + nome);
        if (conteudo.isEmpty() || !f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size() || !f.commit()) {
            erros << "tarvelo: cannot write " << qPrintable(f.fileName()) << ": " << qPrintable(f.errorString()) << "\n";
            return 1;
        }
    }
    saida << "Tarvelo's GNOME Shell extension is installed in " << qPrintable(pasta) << ".\n"
          << "Next:\n"
          << "  1. Log out and log in again (GNOME on Wayland reads new extensions only at login).\n"
          << "  2. Enable it: gnome-extensions enable " << uuid << " (or in the Extensions app).\n"
          << "  3. Start Tarvelo again.\n";
    if (versao == 0) saida << "No GNOME Shell answered here: the extension is the one for GNOME Shell 43 and 44.\n";
    return 0;
}

void mostrarAjuda(const Pacote& pacote) {
    auto* janela = new QMessageBox(QMessageBox::Information, texto(pacote, titulo), texto(pacote, passos),
                                   QMessageBox::Ok);
    // The window has no parent or other owner, so closing it must free it.
    janela->setAttribute(Qt::WA_DeleteOnClose);
    janela->setModal(false);
    janela->show();
}

}  // namespace tarvelo::ExtensaoDoGnome
