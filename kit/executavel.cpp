// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/executavel.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace tarvelo {

QString executavelDoApp() {
    const QString appImage = qEnvironmentVariable("APPIMAGE");
    if (QFileInfo(appImage).isAbsolute() && QFileInfo(appImage).isFile()) return appImage;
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
        return identidadeDe(QStringLiteral("/proc/self/exe"));
    }();
    return identidade;
}

}  // namespace tarvelo
