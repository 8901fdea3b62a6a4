// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plataforma/falsa/app_da_frente_falsa.h"
#include "plataforma/falsa/area_de_entrada_falsa.h"
#include "plataforma/falsa/atalhos_falsos.h"
#include "plataforma/falsa/bandeja_falsa.h"
#include "plataforma/falsa/compositor_falso.h"
#include "plataforma/falsa/destaque_no_desktop_falso.h"
#include "plataforma/falsa/entrada_segura_falsa.h"
#include "plataforma/falsa/escuta_falsa.h"
#include "plataforma/falsa/monitor_mouse_falso.h"
#include "plataforma/falsa/niveis_falsos.h"
#include "plataforma/falsa/pintura_direta_falsa.h"
#include "plataforma/falsa/ampliacao_direta_falsa.h"
#include "plataforma/falsa/ponteiro_direto_falso.h"
#include "plataforma/plataforma.h"

namespace tarvelo::falsa {

// Driven by tests, and the stand-in where no backend exists: there it does nothing.
class PlataformaFalsa final : public Plataforma {
public:
    std::string nome() const override { return "falsa"; }
    MonitorMouseFalso& mouse() override { return mouse_; }
    CompositorFalso& compositor() override { return compositor_; }
    NiveisFalsos& niveis() override { return niveis_; }
    AppDaFrenteFalsa& appDaFrente() override { return appDaFrente_; }
    EscutaFalsa& escuta() override { return escuta_; }
    EntradaSeguraFalsa& entradaSegura() override { return entradaSegura_; }
    AtalhosFalsos& atalhos() override { return atalhos_; }
    PonteiroDiretoFalso& ponteiroDireto() override { return ponteiroDireto_; }
    PinturaDiretaFalsa& pinturaDireta() override { return pinturaDireta_; }
    AmpliacaoDiretaFalsa& ampliacaoDireta() override { return ampliacaoDireta_; }
    BandejaFalsa& bandeja() override { return bandeja_; }
    AreaDeEntradaFalsa& areaDeEntrada() override { return areaDeEntrada_; }
    Ponto cursor() const override { return cursor_; }
    Backends backends() const override { return backends_; }
    bool extensaoGnomeEmFalta() const override { return extensaoGnomeEmFalta_; }
    DestaqueNoDesktop* destaqueNoDesktop() override { return desenhaODestaque_ ? &destaqueNoDesktop_ : nullptr; }
    IconeNoDesktop* iconeNoDesktop() override { return desenhaODestaque_ ? &iconeNoDesktop_ : nullptr; }
    BalaoNoDesktop* balaoNoDesktop() override { return desenhaODestaque_ ? &balaoNoDesktop_ : nullptr; }

    // Control surface: where the pointer is. Moves and clicks of mouse() also put it there.
    void definirCursor(Ponto p) { cursor_ = p; }

    // As a session other than X11 would choose them.
    void definirBackends(Backends b) { backends_ = b; }
    // As GNOME's Wayland session without our Shell extension.
    void definirExtensaoGnomeEmFalta(bool emFalta) { extensaoGnomeEmFalta_ = emFalta; }
    // As a desktop that draws the highlight and the keystroke balloon itself and shows our
    // icon in its own bar (GNOME Shell with our extension).
    void definirDesktopDesenhaODestaque(bool desenha) { desenhaODestaque_ = desenha; }
    DestaqueNoDesktopFalso& destaqueFalso() { return destaqueNoDesktop_; }
    IconeNoDesktopFalso& iconeFalso() { return iconeNoDesktop_; }
    BalaoNoDesktopFalso& balaoFalso() { return balaoNoDesktop_; }

private:
    Backends backends_;
    bool extensaoGnomeEmFalta_ = false;
    bool desenhaODestaque_ = false;
    DestaqueNoDesktopFalso destaqueNoDesktop_;
    IconeNoDesktopFalso iconeNoDesktop_;
    BalaoNoDesktopFalso balaoNoDesktop_;
    Ponto cursor_;
    MonitorMouseFalso mouse_{&cursor_};
    CompositorFalso compositor_;
    NiveisFalsos niveis_;
    AppDaFrenteFalsa appDaFrente_;
    EscutaFalsa escuta_;
    EntradaSeguraFalsa entradaSegura_;
    AtalhosFalsos atalhos_;
    PonteiroDiretoFalso ponteiroDireto_;
    PinturaDiretaFalsa pinturaDireta_;
    AmpliacaoDiretaFalsa ampliacaoDireta_;
    BandejaFalsa bandeja_;
    AreaDeEntradaFalsa areaDeEntrada_;
};

}  // namespace tarvelo::falsa
