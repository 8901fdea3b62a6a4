// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/executavel.h"

#include <QCoreApplication>
#include <QFileInfo>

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

}  // namespace tarvelo
