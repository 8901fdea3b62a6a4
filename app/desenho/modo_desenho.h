// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plataforma/compositor.h"
#include "app/desenho/barra_de_ferramentas.h"
#include "core/instante.h"
#include "core/pacote.h"
#include "core/preferencias.h"
#include "app/desenho/janela_de_desenho.h"
#include "plataforma/app_da_frente.h"
#include "plataforma/sobreposicao.h"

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
//
// The toolbar is built the first time drawing mode opens: its symbols and accessible
// names cost the start of the program time that a presenter who never draws would pay
// for nothing.
class ModoDesenho {
public:
    // `plataforma` and `pacote` must outlive the controller.
    ModoDesenho(Plataforma& plataforma, const Pacote& pacote);
    ~ModoDesenho();
    ModoDesenho(const ModoDesenho&) = delete;
    ModoDesenho& operator=(const ModoDesenho&) = delete;

    // Present exactly while drawing mode is on.
    JanelaDeDesenho* janela() const { return janela_; }
    TelaDeDesenho* tela() const { return janela_ != nullptr ? &janela_->tela() : nullptr; }
    // Built on first use, then kept for every opening.
    BarraDeFerramentas& barra();
    // The auto-erase clock: exists while drawing mode is on, and runs only while a drawing
    // waits to erase itself, set for the moment it is due.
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
    // The auto-erase clock is due: erases the drawing if it waited long enough.
    void conferirApagar(Instante agora);
    // The preferences changed: auto-erase may have been switched on or off.
    void preferenciasMudaram();
    // Gap between the top of the screen's visible area and the toolbar.
    static constexpr double margemDaBarra = 12;

private:
    void mudou();
    void ligarRelogio();
    // Sets the clock for the moment the drawing is due to erase itself, or stops it when
    // nothing waits.
    void agendarApagar();
    void compositorMudou(bool ativo);

    Plataforma& plataforma_;
    const Pacote& pacote_;
    JanelaDeDesenho* janela_ = nullptr;
    // The keyboard, held for the canvas where the desktop would not give it.
    std::unique_ptr<Sobreposicoes::Teclado> teclado_;
    std::unique_ptr<BarraDeFerramentas> barra_;
    std::unique_ptr<QTimer> relogio_;
    std::optional<AppAtiva> appAnterior_;
    // The compositor's watcher before ours, called first and put back when we go.
    Compositor::Observacao observacao_;
};

}  // namespace tarvelo
