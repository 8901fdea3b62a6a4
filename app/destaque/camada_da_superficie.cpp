// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/destaque/camada_da_superficie.h"

#include <QPainter>

namespace tarvelo {

// Joins a platform surface to the painter that fills it, always in compositor mode.
CamadaDaSuperficie::CamadaDaSuperficie(std::unique_ptr<SuperficieSobreposta> superficie, Dimensao tamanho)
    : superficie_(std::move(superficie)), pintura_(*this, tamanho, true) {
    // The callback keeps this, so the object must not move; Camadas holds it by unique_ptr.
    superficie_->aoPintar = [this](QPainter& painter, const QRect& sujo) { pintura_.pintar(painter, sujo); };
}

}  // namespace tarvelo
