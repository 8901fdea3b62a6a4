// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plataforma/escuta.h"

namespace tarvelo::falsa {

// Tests press keys by hand; where no backend exists it hears nothing. Needs no permission
// unless a test says otherwise.
class EscutaFalsa final : public Escuta {
public:
    bool ligar() override;
    void desligar() override;
    bool ativa() const override { return ativa_; }
    bool temPermissao() const override { return permissao_; }
    void pedirPermissao() override { ++pedidosDePermissao_; }
    Falta falta() const override { return falta_; }

    // Control surface. A key reaches aoTeclar only while listening, as with a real keyboard.
    void teclar(const Tecla& tecla);
    // What ligar() answers from now on (true unless changed), to play a failing platform.
    void aceitarLigar(bool aceita) { aceita_ = aceita; }
    void definirPermissao(bool permissao) { permissao_ = permissao; }
    // Why a refused ligar() failed: a permission (a relaunch helps) unless changed.
    void definirFalta(Falta falta) { falta_ = falta; }
    int chamadasLigar() const { return chamadasLigar_; }
    int chamadasDesligar() const { return chamadasDesligar_; }
    int pedidosDePermissao() const { return pedidosDePermissao_; }

private:
    bool ativa_ = false;
    bool aceita_ = true;
    bool permissao_ = true;
    Falta falta_ = Falta::permissao;
    int chamadasLigar_ = 0;
    int chamadasDesligar_ = 0;
    int pedidosDePermissao_ = 0;
};

}  // namespace tarvelo::falsa
