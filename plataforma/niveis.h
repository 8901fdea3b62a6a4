// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace tarvelo {

// Our windows keep a fixed order, bottom to top, above every other window.
enum class Nivel : int {
    ampliacao = 999, // the zoomed picture, under the highlight that shows the pointer on it
    camada = 1000,   // highlight overlays
    desenho = 1001,  // drawing canvas
    painel = 1002,   // toolbar, timer capsule, keystroke balloon
    dica = 1003,     // toolbar tooltip
};

class Niveis {
public:
    virtual ~Niveis() = default;
    // Registers a window with its level; it leaves the registry when destroyed.
    virtual void registrar(QWidget* janela, Nivel nivel) = 0;
    // Restacks every shown registered window in level order, above other windows.
    // Call after showing one of ours: a newly shown window lands on top of its level.
    // Only windows out of place move, each straight into its place, so a window under
    // the pointer that stays where it was never sees the pointer leave.
    virtual void empilhar() = 0;
    // Returns once the display server has carried out every request about our windows
    // made so far: what was hidden is off the screen. Nothing where the platform cannot
    // tell.
    virtual void sincronizar() = 0;
    // Takes a shown window of ours off the screen (`recolhida`) or puts it back, leaving it
    // mapped: bringing it back soon is then no map for the display server to carry out and
    // no show for Qt. The window keeps its place in the stack and takes no input meanwhile.
    // False, with nothing done, where the platform cannot: hide and show it then.
    virtual bool recolher(QWidget& /*janela*/, bool /*recolhida*/) { return false; }
};

}  // namespace tarvelo
