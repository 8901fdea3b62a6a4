// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/desenho/modo_desenho.h"
#include "app/recurso.h"

namespace tarvelo {

// Drawing mode in the running program: `--desenhar`, `--salvar-desenho`, its report and the R
// hotkey.
class RecursoDesenho final : public Recurso {
public:
    explicit RecursoDesenho(ModoDesenho& modo) : modo_(modo) {}

    QString secao() const override { return QStringLiteral("desenho"); }
    // Open or not, tool, colour, board, strokes and its screen in core coordinates; tool
    // and colour are the stored ones while it is closed; the last file saved, if any.
    QJsonValue relatorio() const override;
    void registrarComandos(ControleRemoto& controle, const std::function<QJsonValue()>& estado) override;
    std::vector<Atalho> atalhos() override;

    // With drawing mode closed, what else the screen shows may be saved instead (the zoom);
    // false when there is nothing.
    std::function<bool(const std::optional<QString>& caminho, std::function<void(const SalvarDesenho::Resultado&)>)>
        salvarSemDesenho = [](const std::optional<QString>&, std::function<void(const SalvarDesenho::Resultado&)>) {
            return false;
        };

private:
    QJsonValue salvo() const;

    ModoDesenho& modo_;
};

}  // namespace tarvelo
