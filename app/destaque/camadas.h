// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plataforma/compositor.h"
#include "core/ponto.h"
#include "core/preferencias.h"
#include "app/destaque/camada_da_superficie.h"
#include "app/destaque/janela_camada.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tarvelo {

class Niveis;
class Sobreposicoes;

// One overlay per screen, shown and removed on command. Routes a global point to the
// overlay of the screen under it and shows the highlight on one screen at a time.
//
// Removed overlays are kept hidden (or withdrawn while mapped, where the platform can) and
// shown again while the screens stay as they were:
// building them (native windows, their properties, the stacking) is most of what
// switching the highlight on costs, and a hotkey or command waits for it.
class Camadas {
public:
    // Without `sobreposicoes`, the overlays are windows of ours; with them, the platform's
    // surfaces. They must outlive this.
    Camadas(Niveis& niveis, Compositor& compositor, Sobreposicoes* sobreposicoes = nullptr);
    ~Camadas();
    Camadas(const Camadas&) = delete;
    Camadas& operator=(const Camadas&) = delete;

    struct Folha {
        // One of the two: a window of ours, or the platform's surface.
        std::unique_ptr<JanelaCamada> janela;
        std::unique_ptr<CamadaDaSuperficie> superficie;
        // The screen's frame in global core coordinates as of the build.
        Retangulo quadro;
        // And its pixel ratio.
        qreal escala = 1;
        Pintura& pintura() const { return janela ? janela->pintura() : superficie->pintura(); }
    };
    // In the order of the screens at the last build.
    const std::vector<Folha>& folhas() const { return folhas_; }
    // The overlay that last painted the highlight.
    std::optional<std::size_t> telaAtual() const { return telaAtual_; }

    // Removes whatever shows, then shows one overlay per current screen, built anew only
    // where the screens changed since the last build.
    void montar();
    // Hides the overlays and keeps them for the next build; ripples still playing end.
    void remover();
    // Builds the hidden overlays of the current screens now, unless those kept still fit.
    void preparar();

    struct Local {
        std::size_t indice = 0;
        // Relative to the overlay's lower-left corner.
        Ponto ponto;
        friend bool operator==(const Local&, const Local&) = default;
    };
    // A point off every screen lands on the nearest one; none only without overlays.
    std::optional<Local> localizar(Ponto ponto) const;

    void desenhar(Ponto ponto, const Preferencias& prefs);

    // The highlight is about to show without a compositor (at a build, or when the
    // compositor goes away under it): the disc and spotlight become outlines. Called
    // again only after a compositor has come back and gone again.
    std::function<void()> aoFicarSemCompositor = [] {};

private:
    void montarSuperficies();
    void compositorMudou(bool ativo);
    void avisarSemCompositor();
    // Whether the kept overlays were built for the screens there are now.
    bool reservaServe() const;

    Niveis& niveis_;
    Compositor& compositor_;
    Sobreposicoes* sobreposicoes_;
    Compositor::Observacao observacao_;
    std::vector<Folha> folhas_;
    // Hidden overlays ready for the next build.
    std::vector<Folha> reserva_;
    // The frames again, side by side, for the screen lookup on every move.
    std::vector<Retangulo> quadros_;
    std::optional<std::size_t> telaAtual_;
    bool avisou_ = false;
};

}  // namespace tarvelo
