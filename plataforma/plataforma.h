// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app_da_frente.h"
#include "atalhos.h"
#include "compositor.h"
#include "core/ponto.h"
#include "entrada_segura.h"
#include "escuta.h"
#include "monitor_mouse.h"
#include "niveis.h"

#include <memory>
#include <string>

namespace tarvelo {

// What Qt does not give us, behind one seam: a native backend (X11) and a fake one
// that tests drive and that stands in, doing nothing, where no backend exists.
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
    // The pointer position in core global points.
    virtual Ponto cursor() const = 0;
};

// Chooses the backend from the Qt platform name ("xcb" gives X11, anything else the fake);
// the environment variable TARVELO_PLATAFORMA ("x11" or "falsa") overrides the choice.
// Needs a QGuiApplication.
std::unique_ptr<Plataforma> criarPlataforma();

}  // namespace tarvelo
