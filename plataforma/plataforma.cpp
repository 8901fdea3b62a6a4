// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/plataforma.h"

#include "core/sessao.h"
#include "plataforma/coordenadas.h"
#include "plataforma/falsa/plataforma_falsa.h"
#include "plataforma/gnome/fontes_gnome.h"
#include "plataforma/kwin/atalhos_kglobalaccel.h"
#include "plataforma/kwin/monitor_mouse_kwin.h"
#include "plataforma/wayland/sobreposicoes_wayland.h"
#include "plataforma/x11/plataforma_x11.h"
#include "prefs/diario.h"

#include <QCursor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QGuiApplication>

namespace tarvelo {

namespace {

enum class Pedido { nenhum, x11, falsa };

Pedido pedido() {
    const QByteArray valor = qgetenv("TARVELO_PLATAFORMA");
    if (valor == "x11") return Pedido::x11;
    if (valor == "falsa") return Pedido::falsa;
    if (!valor.isEmpty()) qCWarning(diario, "TARVELO_PLATAFORMA desconhecida: %s", valor.constData());
    return Pedido::nenhum;
}

// "xcb", with or without options ("xcb:…") or fallbacks ("xcb;wayland").
bool ehXcb(const QByteArray& plataformaQt) {
    return plataformaQt == "xcb" || plataformaQt.startsWith("xcb:") || plataformaQt.startsWith("xcb;");
}

// What the session offers, asked once at start. Blocking bus calls: a few milliseconds,
// before anything shows.
Sessao sondarSessao(const QDBusConnection& barramento, bool camadas) {
    Sessao sessao;
    sessao.wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    sessao.desktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP").toStdString();
    if (!sessao.wayland) return sessao;
    const QDBusConnectionInterface* onibus = barramento.isConnected() ? barramento.interface() : nullptr;
    const auto temServico = [onibus](const char* nome) {
        return onibus != nullptr && onibus->isServiceRegistered(QLatin1String(nome)).value();
    };
    sessao.kwin = temServico("org.kde.KWin");
    sessao.camadas = camadas;
    return sessao;
}

void registrarFontes(const Backends& b) {
    qCInfo(diario, "fontes: sobreposicao %s, ponteiro %s, atalhos %s", rawValue(b.sobreposicao).data(),
           rawValue(b.ponteiro).data(), rawValue(b.atalhos).data());
}

// The desktop's own sources where the session has them; X11's own where not.
x11::FontesDaSessao fontesDaSessao() {
    x11::FontesDaSessao fontes;
    // An X11 session is X11's alone: nothing to ask anyone.
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) return fontes;
    const std::string desktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP").toStdString();
    // GNOME has no layer surfaces: the pointer, the hotkeys, the highlight and the icon come
    // from our Shell extension, or, without it, from XWayland as far as it sees.
    if (nomeiaDesktop(desktop, "GNOME")) {
        fontes = gnome::criarFontes({.wayland = true, .desktop = desktop});
        registrarFontes(fontes.backends);
        return fontes;
    }
    const QDBusConnection barramento = QDBusConnection::sessionBus();
    std::unique_ptr<wayland::SobreposicoesWayland> camadas = wayland::SobreposicoesWayland::abrir();
    fontes.backends = escolherBackends(sondarSessao(barramento, camadas != nullptr));
    if (fontes.backends.sobreposicao == Sobreposicao::camadas) fontes.sobreposicoes = std::move(camadas);
    if (fontes.backends.ponteiro == FonteDoPonteiro::kwin) {
        // XWayland still passes clicks on over X windows; KWin tells of none.
        auto mouse = std::make_unique<kwin::MonitorMouseKwin>(barramento, std::make_unique<x11::MonitorMouseX11>());
        mouse->iniciar();
        const kwin::MonitorMouseKwin* fonte = mouse.get();
        fontes.cursor = [fonte] {
            // Before KWin's first word, XWayland's last known place is the best there is.
            return fonte->ultimo().value_or(coordenadas::paraCore(QCursor::pos()));
        };
        fontes.mouse = std::move(mouse);
    }
    if (fontes.backends.atalhos == FonteDosAtalhos::kglobalaccel) {
        fontes.atalhos = std::make_unique<kwin::AtalhosKglobalaccel>(barramento);
    }
    registrarFontes(fontes.backends);
    return fontes;
}

}  // namespace

Arranque prepararArranque(const std::function<std::optional<QString>()>& sondarX) {
    const Pedido escolhida = pedido();
    if (escolhida == Pedido::falsa) return {};
    const QByteArray plataformaQt = qgetenv("QT_QPA_PLATFORM");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    Arranque arranque;
    if (plataformaQt.isEmpty()) {
        // Qt would take Wayland by itself on a Wayland session, where none of our windows
        // can stay on top or let clicks through, and no global input reaches us.
        arranque.plataformaQt = "xcb";
    } else if (!ehXcb(plataformaQt) && escolhida != Pedido::x11) {
        arranque.erro = QStringLiteral(
                            "Tarvelo works through X11 only, and QT_QPA_PLATFORM asks for \"%1\"; "
                            "unset it or set it to xcb.")
                            .arg(QString::fromLocal8Bit(plataformaQt));
        return arranque;
    }
    if (const std::optional<QString> falha = sondarX()) {
        arranque.erro = *falha + QStringLiteral(". Tarvelo needs an X11 session");
        arranque.erro += wayland ? QStringLiteral("; on Wayland it runs through XWayland, which gives the X "
                                                  "display in DISPLAY.")
                                 : QStringLiteral(".");
    }
    return arranque;
}

Arranque prepararArranque() { return prepararArranque(x11::PlataformaX11::sondar); }

std::unique_ptr<Plataforma> criarPlataforma() {
    const Pedido escolhida = pedido();
    std::unique_ptr<Plataforma> plataforma;
    if (escolhida == Pedido::falsa) {
        plataforma = std::make_unique<falsa::PlataformaFalsa>();
    } else if (escolhida == Pedido::x11 || QGuiApplication::platformName() == QLatin1String("xcb")) {
        plataforma = std::make_unique<x11::PlataformaX11>(fontesDaSessao());
    } else {
        qCCritical(diario, "sem plataforma para %s", qPrintable(QGuiApplication::platformName()));
        return nullptr;
    }
    qCInfo(diario, "plataforma: %s", plataforma->nome().c_str());
    return plataforma;
}

}  // namespace tarvelo
