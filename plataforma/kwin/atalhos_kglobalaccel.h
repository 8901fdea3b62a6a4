// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plataforma/atalhos.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <map>

namespace tarvelo::kwin {

// KDE's global shortcuts, asked over plain D-Bus the way KDE programs ask: each combination is
// an action of our own component, which System Settings lists and lets the user change. The
// desktop hands us the press and the focused window never sees it.
class AtalhosKglobalaccel final : public QObject, public Atalhos {
    Q_OBJECT
public:
    // Another component holds the combination.
    static constexpr int ocupado = 1;

    explicit AtalhosKglobalaccel(QDBusConnection barramento);
    ~AtalhosKglobalaccel() override;

    int preparar() override;
    int registrar(std::uint32_t numero, QKeyCombination combinacao) override;
    void desregistrar(std::uint32_t numero) override;

    static constexpr const char* componente = "tarvelo";

private Q_SLOTS:
    void apertou(const QString& componente, const QString& acao, qlonglong quando);

private:
    // The action's stable name: a change the user makes in System Settings stays with it.
    static QString acaoDe(QKeyCombination combinacao);

    QDBusConnection barramento_;
    bool preparado_ = false;
    QString caminhoDoComponente_;
    std::map<std::uint32_t, QString> acoes_;
};

}  // namespace tarvelo::kwin
