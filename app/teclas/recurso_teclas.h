// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/recurso.h"
#include "app/teclas/controle_teclas.h"

namespace tarvelo {

// The keystroke balloon in the running program: `--teclas`, `--ajustar-teclas`, its
// report and the Y hotkey.
class RecursoTeclas final : public Recurso {
public:
    explicit RecursoTeclas(ControleTeclas& teclas) : teclas_(teclas) {}

    QString secao() const override { return QStringLiteral("teclas"); }
    QJsonValue relatorio() const override;
    void registrarComandos(ControleRemoto& controle, const std::function<QJsonValue()>& estado) override;
    std::vector<Atalho> atalhos() override;

private:
    void alternar();

    ControleTeclas& teclas_;
};

}  // namespace tarvelo
