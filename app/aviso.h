// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QSystemTrayIcon;

namespace tarvelo {

// Tells the user something worth knowing that needs no answer: through the desktop's
// notification service where one runs on the session bus, otherwise in the tray icon's
// message balloon. With neither, it is only logged. Never modal, never takes the focus.
void mostrarAviso(QSystemTrayIcon* item, const QString& titulo, const QString& texto);

}  // namespace tarvelo
