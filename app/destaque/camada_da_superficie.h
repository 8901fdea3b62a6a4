// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/destaque/pintura.h"
#include "plataforma/sobreposicao.h"

#include <memory>

namespace tarvelo {

// The overlay of one screen on a surface the platform gives (a Wayland layer surface): what
// JanelaCamada is on X11. The compositor always blends, so there is never a mask to cut.
class CamadaDaSuperficie final : public AlvoDaPintura {
public:
    CamadaDaSuperficie(std::unique_ptr<SuperficieSobreposta> superficie, Dimensao tamanho);

    Pintura& pintura() { return pintura_; }
    const Pintura& pintura() const { return pintura_; }
    void mostrar() { superficie_->mostrar(); }
    void esconder() { superficie_->esconder(); }

    void atualizar(const QRegion& sujo) override { superficie_->atualizar(sujo); }
    void atualizarTudo() override { superficie_->atualizarTudo(); }
    void mascarar(const QRegion&) override {}
    void desmascarar() override {}
    double razaoDePixels() const override { return superficie_->razaoDePixels(); }
    // Only the outline window that stands in for a compositor asks, and a Wayland desktop
    // always composites.
    QPoint origem() const override { return {}; }

private:
    std::unique_ptr<SuperficieSobreposta> superficie_;
    Pintura pintura_;
};

}  // namespace tarvelo
