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
#include "plataforma/x11/ampliacao_direta_x11.h"
#include "plataforma/x11/ponteiro_direto_x11.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tarvelo::x11 {

// Sources of a desktop that stand in for X11's own under a Wayland session, where the X
// server sees the pointer and the keys only while they are over or in an X window.
struct FontesDaSessao {
    Backends backends;
    // Null: X11's own.
    std::unique_ptr<MonitorMouse> mouse;
    std::unique_ptr<Atalhos> atalhos;
    // Where the desktop last said the pointer is, in core global points; null: ask the X server.
    std::function<Ponto()> cursor;
    // Null: the overlays are X windows.
    std::unique_ptr<Sobreposicoes> sobreposicoes;
    // Takes the keyboard for a window of ours where the overlays do not; null: theirs, if any.
    std::function<std::unique_ptr<Sobreposicoes::Teclado>(QWidget&)> teclado;
    // Null: the highlight shows in X overlays of ours.
    std::unique_ptr<DestaqueNoDesktop> destaque;
    // Null: the tray icon.
    std::unique_ptr<IconeNoDesktop> icone;
    // Null: the balloon shows in an X window of ours (or the overlays).
    std::unique_ptr<BalaoNoDesktop> balao;
    // GNOME's Wayland session without our Shell extension.
    bool extensaoGnomeEmFalta = false;
};

class PlataformaX11 final : public Plataforma {
public:
    explicit PlataformaX11(FontesDaSessao fontes = {}) : fontes_(std::move(fontes)) {}

    std::string nome() const override { return "x11"; }
    MonitorMouse& mouse() override { return fontes_.mouse ? *fontes_.mouse : mouse_; }
    Compositor& compositor() override { return compositor_; }
    Niveis& niveis() override { return niveis_; }
    AppDaFrente& appDaFrente() override { return appDaFrente_; }
    EscutaX11& escuta() override { return escuta_; }
    EntradaSegura& entradaSegura() override { return entradaSegura_; }
    Atalhos& atalhos() override { return fontes_.atalhos ? *fontes_.atalhos : atalhos_; }
    PonteiroDireto& ponteiroDireto() override { return ponteiroDireto_; }
    PinturaDireta& pinturaDireta() override { return pinturaDireta_; }
    AmpliacaoDireta& ampliacaoDireta() override { return ampliacaoDireta_; }
    Bandeja& bandeja() override { return bandeja_; }
    AreaDeEntrada& areaDeEntrada() override { return areaDeEntrada_; }
    Ponto cursor() const override;
    Backends backends() const override { return fontes_.backends; }
    Sobreposicoes* sobreposicoes() override { return fontes_.sobreposicoes.get(); }
    std::unique_ptr<Sobreposicoes::Teclado> tomarTeclado(QWidget& janela, const QScreen& tela) override {
        return fontes_.teclado ? fontes_.teclado(janela) : Plataforma::tomarTeclado(janela, tela);
    }
    bool extensaoGnomeEmFalta() const override { return fontes_.extensaoGnomeEmFalta; }
    DestaqueNoDesktop* destaqueNoDesktop() override { return fontes_.destaque.get(); }
    IconeNoDesktop* iconeNoDesktop() override { return fontes_.icone.get(); }
    BalaoNoDesktop* balaoNoDesktop() override { return fontes_.balao.get(); }

    // Tries the X display named by DISPLAY: none when it answers, otherwise why not.
    static std::optional<QString> sondar();

private:
    FontesDaSessao fontes_;
    MonitorMouseX11 mouse_;
    CompositorX11 compositor_;
    NiveisX11 niveis_;
    AppDaFrenteX11 appDaFrente_;
    EscutaX11 escuta_;
    EntradaSeguraX11 entradaSegura_{escuta_};
    AtalhosX11 atalhos_;
    PonteiroDiretoX11 ponteiroDireto_;
    PinturaDiretaX11 pinturaDireta_;
    AmpliacaoDiretaX11 ampliacaoDireta_;
    BandejaX11 bandeja_;
    AreaDeEntradaX11 areaDeEntrada_;
};

}  // namespace tarvelo::x11
