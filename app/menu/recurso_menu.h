// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/recurso.h"

namespace tarvelo {

class AppDelegate;

// The status menu in the running program: `--menu` (the menu at the pointer, also without a
// tray), `--pausa` (the menu's quick pause) and its report, the open levels with their rows.
class RecursoMenu final : public Recurso {
public:
    // `app` builds the menu and holds the quick pause; it outlives this.
    explicit RecursoMenu(AppDelegate& app) : app_(app) {}

    QString secao() const override { return QStringLiteral("menu"); }
    QJsonValue relatorio() const override;
    void registrarComandos(ControleRemoto& controle, const std::function<QJsonValue()>& estado) override;

private:
    AppDelegate& app_;
};

}  // namespace tarvelo
