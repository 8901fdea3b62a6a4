// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/executavel.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace tarvelo {

namespace {

struct Comando {
    QString caminho;
    QString identidade;
};

Comando& comando() {
    static Comando c;
    return c;
}

}  // namespace

void iniciadoPeloComando(const QString& caminho) {
    if (!QFileInfo(caminho).isAbsolute()) return;
    // Now, before a rebuild can put another file at the command's path.
    comando() = {caminho, identidadeDe(caminho)};
}

QString programaDoComando() {
    if (comando().caminho.isEmpty() || executavelDoApp() != comando().caminho) return {};
    return QCoreApplication::applicationFilePath();
}

QString executavelDoApp() {
    const QString appImage = qEnvironmentVariable("APPIMAGE");
    if (QFileInfo(appImage).isAbsolute() && QFileInfo(appImage).isFile()) return appImage;
    if (!comando().caminho.isEmpty() && QFileInfo(comando().caminho).isFile()) return comando().caminho;
    QString caminho = QCoreApplication::applicationFilePath();
    // Rebuilt or updated while running: the kernel names the old file "… (deleted)", and the
    // new one at the path is what starting again means.
    const QLatin1String apagado(" (deleted)");
    if (caminho.endsWith(apagado) && !QFileInfo::exists(caminho)) caminho.chop(apagado.size());
    return caminho;
}

QString identidadeDe(const QString& arquivo) {
    struct stat st {};
    if (::stat(QFile::encodeName(arquivo).constData(), &st) != 0) return {};
    return QStringLiteral("%1:%2").arg(quint64(st.st_dev)).arg(quint64(st.st_ino));
}

QString identidadeDoExecutavel() {
    // /proc/self/exe names the file this process runs even after a rebuild replaced it at
    // its path; an AppImage runs from a mount of its own each time, so the image counts.
    static const QString identidade = [] {
        const QString appImage = qEnvironmentVariable("APPIMAGE");
        if (QFileInfo(appImage).isAbsolute() && QFileInfo(appImage).isFile()) return identidadeDe(appImage);
        const QString programa = identidadeDe(QStringLiteral("/proc/self/exe"));
        if (comando().identidade.isEmpty() || programa.isEmpty()) return programa;
        return comando().identidade + u'+' + programa;
    }();
    return identidade;
}

}  // namespace tarvelo
