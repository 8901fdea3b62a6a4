// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plataforma/entrada_segura.h"

namespace tarvelo::falsa {

// A password prompt or field comes and goes when a test says so; where no backend exists
// nothing is ever a password field.
class EntradaSeguraFalsa final : public EntradaSegura {
public:
    void vigiar() override {
        vigiando_ = true;
        ++chamadasVigiar_;
    }
    void parar() override { vigiando_ = false; }
    // As a real source: nothing is known while not watching.
    bool ativa() override { return vigiando_ && ativa_; }
    bool reconheceCampos() override { return vigiando_ && reconhece_; }

    // Control surface.
    void definir(bool ativa) { ativa_ = ativa; }
    // Whether password fields can be recognised (no accessibility bus: false).
    void definirReconheceCampos(bool reconhece) { reconhece_ = reconhece; }
    bool vigiando() const { return vigiando_; }
    int chamadasVigiar() const { return chamadasVigiar_; }

private:
    bool ativa_ = false;
    bool reconhece_ = true;
    bool vigiando_ = false;
    int chamadasVigiar_ = 0;
};

}  // namespace tarvelo::falsa
