// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace tarvelo {

// Our windows keep a fixed order, bottom to top, above every other window.
enum class Nivel : int {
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
    // Call after showing one of ours: a newly shown window lands on top.
    virtual void empilhar() = 0;
};

}  // namespace tarvelo
