// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plataforma/area_de_entrada.h"

#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

namespace tarvelo::falsa {

// Keeps the last area each window was given.
class AreaDeEntradaFalsa final : public AreaDeEntrada {
public:
    bool definir(QWidget& janela, const QRegion& regiao) override {
        for (auto& [j, r] : areas_) {
            if (j == &janela) {
                r = regiao;
                return true;
            }
        }
        areas_.emplace_back(&janela, regiao);
        return true;
    }

    // Control surface: what `janela` was last given; none if never.
    std::optional<QRegion> area(const QWidget* janela) const {
        for (const auto& [j, r] : areas_) {
            if (j == janela) return r;
        }
        return std::nullopt;
    }

private:
    std::vector<std::pair<QPointer<QWidget>, QRegion>> areas_;
};

}  // namespace tarvelo::falsa
