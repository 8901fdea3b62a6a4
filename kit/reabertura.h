// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QSocketNotifier;
class QTimer;

namespace tarvelo {

// Starting the program again (for a new language, or a permission that only a fresh start
// can use): the new copy is started first and ends this one as it takes over, so a copy that
// cannot start leaves this one running. When this copy is still there after `prazoMs`, or
// the new one has already exited, the relaunch failed and `aoFalhar` says why.
class Reabertura : public QObject {
public:
    explicit Reabertura(QObject* pai = nullptr);
    ~Reabertura() override;

    // Long enough for a cold start of an AppImage on a busy machine.
    static constexpr int prazoPadraoMs = 8000;
    int prazoMs = prazoPadraoMs;
    // The file to start: this program's (the AppImage, else the executable) unless set.
    QString executavel;

    // Starts the program with `argumentos`, detached; false with the reason when it could
    // not start (`aoFalhar` is then not called). A relaunch already under way is not started
    // twice: false with no reason.
    bool iniciar(const QStringList& argumentos, std::function<void(const QString&)> aoFalhar, QString& erro);
    bool emCurso() const;

private:
    void falhar(const QString& motivo);

    std::function<void(const QString&)> aoFalhar_;
    std::unique_ptr<QTimer> prazo_;
    std::unique_ptr<QSocketNotifier> fim_;
    int pidfd_ = -1;
};

}  // namespace tarvelo
