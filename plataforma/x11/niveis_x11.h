// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plataforma/niveis.h"
#include "plataforma/registro_niveis.h"

namespace tarvelo::x11 {

// Our windows bypass the window manager, so a restack reaches the server as is. The
// requests go through Qt's own connection, in order with its map requests of the windows
// just shown.
class NiveisX11 final : public Niveis {
public:
    void registrar(QWidget* janela, Nivel nivel) override;
    void empilhar() override;
    void sincronizar() override;
    bool recolher(QWidget& janela, bool recolhida) override;

private:
    RegistroNiveis registro_;
};

}  // namespace tarvelo::x11
