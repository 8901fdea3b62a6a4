// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plataforma/niveis.h"
#include "plataforma/registro_niveis.h"

#include <set>
#include <vector>

namespace tarvelo::falsa {

// Restacks nothing; keeps the order a backend would have made.
class NiveisFalsos final : public Niveis {
public:
    void registrar(QWidget* janela, Nivel nivel) override { registro_.registrar(janela, nivel); }
    void empilhar() override;
    void sincronizar() override { ++sincronizacoes_; }
    bool recolher(QWidget& janela, bool recolhida) override;

    // Control surface.
    std::size_t registradas() { return registro_.quantas(); }
    int chamadasEmpilhar() const { return chamadasEmpilhar_; }
    int sincronizacoes() const { return sincronizacoes_; }
    // The shown windows, bottom to top, as of the last empilhar().
    const std::vector<QWidget*>& ordem() const { return ordem_; }
    // Off by default, as on a platform that cannot withdraw a window.
    bool podeRecolher = false;
    bool recolhida(const QWidget* janela) const { return recolhidas_.contains(janela); }

private:
    RegistroNiveis registro_;
    int chamadasEmpilhar_ = 0;
    int sincronizacoes_ = 0;
    std::vector<QWidget*> ordem_;
    std::set<const QWidget*> recolhidas_;
};

}  // namespace tarvelo::falsa
