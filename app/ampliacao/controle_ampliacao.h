// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/ampliacao/janela_ampliacao.h"
#include "app/desenho/salvar_desenho.h"
#include "core/ampliacao.h"
#include "core/instante.h"
#include "core/preferencias.h"
#include "plataforma/app_da_frente.h"

#include <QImage>
#include <QRect>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace tarvelo {

class Plataforma;

// Zooms into the screen under the pointer: a still picture of that screen taken as the
// zoom opens, shown magnified around the pointer, panned by moving the pointer (the point
// under it stays under it) and eased from factor to factor; live, that picture follows what
// changes on the screen beneath. Nothing runs while the zoom only waits: the easing clock
// runs only while a change of factor is on its way. The zoom takes the keyboard, and gives it
// back to the application that had it when it goes.
class ControleAmpliacao {
public:
    // `plataforma` must outlive the controller.
    explicit ControleAmpliacao(Plataforma& plataforma);
    ~ControleAmpliacao();
    ControleAmpliacao(const ControleAmpliacao&) = delete;
    ControleAmpliacao& operator=(const ControleAmpliacao&) = delete;

    // Present exactly while the zoom is open.
    JanelaAmpliacao* janela() const { return janela_; }
    // The factor the zoom is going to, reached once the easing ends; the stored one while
    // closed.
    double fator() const;
    // The factor on the screen now.
    double fatorNaTela() const { return fatorNaTela_; }
    // The zoom's screen and the part of it shown, in core coordinates; none while closed.
    std::optional<Retangulo> tela() const;
    std::optional<Retangulo> regiao() const;
    // The easing clock: exists while the zoom is open and runs only while a change of
    // factor is being eased.
    const QTimer* relogio() const { return relogio_.get(); }

    std::function<Preferencias()> prefs = [] { return Preferencias{}; };
    // Applies the change to the preferences and stores them.
    std::function<void(const std::function<void(Preferencias&)>&)> guardar =
        [](const std::function<void(Preferencias&)>&) {};
    // Before the picture is taken: whatever must not be frozen into it (the highlight)
    // hides here, answering whether anything that showed went.
    std::function<bool()> aoPreparar = [] { return false; };
    // Once the zoom shows, and once it is gone.
    std::function<void()> aoEntrar = [] {};
    std::function<void()> aoSair = [] {};
    // Just before the zoom goes: what shows above it (the highlight) hides here, to come
    // back in aoSair. A compositor that composes our windows in the frame the zoom goes
    // can otherwise keep the zoomed picture inside the highlight's frame.
    std::function<void()> aoSaindo = [] {};
    // Whether something of ours covers the screen now, so that a zoom would open under it
    // (a drawing on the plain screen): then the zoom does not open.
    std::function<bool()> impedida = [] { return false; };
    // The `d` key: drawing mode over the zoomed picture.
    std::function<void()> aoDesenhar = [] {};
    // Writes and copies what the zoom shows (Ctrl+S, Ctrl+C); none, and they do nothing.
    // Must outlive the controller.
    SalvarDesenho* salvamento = nullptr;
    // The picture of a screen (Qt's global coordinates, device pixels): the display
    // server's, unless replaced. A null picture keeps the zoom closed (aoSair is called, for
    // what aoPreparar hid).
    std::function<QImage(const QRect&)> capturar;
    // The clock of the easing; the monotonic clock unless replaced.
    std::function<Instante()> agora;

    // Nothing when already open or opening, when impedida(), or when there is no screen. Opens at once
    // unless something hid for the picture while a compositor runs: the compositor takes
    // it off the screen only at its next frame, so the picture waits that long.
    void entrar();
    // Between entrar() and the picture, while the compositor catches up.
    bool abrindo() const { return espera_->isActive(); }
    // Nothing when closed; stops an opening.
    void sair();
    void alternar();
    // `n` steps of the factor, eased from what shows now; remembered as the last factor.
    void passar(int n);
    // The pointer is at `ponteiro` (core coordinates): the zoom pans to keep it over the
    // same point of the screen.
    void apontar(Ponto ponteiro);
    // The easing clock is due.
    void avancar(Instante agora);
    // The screen as the zoom shows it now, the highlight aside, at the screen's pixel size;
    // a null picture while closed.
    QImage imagem() const;
    // The same for the screen whose Qt global frame is `tela`; a null picture unless the zoom
    // is open there.
    QImage imagemDe(const QRect& tela) const { return janela_ != nullptr && tela == geometria_ ? imagem() : QImage(); }
    // Ctrl+S: what the zoom shows into `caminho`, or the pictures folder under a name for
    // now, said on screen; false (and nothing else) while closed or without `salvamento`.
    bool salvar(const std::optional<QString>& caminho = std::nullopt,
                std::function<void(const SalvarDesenho::Resultado&)> pronto = {});
    // Ctrl+C: the same picture onto the clipboard; false as salvar() is.
    bool copiar();
    // Whether the zoomed picture follows the screen now: it opens as the preference says,
    // and `l` switches it.
    bool aoVivo() const { return janela_ != nullptr && janela_->aoVivo(); }
    void alternarAoVivo();
    // Something of ours that covered the zoom went (the drawing): the keyboard comes back.
    void retomar();

    // How long the picture waits for a compositor, in milliseconds: a few frames.
    static constexpr int esperaDoCompositor = 50;

private:
    // Takes the picture and shows the zoom.
    void abrir();
    void mostrarRegiao();
    // How to make imagem() on another thread, from copies; empty while closed.
    SalvarDesenho::Imagem receitaDaImagem() const;

    Plataforma& plataforma_;
    JanelaAmpliacao* janela_ = nullptr;
    // The zoom's screen in Qt's and in core coordinates.
    QRect geometria_;
    Retangulo tela_;
    Ponto ponteiro_;
    double fatorNaTela_ = Ampliacao::fatorInicial;
    std::optional<Ampliacao::Transicao> transicao_;
    std::unique_ptr<QTimer> relogio_;
    std::unique_ptr<QTimer> espera_;
    std::optional<AppAtiva> appAnterior_;
};

}  // namespace tarvelo
