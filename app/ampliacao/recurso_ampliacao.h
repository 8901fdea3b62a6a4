// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/ampliacao/controle_ampliacao.h"
#include "app/recurso.h"

namespace tarvelo {

// Zoom in the running program: `--ampliar`, its report and the Z hotkey.
class RecursoAmpliacao final : public Recurso {
public:
    explicit RecursoAmpliacao(ControleAmpliacao& controle) : controle_(controle) {}

    QString secao() const override { return QStringLiteral("ampliacao"); }
    // Open or not, the factor it goes to, the one on the screen, its screen and the part of
    // it shown, in core coordinates.
    QJsonValue relatorio() const override;
    void registrarComandos(ControleRemoto& controle, const std::function<QJsonValue()>& estado) override;
    std::vector<Atalho> atalhos() override;

private:
    ControleAmpliacao& controle_;
};

}  // namespace tarvelo
