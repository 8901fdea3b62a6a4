// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/aviso.h"

#include "prefs/diario.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFileInfo>
#include <QStringList>
#include <QSystemTrayIcon>
#include <QVariantMap>

namespace tarvelo {

namespace {

const QString servico = QStringLiteral("org.freedesktop.Notifications");
// How long the tray's balloon stays, in milliseconds.
constexpr int duracaoDoBalao = 10000;

// Only a bus that is there: asked for one that is not, D-Bus may start a daemon of its own
// that outlives us.
bool haBarramento() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo(runtime + QStringLiteral("/bus")).exists();
}

bool notificar(const QString& titulo, const QString& texto) {
    if (!haBarramento()) return false;
    QDBusConnection barramento = QDBusConnection::sessionBus();
    if (!barramento.isConnected() || barramento.interface() == nullptr ||
        !barramento.interface()->isServiceRegistered(servico).value()) {
        return false;
    }
    QDBusMessage pedido = QDBusMessage::createMethodCall(servico, QStringLiteral("/org/freedesktop/Notifications"),
                                                         servico, QStringLiteral("Notify"));
    // app name, id to replace, icon, summary, body, actions, hints, timeout (-1: the server's)
    pedido << QStringLiteral("Tarvelo") << 0u << QStringLiteral("dialog-information") << titulo << texto
           << QStringList() << QVariantMap() << -1;
    // No wait for the answer: the notice is shown or not, nothing here depends on it.
    return barramento.send(pedido);
}

}  // namespace

void mostrarAviso(QSystemTrayIcon* item, const QString& titulo, const QString& texto) {
    if (notificar(titulo, texto)) {
        qCInfo(diario, "aviso enviado ao serviço de notificações");
        return;
    }
    if (item != nullptr && item->isVisible() && QSystemTrayIcon::isSystemTrayAvailable() &&
        QSystemTrayIcon::supportsMessages()) {
        item->showMessage(titulo, texto, QSystemTrayIcon::Information, duracaoDoBalao);
        qCInfo(diario, "aviso mostrado no balão da bandeja");
        return;
    }
    qCWarning(diario, "aviso sem bandeja nem serviço de notificações: %s", qUtf8Printable(texto));
}

}  // namespace tarvelo
