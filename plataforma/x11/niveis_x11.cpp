// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/x11/niveis_x11.h"

#include <QWidget>

namespace tarvelo::x11 {

void NiveisX11::registrar(QWidget* janela, Nivel nivel) { registro_.registrar(janela, nivel); }

// Each raise puts one window on top of every sibling, so raising from the lowest level
// to the highest leaves ours in level order above everyone else. Qt sends them on its
// own connection, in order with the map requests of the windows just shown; no
// round trip, so it stays cheap enough for every show.
void NiveisX11::empilhar() {
    for (QWidget* janela : registro_.visiveisEmOrdem()) janela->raise();
}

}  // namespace tarvelo::x11
