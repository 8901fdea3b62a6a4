// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plataforma/niveis.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <vector>

namespace tarvelo {

// The windows the backends restack, shared by all of them so the order is decided once.
class RegistroNiveis : private QObject {
public:
    // A window registered again keeps its place and takes the new level.
    void registrar(QWidget* janela, Nivel nivel);
    // The shown windows, bottom to top: by level and, within a level, the one shown last
    // on top, as a window brought to the front would be.
    std::vector<QWidget*> visiveisEmOrdem();
    // Registered windows still alive.
    std::size_t quantas();

private:
    struct Entrada {
        QPointer<QWidget> janela;
        Nivel nivel;
        // When the window was last shown.
        std::uint64_t mostrada = 0;
    };
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void podar();

    std::vector<Entrada> entradas_;
    std::uint64_t relogio_ = 0;
};

}  // namespace tarvelo
