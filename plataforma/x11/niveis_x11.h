// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plataforma/niveis.h"
#include "plataforma/registro_niveis.h"

namespace tarvelo::x11 {

// Our windows bypass the window manager, so a raise reaches the server as is.
class NiveisX11 final : public Niveis {
public:
    void registrar(QWidget* janela, Nivel nivel) override;
    void empilhar() override;

private:
    RegistroNiveis registro_;
};

}  // namespace tarvelo::x11
