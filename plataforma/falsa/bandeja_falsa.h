// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plataforma/bandeja.h"

namespace tarvelo::falsa {

// A tray that says nothing until a test tells it what to say.
class BandejaFalsa final : public Bandeja {
public:
    std::optional<QColor> corDosIcones() override { return cor_; }
    std::optional<QImage> fundoDoIcone(WId janela) override {
        ++leituras_;
        if (!fundo_ || janela != janela_) return std::nullopt;
        return fundo_;
    }

    // Control surface.
    void definirCor(std::optional<QColor> cor) { cor_ = cor; }
    // The icon window `janela` sits on a panel showing `fundo` (none: not in a tray yet).
    void definirFundo(WId janela, std::optional<QImage> fundo) {
        janela_ = janela;
        fundo_ = std::move(fundo);
    }
    int leituras() const { return leituras_; }

private:
    std::optional<QColor> cor_;
    WId janela_ = 0;
    std::optional<QImage> fundo_;
    int leituras_ = 0;
};

}  // namespace tarvelo::falsa
