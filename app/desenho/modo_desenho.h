// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/desenho/barra_de_ferramentas.h"
#include "core/instante.h"
#include "core/pacote.h"
#include "core/preferencias.h"
#include "app/desenho/janela_de_desenho.h"
#include "plataforma/app_da_frente.h"

#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace tarvelo {

class Plataforma;

// Switches drawing mode on and off: a canvas over the screen under the pointer, the
// toolbar at the top of that screen, the last tool and colour, and a clock that erases
// an idle drawing when the user wants that. Switching off drops the drawing and hands
// the focus back to the application that had it.
class ModoDesenho {
public:
    // The toolbar is built here, once; `plataforma` must outlive the controller.
    ModoDesenho(Plataforma& plataforma, const Pacote& pacote);
    ~ModoDesenho();
    ModoDesenho(const ModoDesenho&) = delete;
    ModoDesenho& operator=(const ModoDesenho&) = delete;

    // Present exactly while drawing mode is on.
    JanelaDeDesenho* janela() const { return janela_; }
    TelaDeDesenho* tela() const { return janela_ != nullptr ? &janela_->tela() : nullptr; }
    BarraDeFerramentas& barra() { return barra_; }
    // The auto-erase clock: exists exactly while drawing mode is on.
    const QTimer* relogio() const { return relogio_.get(); }

    std::function<Preferencias()> prefs = [] { return Preferencias{}; };
    // Applies the change to the preferences and stores them.
    std::function<void(const std::function<void(Preferencias&)>&)> guardar =
        [](const std::function<void(Preferencias&)>&) {};
    // Just before the canvas appears, with janela() already set. Without a compositor the
    // canvas then takes its picture of the screen: whatever must not be frozen into the
    // drawing (the highlight) hides here.
    std::function<void()> aoPreparar = [] {};
    std::function<void()> aoEntrar = [] {};
    std::function<void()> aoSair = [] {};
    // The clock of the strokes and of the auto-erase check; the wall clock unless replaced.
    std::function<Instante()> agora;

    // Nothing when already on, or when there is no screen.
    void entrar();
    // Nothing when off.
    void sair();
    // As the hotkey does it.
    void alternar();
    // One tick of the auto-erase clock.
    void conferirApagar(Instante agora);

    // Period of the auto-erase clock, in milliseconds.
    static constexpr int periodoDoRelogio = 200;
    // Gap between the top of the screen's visible area and the toolbar.
    static constexpr double margemDaBarra = 12;

private:
    void mudou();
    void ligarRelogio();
    void compositorMudou(bool ativo);

    Plataforma& plataforma_;
    JanelaDeDesenho* janela_ = nullptr;
    BarraDeFerramentas barra_;
    std::unique_ptr<QTimer> relogio_;
    std::optional<AppAtiva> appAnterior_;
    // The compositor's watcher before ours, called first and put back when we go.
    std::function<void(bool)> compositorAnterior_;
};

}  // namespace tarvelo
