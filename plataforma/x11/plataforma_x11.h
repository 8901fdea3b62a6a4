// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plataforma/plataforma.h"
#include "plataforma/x11/app_da_frente_x11.h"
#include "plataforma/x11/area_de_entrada_x11.h"
#include "plataforma/x11/atalhos_x11.h"
#include "plataforma/x11/bandeja_x11.h"
#include "plataforma/x11/compositor_x11.h"
#include "plataforma/x11/entrada_segura_x11.h"
#include "plataforma/x11/escuta_x11.h"
#include "plataforma/x11/monitor_mouse_x11.h"
#include "plataforma/x11/niveis_x11.h"
#include "plataforma/x11/pintura_direta_x11.h"
#include "plataforma/x11/ponteiro_direto_x11.h"

#include <QString>

#include <optional>

namespace tarvelo::x11 {

class PlataformaX11 final : public Plataforma {
public:
    std::string nome() const override { return "x11"; }
    MonitorMouse& mouse() override { return mouse_; }
    Compositor& compositor() override { return compositor_; }
    Niveis& niveis() override { return niveis_; }
    AppDaFrente& appDaFrente() override { return appDaFrente_; }
    EscutaX11& escuta() override { return escuta_; }
    EntradaSegura& entradaSegura() override { return entradaSegura_; }
    Atalhos& atalhos() override { return atalhos_; }
    PonteiroDireto& ponteiroDireto() override { return ponteiroDireto_; }
    PinturaDireta& pinturaDireta() override { return pinturaDireta_; }
    Bandeja& bandeja() override { return bandeja_; }
    AreaDeEntrada& areaDeEntrada() override { return areaDeEntrada_; }
    Ponto cursor() const override;

    // Tries the X display named by DISPLAY: none when it answers, otherwise why not.
    static std::optional<QString> sondar();

private:
    MonitorMouseX11 mouse_;
    CompositorX11 compositor_;
    NiveisX11 niveis_;
    AppDaFrenteX11 appDaFrente_;
    EscutaX11 escuta_;
    EntradaSeguraX11 entradaSegura_{escuta_};
    AtalhosX11 atalhos_;
    PonteiroDiretoX11 ponteiroDireto_;
    PinturaDiretaX11 pinturaDireta_;
    BandejaX11 bandeja_;
    AreaDeEntradaX11 areaDeEntrada_;
};

}  // namespace tarvelo::x11
