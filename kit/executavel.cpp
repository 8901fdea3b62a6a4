// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/executavel.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace tarvelo {

QString executavelDoApp() {
    const QString appImage = qEnvironmentVariable("APPIMAGE");
    if (QFileInfo(appImage).isAbsolute() && QFileInfo(appImage).isFile()) return appImage;
    return QCoreApplication::applicationFilePath();
}

}  // namespace tarvelo
