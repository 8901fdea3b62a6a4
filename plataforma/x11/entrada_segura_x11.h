// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plataforma/atspi/campo_de_senha_atspi.h"
#include "plataforma/entrada_segura.h"

namespace tarvelo::x11 {

class EscutaX11;

// A password may be being typed when another client holds the keyboard (seen by the
// listener's grab sensor) or when the focused widget is a password field (seen over the
// accessibility bus). Both are passive.
class EntradaSeguraX11 final : public EntradaSegura {
public:
    explicit EntradaSeguraX11(const EscutaX11& escuta) : escuta_(escuta) {}

    void vigiar() override;
    void parar() override;
    bool ativa() override;
    bool reconheceCampos() override { return vigiando_ && campo_.vigiando(); }

private:
    const EscutaX11& escuta_;
    atspi::CampoDeSenhaAtspi campo_;
    bool vigiando_ = false;
};

}  // namespace tarvelo::x11
