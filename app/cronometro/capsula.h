// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plataforma/compositor.h"
#include "app/cronometro/vista_capsula.h"
#include "app/painel_sem_teclado.h"
#include "app/pintura_sem_espera.h"
#include "core/cronometro.h"
#include "core/ponto.h"

#include <functional>
#include <memory>
#include <optional>

namespace tarvelo {

class Plataforma;

// The timer's floating capsule: a small dark panel above every window that shows the time,
// pauses the timer on a click and goes where it is dragged. Origins and frames here are in
// core points (y up, the lower-left corner).
class Capsula {
public:
    // `plataforma` must outlive the capsule.
    explicit Capsula(Plataforma& plataforma);
    ~Capsula();
    Capsula(const Capsula&) = delete;
    Capsula& operator=(const Capsula&) = delete;

    // Its owner orders it out with hide() and reads nothing else of it.
    PainelSemTeclado& janela() { return *janela_; }
    const PainelSemTeclado& janela() const { return *janela_; }
    const VistaCapsula& vista() const { return *vista_; }
    VistaCapsula& vista() { return *vista_; }

    // Clicked without a drag.
    std::function<void()> aoClicar = [] {};
    // A drag ended with the panel's lower-left corner there, once per drag, after the panel
    // was brought wholly inside the visible area of the monitor it was dropped on.
    std::function<void(Ponto)> aoMover = [](Ponto) {};

    // Shows a hidden capsule at `origem` when the point 10 inside it lies on a screen,
    // otherwise at the top-right corner of the screen under the pointer. A visible
    // capsule stays where it is.
    void mostrar(std::optional<Ponto> origem);
    // Fits the panel's width to the text (never below 120 points) and repaints; the same
    // text and phase again change nothing. At the default corner the panel keeps its right
    // edge there; anywhere else it keeps its left edge.
    void atualizar(const QString& texto, FaseCronometro fase);
    // A visible capsule whose middle ninth lies on no screen goes back to the default corner.
    void garantirNaTela();

    // The panel's frame.
    Retangulo quadro() const;

    static constexpr int largura = 150;
    static constexpr int altura = 56;
    static constexpr double larguraMinima = 120;
    // Text to plate edge, both sides together.
    static constexpr double folga = 40;
    // From the corner of the screen's visible area.
    static constexpr double margem = 24;

private:
    void compositorMudou(bool ativo);
    void mostrarNoCanto();
    void trazerParaDentro();

    Plataforma& plataforma_;
    std::unique_ptr<PainelSemTeclado> janela_;
    VistaCapsula* vista_;
    PinturaSemEspera semEspera_;
    Compositor::Observacao observacao_;
    // Placed at the default corner rather than where the user put it.
    bool noCanto_ = false;
};

}  // namespace tarvelo
