// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/pacote.h"
#include "plataforma/app_da_frente.h"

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
    // Runs the alert modally; true for the first button. A QMessageBox unless replaced.
    std::function<bool(const QString& mensagem, const QString& aceitar, const QString& recusar)> perguntar;
    // Starts a detached process; false with the reason. QProcess::startDetached unless replaced.
    std::function<bool(const QString& programa, const QStringList& argumentos, QString& erro)> iniciar;
    // Ends this copy; quits the application's loop unless replaced.
    std::function<void()> sair;
    // The executable to start again; this process's unless replaced.
    QString executavel;
};

// Explains the need, makes the request and then checks once a second, for two minutes at
// most, calling `aoLiberar` once when the permission is there. Dropped while an alert is open.
void pedir(const Servicos& servicos, std::function<void()> aoLiberar);

// Offers to start a fresh copy; on "Reabrir", `antesDeAbrir` runs, a shell waits for this
// process to end and starts the executable again, and this copy quits. If the shell cannot
// be started, the error is logged and `depoisDeErro` runs; this copy stays.
void pedirReabrir(const Servicos& servicos, std::function<void()> antesDeAbrir = {},
                  std::function<void()> depoisDeErro = {});

// One of the two alerts is on screen.
bool avisoAberto();
// The running permission check, if any.
const QTimer* espera();
// Period of that check and its number of ticks before it gives up.
constexpr int periodoDaEspera = 1000;
constexpr int maximoDeTiques = 120;

// The relaunch script: the executable travels as $0, never inside the script's text.
QStringList argumentosDoReinicio(qint64 pid, const QString& executavel);

}  // namespace Permissao
}  // namespace tarvelo
