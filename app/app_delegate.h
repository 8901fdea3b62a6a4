// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/ampliacao/controle_ampliacao.h"
#include "app/atualizacoes.h"
#include "app/cronometro/controle_cronometro.h"
#include "app/destaque/camadas.h"
#include "app/heranca.h"
#include "app/icone_barra.h"
#include "app/menu/menu.h"
#include "app/recurso.h"
#include "core/armazem.h"
#include "core/juiz.h"
#include "core/pacote.h"
#include "core/preferencias.h"
#include "kit/atalho_global.h"
#include "app/desenho/modo_desenho.h"
#include "app/destaque/mouse.h"
#include "kit/idioma.h"
#include "kit/reabertura.h"
#include "app/teclas/controle_teclas.h"

#include <QColor>
#include <QJsonArray>
#include <QJsonObject>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tarvelo {

class ControleRemoto;
class DestaqueNoDesktop;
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
    ControleAmpliacao& ampliacao() { return ampliacao_; }
    ControleTeclas& teclas() { return teclas_; }
    // The update check: the menu's "Procurar atualizações…" item comes from here.
    Atualizacoes& atualizacoes() { return atualizacoes_; }
    ControleCronometro& cronometro() { return cronometro_; }
    const Pacote& pacote() const { return pacote_; }
    // The pointer, in core coordinates.
    Ponto cursor() const;
    // Once, where the desktop tells no program where the pointer is.
    void avisarSemPonteiro();

    // What the quick pause switched off; present exactly while a pause is on.
    struct Pausa {
        bool claranto = false;
        bool teclas = false;
        friend bool operator==(const Pausa&, const Pausa&) = default;
    };
    const std::optional<Pausa>& pausa() const { return pausa_; }
    // The status menu while it is open.
    QMenu* menuAberto() const { return menuAberto_; }
    // What the tray's panel looks like, as last measured.
    IconeBarra::Fundo fundoDaBandeja() const { return fundoDaBandeja_; }

    // Carries out one command; `executar` unless replaced.
    std::function<void(const Ordem&)> executor;
    // The current time for the reducer: the wall clock unless replaced.
    std::function<Instante()> agora;
    // While a drawing covers the screen the highlight must not follow the mouse: true
    // while the drawing window is open, unless replaced.
    std::function<bool()> desenhoNaTela;
    // A right click, or Control with a left click, on the tray icon: opens the menu unless replaced.
    std::function<void()> pedirMenu;
    // Tells the user something that needs no answer (title, text): a desktop notification
    // or the tray icon's balloon, unless replaced.
    std::function<void(const QString&, const QString&)> avisar;
    // Whether the sibling keystroke application runs: a process of this user named
    // "pelunna", unless replaced.
    std::function<bool()> irmaoAberto;
    // The window an XEmbed tray holds our icon in; none under a StatusNotifierItem host or
    // without a tray. Qt's own icon window, unless replaced.
    std::function<std::optional<WId>()> janelaDoIcone;

    // Launch services, replaceable by tests: closing the older copies of the program, and the
    // welcome window (also for a second start of the same program and the menu's "Sobre").
    std::function<void()> fecharCopiasAntigas;
    std::function<void()> mostrarBoasVindas;
    // The steps to enable our GNOME Shell extension: a window that asks nothing, unless replaced.
    std::function<void()> mostrarAjudaDaExtensaoGnome;
    // Asked before a language switch while something is presenting: true goes ahead.
    std::function<bool()> confirmarTrocaDeIdioma;
    // Starts a new copy of the program with these arguments, which ends this one as it takes
    // over; this copy stays, with its hotkeys, and says so when the new one does not come up.
    std::function<void(const QStringList& argumentos)> reabrir;
    // Given to a copy started by a relaunch (main reads it from the arguments): the copy it
    // takes over from, and the timer it carries on.
    std::optional<Heranca> heranca;
    // Where this start put an unreadable preferences file aside: said once the icon is there.
    std::optional<QString> preferenciasPostasDeLado;
    // The launch steps of updates and problem reports, replaceable by tests: the update
    // check starts; the move into ~/.local/bin is offered (true: accepted, this copy is
    // ending); a crash of the last run is looked for.
    std::function<void()> ligarAtualizacoes;
    std::function<bool()> oferecerMover;
    std::function<void()> verificarQuedaAnterior;

    // Launch: the update check, older copies closed, the move offered, a crash of the last
    // run looked for, the icon (dimmed), the hotkeys, the welcome on the very first start,
    // the screen observer; then an inherited timer carries on and preferences put aside are
    // told about.
    void terminouDeAbrir();
    void criarItem();
    void observarTelas();

    // The one entry point of every highlight event.
    void receber(const Evento& evento);
    // Starts or stops the clock to match the state.
    void ajustarRelogio();
    // A click on the tray icon.
    void clicou(Botao botao, bool controle);
    // A click on our icon in the desktop's own bar: the same, but it closes a menu left open.
    void clicouNoDesktop(Botao botao, bool controle);
    void executar(const Ordem& ordem);
    // After a screen change: a drawing or a zoom whose screen went away or changed is
    // closed, and a timer capsule left off every screen comes back.
    void telasMudaram();
    // The timer on the tray icon: a ring in the phase's colour around the mark, the text in
    // its tooltip; none removes both. The same text and colour again change nothing.
    void mostrarTempoNaBarra(const std::optional<QString>& texto, const std::optional<QColor>& cor);
    // Hides everything (highlight, zoom, drawing, keystrokes, the timer's capsule) and, pressed again, brings back
    // what it hid, except the zoom and the drawing.
    void pausaRapida();
    // The live state the status menu shows.
    Menu::Retrato retrato() const;
    // Builds the status menu and shows it at the pointer; returns when it closes.
    void mostrarMenu();

    // The interface language: nothing when `escolhido` is already in effect; while something
    // is presenting, only after confirmarTrocaDeIdioma(); then stored, and reabrir() with
    // what the new copy carries on.
    void trocarIdioma(Idioma escolhido);
    // The highlight is on, a drawing is open, the keystrokes show or the timer is active.
    bool apresentando() const;
    // What a relaunch hands to the new copy: this process to replace and the active timer.
    QStringList argumentosDeReabertura() const;

    // The global hotkeys, Control+Alt+Super with a letter, each with its real action.
    static constexpr Qt::KeyboardModifiers modificadoresDosAtalhos{Qt::ControlModifier | Qt::AltModifier |
                                                                   Qt::MetaModifier};
    // How a hotkey is named wherever a user reads it (the menu, logs, the report):
    // "Ctrl+Alt+Super+L".
    static QString nomeDoAtalho(Qt::Key tecla);
    // Launch step: registers the hotkeys whose feature exists, in their fixed order.
    void registrarAtalhos();
    // The hotkeys present, in the order they are released and registered again.
    std::vector<const AtalhoGlobal*> atalhos() const;

    // "alternar" (as the L hotkey) and "estado", both answered with relatorio(), the
    // services' commands and every feature's own.
    void registrarComandos(ControleRemoto& controle);
    // "reabrir" (a second start of this program), "boasVindas", "idioma", "abrirAoIniciar".
    void registrarComandosDosServicos(ControleRemoto& controle);
    // The state for the remote control: the highlight, the overlay frames in core
    // coordinates, the current overlay, each feature's section, the hotkeys, the
    // compositor, the backend in use and the process id.
    QJsonObject relatorio() const;

    // Keystroke display: a relaunch it asks for releases the global hotkeys first, so the
    // new copy can take them, and takes them again if the new copy cannot be started.
    void antesDeReabrir();
    void depoisDeFalharAoReabrir();
    // The new copy did not take over: the hotkeys come back and the user is told.
    void falhouAoReabrir(const QString& motivo);
    Reabertura& reabertura() { return reabertura_; }

