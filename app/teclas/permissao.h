// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/pacote.h"
#include "plataforma/app_da_frente.h"
#include "plataforma/escuta.h"

#include <QString>
#include <QStringList>

#include <functional>

class QTimer;

namespace tarvelo {

// The dialogs around the permission to read the keyboard: asking for it (then waiting until
// it is granted) and offering to start a fresh copy when the running one cannot use it yet.
// X11 needs no permission, so there they never show; a backend that needs one (evdev under
// Wayland needs the "input" group) only supplies the probe and the request.
namespace Permissao {

// What the dialogs need from the platform. Each has a working default except the probe and
// the request, which the caller gives.
struct Servicos {
    std::function<bool()> temPermissao = [] { return true; };
    // The system's own request: its prompt or its settings page.
    std::function<void()> pedirAoSistema = [] {};
    AppDaFrente* appDaFrente = nullptr;
    const Pacote* pacote = nullptr;
    // Why the keyboard could not be read: only a missing permission is worth a relaunch.
    std::function<Escuta::Falta()> falta = [] { return Escuta::Falta::permissao; };
    // Runs the alert modally; true for the first button. A QMessageBox unless replaced.
    std::function<bool(const QString& mensagem, const QString& aceitar, const QString& recusar)> perguntar;
    // Shows an alert that needs no answer. A QMessageBox unless replaced.
    std::function<void(const QString& mensagem)> informar;
};

// Explains the need, makes the request and then checks once a second, for two minutes at
// most, calling `aoLiberar` once when the permission is there. Dropped while an alert is open.
void pedir(const Servicos& servicos, std::function<void()> aoLiberar);

// After the keyboard could not be read: where a fresh start could use a permission granted
// meanwhile, offers it and on "Reabrir" runs `reabrir` (which starts the new copy and lets it
// take over); where the desktop lacks what reading needs (an X server without XInput 2 or
// XKB), says what is missing instead, for a new copy would lack it too.
void pedirReabrir(const Servicos& servicos, std::function<void()> reabrir = {});

// One of the two alerts is on screen.
bool avisoAberto();
// The running permission check, if any.
const QTimer* espera();
// Period of that check and its number of ticks before it gives up.
constexpr int periodoDaEspera = 1000;
constexpr int maximoDeTiques = 120;

}  // namespace Permissao
}  // namespace tarvelo
