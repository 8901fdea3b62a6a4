// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// The delegate's part of the status menu (its snapshot of the state, opening it) and the
// quick pause, which spans every feature.
#include "app/app_delegate.h"

#include "app/menu/menu_de_status.h"
#include "kit/abrir_ao_iniciar.h"
#include "plataforma/coordenadas.h"
#include "plataforma/plataforma.h"
#include "prefs/diario.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace tarvelo {

Menu::Retrato AppDelegate::retrato() const {
    Menu::Retrato r;
    r.ligado = estado_.ligado;
    r.prefs = prefs;
    r.pausa = pausa_.has_value();
    r.desenhando = modoDesenho_.janela() != nullptr;
    r.ampliando = ampliacao_.janela() != nullptr;
    r.atalhoDoClaranto = Menu::textoDaTecla('l').toStdString();
    // The sibling only matters while our own keys show: no process scan otherwise.
    r.teclas = Menu::Retrato::Teclas{teclas_.ligado(), teclas_.senhaEmUso(), teclas_.ligado() && irmaoAberto(),
                                     teclas_.semCamposDeSenha(), teclas_.soJanelasX()};
    r.cronometro = Menu::Retrato::Relogio{cronometro_.cronometro, cronometro_.agora()};
    r.abrirAoIniciar = AbrirAoIniciar::ligado();
    r.extensaoGnomeEmFalta = plataforma_.extensaoGnomeEmFalta();
    return r;
}

void AppDelegate::agendarMenu() {
    if (menuAgendado_ || menuAberto_) return;
    menuAgendado_ = true;
    QTimer::singleShot(0, this, [this] {
        menuAgendado_ = false;
        mostrarMenu();
    });
}

void AppDelegate::mostrarMenu() {
    if (menuAberto_) return;
    // Cheap, and the user is looking at the icon now: a panel that changed its theme since
    // is noticed.
    medirBandeja();
    const std::unique_ptr<QMenu> menu = Menu::montar(*this);
    menuAberto_ = menu.get();
    // Where the platform says the pointer is: under a Wayland desktop the X server's idea
    // stops at the last X window the pointer crossed.
    const QPoint onde = coordenadas::paraQt(cursor()).toPoint();
    // Where the desktop gives our popup no keyboard, the platform holds it for the menu
    // while it is open (arrows, Return, Escape).
    const QScreen* tela = QGuiApplication::screenAt(onde);
    if (tela == nullptr) tela = QGuiApplication::primaryScreen();
    std::unique_ptr<Sobreposicoes::Teclado> teclado;
    if (tela != nullptr) teclado = plataforma_.tomarTeclado(*menu, *tela);
    // Our popup sees no click on a native window; the window it focused closes the menu.
    if (teclado) teclado->aoPerder = [m = menu.get()] { m->close(); };
    menu->exec(onde);
    teclado.reset();
    menuFechadoEm_ = agora();
}

void AppDelegate::pausaRapida() {
    if (!pausa_) {
        // Read before anything changes.
        pausa_ = Pausa{estado_.ligado, teclas_.ligado()};
        ampliacao_.sair();
        modoDesenho_.sair();
        if (estado_.ligado) {
            const Ponto p = cursor();
            receber(Alternar{p.x, p.y});
        }
        teclas_.desligar();
        // The timer keeps running and its time stays on the tray: only the capsule goes.
        cronometro_.oculto = true;
        cronometro_.atualizar();
        qCInfo(diario, "pausa rápida ligada");
    } else {
        const Pausa antes = *pausa_;
        pausa_.reset();
        // What the user switched on by hand during the pause is not switched again; the
        // drawing is never reopened.
        if (antes.claranto && !estado_.ligado) {
            const Ponto p = cursor();
            receber(Alternar{p.x, p.y});
        }
        if (antes.teclas && !teclas_.ligado()) teclas_.ligar();
        cronometro_.oculto = false;
        cronometro_.atualizar();
        qCInfo(diario, "pausa rápida desligada");
    }
    atualizarIcone();
}

QJsonValue AppDelegate::relatorioDaPausa() const {
    if (!pausa_) return QJsonValue(QJsonValue::Null);
    return QJsonObject{{QStringLiteral("claranto"), pausa_->claranto}, {QStringLiteral("teclas"), pausa_->teclas}};
}

}  // namespace tarvelo
