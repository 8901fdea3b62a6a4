// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plataforma/ponteiro_direto.h"

#include <QPointer>

#include <cstdint>
#include <memory>
#include <vector>

class QWidget;

namespace tarvelo::x11 {

class ConexaoX11;

// XInput 2 presses, releases and moves of the windows handed over, selected on a private
// connection read by the main loop and given to Qt as if its own connection had read
// them. A button press goes to one client only, so Qt's connection stops selecting the
// three on those windows; the rest (enter and leave, touch, keys) stays with Qt.
class PonteiroDiretoX11 final : public PonteiroDireto {
public:
    PonteiroDiretoX11();
    ~PonteiroDiretoX11() override;

    void assumir(QWidget* janela) override;

private:
    struct Assumida {
        std::uint32_t id;
        QPointer<QWidget> janela;
        // Qt's own selection on it, given back if our connection breaks.
        std::vector<std::uint32_t> doQt;
    };

    bool conectar();
    void escoar();
    void entregar(const void* evento);
    void perderConexao();
    void esquecerDestruidas();

    std::unique_ptr<ConexaoX11> conexao_;
    std::uint8_t opcodeXInput_ = 0;
    bool indisponivel_ = false;
    std::vector<Assumida> assumidas_;
};

}  // namespace tarvelo::x11
