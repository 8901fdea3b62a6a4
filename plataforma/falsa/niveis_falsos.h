// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plataforma/niveis.h"
#include "plataforma/registro_niveis.h"

#include <vector>

namespace tarvelo::falsa {

// Restacks nothing; keeps the order a backend would have made.
class NiveisFalsos final : public Niveis {
public:
    void registrar(QWidget* janela, Nivel nivel) override { registro_.registrar(janela, nivel); }
    void empilhar() override;
    void sincronizar() override { ++sincronizacoes_; }

    // Control surface.
    std::size_t registradas() { return registro_.quantas(); }
    int chamadasEmpilhar() const { return chamadasEmpilhar_; }
    int sincronizacoes() const { return sincronizacoes_; }
    // The shown windows, bottom to top, as of the last empilhar().
    const std::vector<QWidget*>& ordem() const { return ordem_; }

private:
    RegistroNiveis registro_;
    int chamadasEmpilhar_ = 0;
    int sincronizacoes_ = 0;
    std::vector<QWidget*> ordem_;
};

}  // namespace tarvelo::falsa
