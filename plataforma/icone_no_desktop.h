// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/enums.h"

#include <QImage>
#include <QString>

#include <functional>

namespace tarvelo {

// The program's icon in a place of the desktop's own where no tray exists (GNOME Shell's top
// bar, through our extension). Where there is one, it stands for the tray icon: one icon only.
class IconeNoDesktop {
public:
    virtual ~IconeNoDesktop() = default;
    // Shows `imagem` (drawn for a dark bar) with `dica` as its description, or replaces them.
    virtual void mostrar(const QImage& imagem, const QString& dica) = 0;

    // A left or right click on it; `controle`: Control was held.
    std::function<void(Botao, bool controle)> aoClicar = [](Botao, bool) {};
};

}  // namespace tarvelo