private:
    void prepararServicos();
    bool perguntarTrocaDeIdioma();
    // The launch step that closes other copies: the one a relaunch replaces, or the older
    // ones and the one serving the remote control, whatever its file is called.
    void fecharOutrasCopias();
    // The last launch steps of the services: the inherited timer carries on, and a
    // preferences file put aside is told about.
    void concluirAbertura();
    // Problem reports and updates (app_delegate_relatorios.cpp): their launch steps and the
    // update check's wiring, the remote commands "relatar" (the menu's "Relatar um
    // problema…") and "procurar-atualizacoes", and their part of the state: "suporte",
    // "atualizacoes" and the open alert, "aviso".
    void prepararSuporte();
    void registrarComandosDeSuporte(ControleRemoto& controle);
    QJsonObject relatorioDeSuporte() const;
    // The welcome window, the language and opening at login.
    QJsonObject relatorioDosServicos() const;
    // The keystroke display's callbacks into the delegate.
    void ligarTeclas();
    // The zoom's callbacks into the delegate, and how it meets the drawing.
    void ligarAmpliacao();

    // The menu opens on the next turn of the event loop: a tray host's request (a D-Bus
    // call, a mouse press) is answered first, and repeated requests open one menu.
    void agendarMenu();
    // Null while no pause is on.
    QJsonValue relatorioDaPausa() const;
    // Each hotkey present: its letter, its name and whether it is registered.
    QJsonArray relatorioDosAtalhos() const;
    void executarNoDesktop(DestaqueNoDesktop& desktop, const Ordem& ordem);
    // The highlight's windows built ahead, hidden, so that switching it on only shows them.
    void prepararCamadas();
    // Which desktop sources serve the overlays, the highlight, the pointer and the hotkeys.
    QJsonObject relatorioDasFontes() const;
    std::unique_ptr<AtalhoGlobal> criarAtalho(Qt::Key tecla, std::function<void()> aoApertar);
    void atualizarIcone();
    // Learns what the tray's panel looks like (from the colour its tray asks for, else from
    // the pixels around the icon) and redraws the icon for it. False while an XEmbed tray
    // has not yet taken the icon in.
    bool medirBandeja();
    // Measures once the tray has taken the icon in: a few tries at launch, then no more.
    void medirQuandoNaBandeja(int tentativa = 1);
    // The tray icon's tooltip: what the timer is doing, the icon's description, and the
    // quick pause while it is on.
    QString dicaDoItem(const QString& descricao) const;
    // The timer on the tray icon (app_delegate_cronometro.cpp).
    void conectarCronometro();
    void observar(const QScreen* tela);
    // Screen changes come in bursts (a hotplug is an addition and several resizes): they
    // are gathered into one rebuild once the burst has been delivered.
    void agendarTelas();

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
    // Drawing opens over it: both are in place before either calls the other.
    ControleAmpliacao ampliacao_;
    // After the drawing mode: its balloon chains onto the same compositor watcher.
    ControleTeclas teclas_;
    Atualizacoes atualizacoes_;
    // After the preferences are loaded; chains onto the compositor watcher too.
    ControleCronometro cronometro_;
    // What the tray shows of the timer: the text of its tooltip and the ring of its icon.
    std::optional<QString> tempoNaBarra_;
    std::optional<QColor> corNaBarra_;
    std::optional<IconeBarra::Anel> anelNaBarra_;
    IconeBarra::Fundo fundoDaBandeja_ = IconeBarra::Fundo::desconhecido;
    // The timer's line of the tooltip ("3:12 left", "Timer paused at 3:12", …).
    QString linhaDoTempo_;
    bool telasAgendadas_ = false;
    // What each feature adds to the running program, in the order of their report.
    std::vector<std::unique_ptr<Recurso>> recursos_;
    // The hotkeys, in the order the user reads them: highlight, drawing, timer, keystrokes,
    // quick pause, zoom.
    std::vector<std::unique_ptr<AtalhoGlobal>> atalhos_;
    // Why the disc and spotlight are outlines is said once per run.
    bool avisouSemCompositor_ = false;
    bool avisouSemPonteiro_ = false;
    std::optional<Pausa> pausa_;
    // A language asked for from the command line, between the reply and the switch.
    std::optional<Idioma> idiomaPedido_;
    Reabertura reabertura_;
    QPointer<QMenu> menuAberto_;
    // When the menu last closed: a click on an icon of the desktop's own that closed it (the
    // menu sees the press first, as one outside it) is no click of the icon's.
    std::optional<Instante> menuFechadoEm_;
    bool menuAgendado_ = false;
};

}  // namespace tarvelo
