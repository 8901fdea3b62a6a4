// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ampliacao_direta.h"
#include "app_da_frente.h"
#include "area_de_entrada.h"
#include "atalhos.h"
#include "balao_no_desktop.h"
#include "bandeja.h"
#include "compositor.h"
#include "core/ponto.h"
#include "core/sessao.h"
#include "destaque_no_desktop.h"
#include "icone_no_desktop.h"
#include "entrada_segura.h"
#include "escuta.h"
#include "monitor_mouse.h"
#include "niveis.h"
#include "pintura_direta.h"
#include "ponteiro_direto.h"
#include "sobreposicao.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tarvelo {

// What Qt does not give us, behind one seam: a native backend (X11) and a fake one
// that tests drive.
class Plataforma {
public:
    virtual ~Plataforma() = default;
    virtual std::string nome() const = 0;
    virtual MonitorMouse& mouse() = 0;
    virtual Compositor& compositor() = 0;
    virtual Niveis& niveis() = 0;
    virtual AppDaFrente& appDaFrente() = 0;
    virtual Escuta& escuta() = 0;
    virtual EntradaSegura& entradaSegura() = 0;
    virtual Atalhos& atalhos() = 0;
    virtual PonteiroDireto& ponteiroDireto() = 0;
    virtual PinturaDireta& pinturaDireta() = 0;
    virtual AmpliacaoDireta& ampliacaoDireta() = 0;
    virtual Bandeja& bandeja() = 0;
    virtual AreaDeEntrada& areaDeEntrada() = 0;
    // The pointer position in core global points.
    virtual Ponto cursor() const = 0;
    // The desktop-specific sources chosen for this session at start.
    virtual Backends backends() const { return {}; }
    // The display server's own overlay surfaces; null: overlays are windows of ours.
    virtual Sobreposicoes* sobreposicoes() { return nullptr; }
    // Takes the keyboard for `janela`, a window of ours over `tela` that the desktop would not
    // give it to (see Sobreposicoes::tomarTeclado); none where no such hold is needed or had.
    virtual std::unique_ptr<Sobreposicoes::Teclado> tomarTeclado(QWidget& janela, const QScreen& tela) {
        Sobreposicoes* s = sobreposicoes();
        return s != nullptr ? s->tomarTeclado(janela, tela) : nullptr;
    }
    // On GNOME's Wayland session without our Shell extension: the user has steps to take.
    virtual bool extensaoGnomeEmFalta() const { return false; }
    // Where the desktop draws the highlight itself, instead of our overlays; null elsewhere.
    virtual DestaqueNoDesktop* destaqueNoDesktop() { return nullptr; }
    // Where the desktop shows our icon in a place of its own instead of a tray; null elsewhere.
    virtual IconeNoDesktop* iconeNoDesktop() { return nullptr; }
    // Where the desktop shows the keystroke balloon itself, instead of a window of ours (or
    // the overlays'); null elsewhere.
    virtual BalaoNoDesktop* balaoNoDesktop() { return nullptr; }
};

// What the program needs before its application object exists.
struct Arranque {
    // The Qt platform to ask for while the application object is built; empty: Qt's own
    // choice stands.
    QByteArray plataformaQt;
    // Why Tarvelo cannot run here, for the user; empty when it can.
    QString erro;
};

// Decides from the environment. Our windows and input go through X11 only: under a
// Wayland session (WAYLAND_DISPLAY) whose user chose no Qt platform (QT_QPA_PLATFORM),
// Qt must take X11 through XWayland instead of Wayland; another Qt platform chosen by the
// user cannot work. TARVELO_PLATAFORMA ("x11" or "falsa", for tests) takes the backend
// whatever the Qt platform. `sondarX` tries the X display and answers why it cannot be
// used, or none.
Arranque prepararArranque(const std::function<std::optional<QString>()>& sondarX);
// The same, trying the real X display.
Arranque prepararArranque();

// The backend for the application object that exists now: the fake one only when
// TARVELO_PLATAFORMA asks for it, X11 on Qt's xcb platform or when asked; none (with an
// error logged) anywhere else.
std::unique_ptr<Plataforma> criarPlataforma();

}  // namespace tarvelo
