// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plataforma/compositor.h"

#include <cstdint>
#include <memory>

namespace tarvelo::x11 {

class ConexaoX11;

// A compositing manager owns the selection _NET_WM_CM_S<n> of its X screen; XFixes
// tells us when the owner changes, so nothing is polled.
class CompositorX11 final : public Compositor {
public:
    // Without a server or XFixes it stays inactive, with a warning.
    CompositorX11();
    ~CompositorX11() override;

    bool ativo() const override;

private:
    void escoar();

    std::unique_ptr<ConexaoX11> conexao_;
    std::uint8_t primeiroEventoXFixes_ = 0;
    std::uint32_t selecao_ = 0;
    bool ativo_ = false;
};

}  // namespace tarvelo::x11
