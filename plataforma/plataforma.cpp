// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/plataforma.h"

#include "plataforma/falsa/plataforma_falsa.h"
#include "plataforma/gnome/fontes_gnome.h"
#include "plataforma/x11/plataforma_x11.h"
#include "prefs/diario.h"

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
        x11::FontesDaSessao fontes;
        // GNOME's Wayland session: the pointer and the hotkeys from our Shell extension.
        if (const QByteArray desktop = qgetenv("XDG_CURRENT_DESKTOP");
            !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && nomeiaDesktop(desktop.toStdString(), "GNOME")) {
            fontes = gnome::criarFontes({.wayland = true, .desktop = desktop.toStdString()});
        }
        plataforma = std::make_unique<x11::PlataformaX11>(std::move(fontes));
    } else {
        qCCritical(diario, "sem plataforma para %s", qPrintable(QGuiApplication::platformName()));
        return nullptr;
    }
    qCInfo(diario, "plataforma: %s", plataforma->nome().c_str());
    return plataforma;
}

}  // namespace tarvelo
