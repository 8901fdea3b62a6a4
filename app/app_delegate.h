// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/destaque/camadas.h"
#include "core/armazem.h"
#include "core/juiz.h"
#include "core/pacote.h"
#include "core/preferencias.h"
#include "app/desenho/modo_desenho.h"
#include "app/destaque/mouse.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>

#include <functional>
#include <memory>

namespace tarvelo {

class ControleRemoto;
class Plataforma;

// The composition root: owns the highlight's state, the preferences, the overlays, the
// mouse monitor and the tray icon, and is the only place where the reducer's commands
// are carried out. Everything runs on the main thread.
class AppDelegate final : public QObject {
    Q_OBJECT
public:
    // Nothing shows until terminouDeAbrir().
    AppDelegate(Armazem& defaults, Plataforma& plataforma, const Pacote& pacote, QObject* pai = nullptr);
    ~AppDelegate() override;

    const Estado& estado() const { return estado_; }
    // The only live copy; whoever changes it saves it and sends `MudouAjuste`.
    Preferencias prefs;
    Armazem& defaults() const { return defaults_; }
    QSystemTrayIcon* item() const { return item_.get(); }
    // Exists exactly while the reducer needs its clock.
    QTimer* relogio() const { return relogio_; }
    Camadas& camadas() { return camadas_; }
    Mouse& mouse() { return mouse_; }
    ModoDesenho& modoDesenho() { return modoDesenho_; }

    // Carries out one command; `executar` unless replaced.
    std::function<void(const Ordem&)> executor;
    // The current time for the reducer: the wall clock unless replaced.
    std::function<Instante()> agora;
    // While a drawing covers the screen the highlight must not follow the mouse: true
    // while the drawing window is open, unless replaced.
    std::function<bool()> desenhoNaTela;
    // A right click, or Control with a left click, on the tray icon: opens the menu unless replaced.
    std::function<void()> pedirMenu;

    // Launch: the tray icon's first place, the icon (dimmed), the screen observer.
    void terminouDeAbrir();
    void criarItem();
    void observarTelas();

    // The one entry point of every highlight event.
    void receber(const Evento& evento);
    // Starts or stops the clock to match the state.
    void ajustarRelogio();
    // A click on the tray icon.
    void clicou(Botao botao, bool controle);
    void executar(const Ordem& ordem);
    // After a screen change: a drawing whose screen went away or changed is closed.
    void telasMudaram();

    // "alternar" (as the L hotkey), "desenhar" (as the R hotkey) and "estado", all
    // answered with relatorio().
    void registrarComandos(ControleRemoto& controle);
    // The state for the remote control: the highlight, the overlay frames in core
    // coordinates, the current overlay, the drawing, the compositor and the process id.
    QJsonObject relatorio() const;

private:
    void mostrarMenu();
    // The drawing: open or not, tool, colour, board, strokes and its screen in core
    // coordinates; tool and colour are the stored ones while it is closed.
    QJsonObject relatorioDoDesenho() const;
    void atualizarIcone();
    void observar(const QScreen* tela);
    // Screen changes come in bursts (a hotplug is an addition and several resizes): they
    // are gathered into one rebuild once the burst has been delivered.
    void agendarTelas();
    Ponto cursor() const;

    Estado estado_;
    Armazem& defaults_;
    Plataforma& plataforma_;
    const Pacote& pacote_;
    std::unique_ptr<QSystemTrayIcon> item_;
    QPointer<QTimer> relogio_;
    Camadas camadas_;
    Mouse mouse_;
    // After the overlays: it chains onto their compositor watcher.
    ModoDesenho modoDesenho_;
    bool telasAgendadas_ = false;
};

}  // namespace tarvelo
