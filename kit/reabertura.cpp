// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/reabertura.h"

#include "kit/diario.h"
#include "kit/executavel.h"

#include <QProcess>
#include <QSocketNotifier>
#include <QTimer>

#include <sys/syscall.h>
#include <unistd.h>

namespace tarvelo {

namespace {

// A descriptor that becomes readable when process `pid` exits, also for a process that is
// not our child; -1 where the kernel has none (before Linux 5.3).
int abrirPidfd(qint64 pid) {
#ifdef SYS_pidfd_open
    return int(::syscall(SYS_pidfd_open, pid_t(pid), 0));
#else
    (void)pid;
    return -1;
#endif
}

}  // namespace

Reabertura::Reabertura(QObject* pai) : QObject(pai) {}

// The notifier goes before the descriptor is closed, since it must not be left watching a number
// the system may hand out again.
Reabertura::~Reabertura() {
    fim_.reset();
    if (pidfd_ >= 0) ::close(pidfd_);
}

// The timer doubles as the state flag: it exists from a successful start until falhar releases it.
bool Reabertura::emCurso() const { return prazo_ != nullptr; }

bool Reabertura::iniciar(const QStringList& argumentos, std::function<void(const QString&)> aoFalhar, QString& erro) {
    if (emCurso()) return false;
    QProcess processo;
    processo.setProgram(executavel.isEmpty() ? executavelDoApp() : executavel);
    processo.setArguments(argumentos);
    processo.setStandardInputFile(QProcess::nullDevice());
    qint64 pid = 0;
    if (!processo.startDetached(&pid)) {
        erro = processo.errorString();
        return false;
    }
    qCInfo(ravessa::diario, "nova cópia iniciada (%lld): esta fecha quando ela assumir", pid);
    aoFalhar_ = std::move(aoFalhar);
    prazo_ = std::make_unique<QTimer>();
    prazo_->setSingleShot(true);
    QObject::connect(prazo_.get(), &QTimer::timeout, this,
                     [this] { falhar(QStringLiteral("a nova cópia não assumiu a tempo")); });
    prazo_->start(prazoMs);
    // When this gives -1, no notifier is made and the deadline alone tells that the new copy did
    // not take over.
    pidfd_ = abrirPidfd(pid);
    if (pidfd_ >= 0) {
        fim_ = std::make_unique<QSocketNotifier>(qintptr(pidfd_), QSocketNotifier::Read);
        QObject::connect(fim_.get(), &QSocketNotifier::activated, this,
                         [this] { falhar(QStringLiteral("a nova cópia terminou sem assumir")); });
    }
    return true;
}

void Reabertura::falhar(const QString& motivo) {
    // The notifier may be the very object whose signal runs now.
    if (fim_) {
        // Deletion waits for the event loop, so the notifier is silenced now, before the
        // descriptor it watches is closed below.
        fim_->setEnabled(false);
        fim_.release()->deleteLater();
    }
    if (pidfd_ >= 0) {
        ::close(pidfd_);
        pidfd_ = -1;
    }
    if (prazo_) {
        prazo_->stop();
        prazo_.release()->deleteLater();
    }
    // The callback is moved out and the members are emptied before it runs. It is thus called at
    // most once per relaunch, and it may call iniciar again at once, because emCurso is already
    // false.
    auto aoFalhar = std::move(aoFalhar_);
    aoFalhar_ = nullptr;
    if (aoFalhar) aoFalhar(motivo);
}

}  // namespace tarvelo
