// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/teclas/balao.h"
#include "app/teclas/permissao.h"
#include "core/balao_teclas.h"
#include "core/instante.h"
#include "core/pacote.h"
#include "core/preferencias.h"

#include <QTimer>

#include <functional>
#include <memory>

namespace tarvelo {

class Plataforma;

// Switches the keystroke display on and off and drives it while on: each key press from the
// listener goes into the balloon's content and on the screen, chunks expire with a tick
// that runs only while there is content, and a watchdog hides everything while a password
// may be typed and switches the display off if the permission goes. Main thread only.
class ControleTeclas {
public:
    // `plataforma` and `pacote` must outlive the controller.
    ControleTeclas(Plataforma& plataforma, const Pacote& pacote);
    ~ControleTeclas();
    ControleTeclas(const ControleTeclas&) = delete;
    ControleTeclas& operator=(const ControleTeclas&) = delete;

    // May ask for the permission or a relaunch instead; nothing when already on.
    void ligar();
    // Also ends the adjust mode, where it keeps the place; nothing else when off.
    void desligar();
    // One key press from the listener.
    void receber(const Tecla& tecla);
    // The balloon's adjust mode with a sample, whether the display is on or off; asked for
    // while it is open, it ends it and keeps the place.
    void ajustarPosicao();

    bool ligado() const { return ligado_; }
    // A password may have been typed at the last check while on.
    bool senhaEmUso() const { return senhaEmUso_; }
    // While on: password fields that do not hold the keyboard cannot be recognised (no
    // accessibility bus), so nothing typed shows, only shortcuts and special keys.
    bool semCamposDeSenha() const { return ligado_ && semCampos_; }
    // Only keys typed into X windows reach us (a Wayland session): the rest never shows.
    bool soJanelasX() const;
    const BalaoTeclas& conteudo() const { return conteudo_; }
    Balao& balao() { return balao_; }
    const Balao& balao() const { return balao_; }
    // The expiry tick, present exactly while there is content; the watchdog, while on.
    const QTimer* relogio() const { return relogio_.get(); }
    const QTimer* vigia() const { return vigia_.get(); }

    std::function<Preferencias()> prefs = [] { return Preferencias{}; };
    std::function<void(PosicaoBalao)> guardarPosicao = [](PosicaoBalao) {};
    std::function<void()> aoMudar = [] {};
    // Told once in the controller's life, the first time typed text would have shown but
    // password fields could not be recognised: the user needs to know why it does not.
    std::function<void()> aoFicarSemCamposDeSenha = [] {};
    // Platform probes and dialogs, with working defaults over the platform.
    std::function<bool()> temPermissao;
    std::function<void(std::function<void()>)> pedirPermissao;
    std::function<void()> pedirReabrir;
    std::function<Instante()> agora;
    std::function<bool()> entradaSegura;
    std::function<bool()> reconheceCampos;

    // The services the permission dialogs use, for the owner's own requests.
    Permissao::Servicos servicosDePermissao() const;

    // What the user is told by aoFicarSemCamposDeSenha's owner.
    static constexpr const char* avisoSemCamposDeSenha =
        "O Tarvelo não alcança o barramento de acessibilidade, por isso não reconhece campos de senha. "
        "Até alcançá-lo, só atalhos e teclas especiais aparecem, nunca o que você digita.";

    static constexpr double pontos = 28;
    static constexpr int periodoDaVigia = 500;   // ms
    static constexpr int periodoDoRelogio = 100;  // ms
    // The permission is checked again on every 4th watchdog tick.
    static constexpr int tiquesPorPermissao = 4;

private:
    void conferirSenha();
    // Whether password fields can be recognised now, telling the user once when that
    // hides what they type.
    void conferirCampos();
    void ajustarRelogio();
    void tique();
    void mostrarConteudo();

    Plataforma& plataforma_;
    const Pacote& pacote_;
    Balao balao_;
    ConteudoBalao amostra_;
    bool ligado_ = false;
    BalaoTeclas conteudo_;
    std::unique_ptr<QTimer> relogio_;
    std::unique_ptr<QTimer> vigia_;
    int tiquesDaVigia_ = 0;
    bool senhaEmUso_ = false;
    bool semCampos_ = false;
    bool avisouSemCampos_ = false;
};

}  // namespace tarvelo
