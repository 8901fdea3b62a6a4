// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/teclas/controle_teclas.h"

#include "plataforma/plataforma.h"
#include "prefs/diario.h"

#include <QDateTime>

namespace tarvelo {

// Key presses enter through the listener's callback into receber, which rechecks the password
// state, updates conteudo_ and has the balloon show the result. Two timers work beside it: the
// watchdog lives from ligar to desligar, and the expiry clock is created and dropped by
// ajustarRelogio as conteudo_ fills and empties. Whatever changes conteudo_ must therefore call
// ajustarRelogio afterwards. The probes set here are defaults that capture this, and their owner
// may replace them.
ControleTeclas::ControleTeclas(Plataforma& plataforma, const Pacote& pacote)
    : plataforma_(plataforma), pacote_(pacote), balao_(plataforma, pacote) {
    temPermissao = [this] { return plataforma_.escuta().temPermissao(); };
    pedirPermissao = [this](std::function<void()> aoLiberar) {
        Permissao::pedir(servicosDePermissao(), std::move(aoLiberar));
    };
    pedirReabrir = [this] { Permissao::pedirReabrir(servicosDePermissao()); };
    agora = [] { return Instante{double(QDateTime::currentMSecsSinceEpoch()) / 1000}; };
    entradaSegura = [this] { return plataforma_.entradaSegura().ativa(); };
    reconheceCampos = [this] { return plataforma_.entradaSegura().reconheceCampos(); };
    plataforma_.escuta().aoTeclar = [this](const Tecla& tecla) { receber(tecla); };
    amostra_.rotulos = {"Ctrl+C"};
    amostra_.pontos = pontos;
}

bool ControleTeclas::soJanelasX() const { return plataforma_.backends().teclas == FonteDasTeclas::janelasX; }

// The platform outlives the controller, so its callback, which captures this, is swapped for an
// empty one.
ControleTeclas::~ControleTeclas() {
    plataforma_.escuta().aoTeclar = [](const Tecla&) {};
    plataforma_.escuta().desligar();
    plataforma_.entradaSegura().parar();
}

// The copied temPermissao captures this by default, so the result must not outlive the controller.
Permissao::Servicos ControleTeclas::servicosDePermissao() const {
    Permissao::Servicos s;
    s.temPermissao = temPermissao;
    s.pedirAoSistema = [&escuta = plataforma_.escuta()] { escuta.pedirPermissao(); };
    s.falta = [&escuta = plataforma_.escuta()] { return escuta.falta(); };
    s.appDaFrente = &plataforma_.appDaFrente();
    s.pacote = &pacote_;
    return s;
}

void ControleTeclas::ligar() {
    if (ligado_) return;
    if (!temPermissao()) {
        // The display switches itself on once the permission arrives.
        pedirPermissao([this] { ligar(); });
        return;
    }
    // Permission is there but the listener did not start: a relaunch is asked for and the display
    // stays off.
    if (!plataforma_.escuta().ligar()) {
        pedirReabrir();
        return;
    }
    plataforma_.entradaSegura().vigiar();
    // Set before conferirCampos, whose callback may ask semCamposDeSenha(), which is false while
    // off.
    ligado_ = true;
    semCampos_ = false;
    conferirCampos();
    tiquesDaVigia_ = 0;
    vigia_ = std::make_unique<QTimer>();
    vigia_->setInterval(periodoDaVigia);
    QObject::connect(vigia_.get(), &QTimer::timeout, [this] {
        if (!ligado_) return;
        ++tiquesDaVigia_;
        // At 500 ms a tick, ticks 1 to 3 check only for a password; tick 4, two seconds in, checks
        // the permission too.
        if (tiquesDaVigia_ % tiquesPorPermissao != 0) {
            conferirSenha();
            return;
        }
        if (!temPermissao()) {
            desligar();
            return;
        }
        conferirSenha();
        if (semCampos_) {
            // The accessibility bus may have come up since.
            plataforma_.entradaSegura().vigiar();
            conferirCampos();
        }
    });
    vigia_->start();
    aoMudar();
}

void ControleTeclas::desligar() {
    balao_.flutuante().terminarAjuste();
    if (!ligado_) return;
    ligado_ = false;
    senhaEmUso_ = false;
    plataforma_.escuta().desligar();
    plataforma_.entradaSegura().parar();
    // Its own tick may be what got us here.
    if (vigia_) {
        // Deletion waits for the event loop, so the timer is stopped now to give no further tick.
        vigia_->stop();
        vigia_.release()->deleteLater();
    }
    conteudo_.limpar();
    balao_.flutuante().esconder(true);
    ajustarRelogio();
    aoMudar();
}

void ControleTeclas::receber(const Tecla& tecla) {
    if (!ligado_) return;
    // Asked again for each key, as the watchdog's last answer may be half a second old.
    conferirSenha();
    // Nothing of a key that may belong to a password is read, kept or shown.
    if (senhaEmUso_) return;
    conferirCampos();
    const Preferencias p = prefs();
    // A password field nobody can recognise may have the focus: what is typed stays unshown.
    const Modo modo = semCampos_ ? Modo::atalhos : p.modoTeclas;
    if (conteudo_.tecla(tecla, modo, agora(), pacote_)) mostrarConteudo();
    ajustarRelogio();
}

void ControleTeclas::mostrarConteudo() { balao_.mostrar(conteudo_.rotulos(), pontos, prefs().posicaoTeclas); }

void ControleTeclas::conferirSenha() {
    const bool s = entradaSegura();
    // Only a change acts. When the password ends nothing is brought back, since the content was
    // cleared.
    if (s == senhaEmUso_) return;
    senhaEmUso_ = s;
    if (!s) return;
    conteudo_.limpar();
    balao_.flutuante().esconder(true);
    ajustarRelogio();
    qCInfo(diario, "campo de senha em uso: balão escondido");
}

void ControleTeclas::conferirCampos() {
    const bool sem = !reconheceCampos();
    if (sem != semCampos_) {
        semCampos_ = sem;
        if (sem) {
            qCInfo(diario, "campos de senha não reconhecidos: só atalhos aparecem");
        } else {
            qCInfo(diario, "campos de senha reconhecidos de novo");
        }
    }
    // Tested even when semCampos_ did not change, so switching to Modo::tudo later still brings
    // the warning.
    if (semCampos_ && !avisouSemCampos_ && prefs().modoTeclas == Modo::tudo) {
        // Set before the call, so a callback that lets more keys in cannot warn twice.
        avisouSemCampos_ = true;
        aoFicarSemCamposDeSenha();
    }
}

void ControleTeclas::ajustarRelogio() {
    if (conteudo_.vazio()) {
        if (relogio_) {
            // tique may have called from this timer's own timeout, so it cannot be deleted on the
            // spot.
            relogio_->stop();
            relogio_.release()->deleteLater();
        }
        return;
    }
    // A running clock is left alone: restarting it on keys less than 100 ms apart would put off
    // expiry.
    if (relogio_) return;
    relogio_ = std::make_unique<QTimer>();
    relogio_->setInterval(periodoDoRelogio);
    QObject::connect(relogio_.get(), &QTimer::timeout, [this] { tique(); });
    relogio_->start();
}

void ControleTeclas::tique() {
    if (!conteudo_.tique(agora())) return;
    if (conteudo_.vazio()) {
        balao_.flutuante().esconder(false);
    } else {
        mostrarConteudo();
    }
    ajustarRelogio();
}

void ControleTeclas::ajustarPosicao() {
    if (balao_.flutuante().ajustando()) {
        balao_.flutuante().terminarAjuste();
        return;
    }
    // The sample uses the same floating window, so the live balloon leaves it first.
    balao_.flutuante().esconder(true);
    balao_.flutuante().ajustar(amostra_, prefs().posicaoTeclas, [this](PosicaoBalao p) { guardarPosicao(p); });
}

}  // namespace tarvelo
