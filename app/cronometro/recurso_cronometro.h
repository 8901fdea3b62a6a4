// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/cronometro/controle_cronometro.h"
#include "app/recurso.h"

namespace tarvelo {

// The presentation timer in the running program: `--cronometro`, its report and the
// T hotkey.
class RecursoCronometro final : public Recurso {
public:
    explicit RecursoCronometro(ControleCronometro& cronometro) : cronometro_(cronometro) {}

    QString secao() const override { return QStringLiteral("cronometro"); }
    QJsonValue relatorio() const override;
    void registrarComandos(ControleRemoto& controle, const std::function<QJsonValue()>& estado) override;
    std::vector<Atalho> atalhos() override;

    // The longest count-down the command line starts: a day.
    static constexpr int minutosNoMaximo = 24 * 60;

private:
    ControleCronometro& cronometro_;
};

}  // namespace tarvelo
