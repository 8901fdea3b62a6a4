// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <initializer_list>
#include <vector>

class QSocketNotifier;

namespace tarvelo {

// Ends the event loop cleanly on the given signals (SIGTERM, SIGINT, SIGHUP). The handler only
// writes one byte into a pipe (all a signal handler may safely do); the quit happens on
// the main thread. One per process: the pipe is the handler's, and there is one handler.
class SaidaPorSinal final : public QObject {
public:
    explicit SaidaPorSinal(std::initializer_list<int> sinais, QObject* pai = nullptr);
    ~SaidaPorSinal() override;

    // A signal came. A loop running before the main one (the launch's waits and alerts) ends
    // on it like any other, so the caller must not start the main loop afterwards.
    bool pedida() const { return pedida_; }

private:
    QSocketNotifier* aviso_ = nullptr;
    std::vector<int> sinais_;
    bool pedida_ = false;
};

// Removes the file at `caminho` (the remote control's socket) should the process end
// through exit() without unwinding main, as Qt does when the X server goes away. Only the
// file that is there now: one a newer copy of the program put in its place stays. The
// last path given wins.
void apagarAoSair(const QString& caminho);

}  // namespace tarvelo
