// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plataforma/compositor.h"
#include "app/desenho/barra_de_ferramentas.h"
#include "core/instante.h"
#include "core/pacote.h"
#include "core/preferencias.h"
#include "app/desenho/janela_de_desenho.h"
#include "app/desenho/salvar_desenho.h"
#include "plataforma/app_da_frente.h"
#include "plataforma/sobreposicao.h"

#include <QTimer>

class QScreen;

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
    // Whether what aoPreparar hid goes on showing through a compositor for a few frames (the
    // highlight repaints itself away): the picture of the screen kept for saving then waits
    // until it is gone, and the toolbar, which would be in it, with it.
    std::function<bool()> escondeuDevagar = [] { return false; };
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

    // The screen as drawing mode shows it, toolbar aside, at the screen's pixel size; a
    // null picture while drawing mode is off. An open text box is committed first.
    QImage imagem();
    // Ctrl+S: the screen as shown into `caminho`, or into the pictures folder under a
    // name for now; false (and nothing else) while drawing mode is off.
    bool salvar(const std::optional<QString>& caminho = std::nullopt,
                std::function<void(const SalvarDesenho::Resultado&)> pronto = {});
    // Ctrl+C: the same picture onto the clipboard; false while drawing mode is off.
    bool copiar();
    // What lies beneath a screen (Qt's global frame) when something of ours shows it: the
    // zoom's picture; null picture: the screen is grabbed.
    std::function<QImage(const QRect& tela)> porBaixo;
    // Writes and copies pictures and says so on screen; zoom saves through it too.
    SalvarDesenho& salvarDesenho() { return salvamento_; }
    // The auto-erase clock is due: erases the drawing if it waited long enough.
    void conferirApagar(Instante agora);
    // The preferences changed: auto-erase may have been switched on or off.
    void preferenciasMudaram();
    // Gap between the top of the screen's visible area and the toolbar.
    static constexpr double margemDaBarra = 12;
    // How long a compositor is given to take away what aoPreparar hid: a few frames, and
    // short enough that the toolbar coming after it does not feel late.
    static constexpr int msDoCompositor = 150;
    // Runs while the picture waits for the compositor.
    const QTimer& esperaDoCompositor() const { return esperaDoCompositor_; }

private:
    // What the picture of the screen is made of, copied, and how to make it; empty while
    // drawing mode is off. Commits an open text box.
    SalvarDesenho::Imagem receitaDaImagem();
    void mudou();
    // The toolbar, centred near the top of the visible area of the screen drawn on.
    void mostrarBarra(const QScreen& tela);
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
    SalvarDesenho salvamento_;
    std::unique_ptr<QTimer> relogio_;
    QTimer esperaDoCompositor_;
    std::optional<AppAtiva> appAnterior_;
    // The compositor's watcher before ours, called first and put back when we go.
    Compositor::Observacao observacao_;
};

}  // namespace tarvelo
