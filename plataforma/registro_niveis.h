// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plataforma/niveis.h"

#include <QPointer>
#include <QWidget>

#include <vector>

namespace tarvelo {

// The windows the backends restack, shared by all of them so the order is decided once.
class RegistroNiveis {
public:
    // A window registered again keeps its place and takes the new level.
    void registrar(QWidget* janela, Nivel nivel);
    // The shown windows, bottom to top: by level, then in registration order.
    std::vector<QWidget*> visiveisEmOrdem();
    // Registered windows still alive.
    std::size_t quantas();

private:
    struct Entrada {
        QPointer<QWidget> janela;
        Nivel nivel;
    };
    void podar();

    std::vector<Entrada> entradas_;
};

}  // namespace tarvelo
