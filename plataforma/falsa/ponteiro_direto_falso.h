// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plataforma/ponteiro_direto.h"

#include <QPointer>
#include <QWidget>

#include <vector>

namespace tarvelo::falsa {

// Leaves the input on Qt's way (tests send Qt's mouse events), remembering what it was asked.
class PonteiroDiretoFalso final : public PonteiroDireto {
public:
    void assumir(QWidget* janela) override { assumidas_.emplace_back(janela); }

    // Control surface: the windows handed over, those destroyed since as null.
    const std::vector<QPointer<QWidget>>& assumidas() const { return assumidas_; }

private:
    std::vector<QPointer<QWidget>> assumidas_;
};

}  // namespace tarvelo::falsa
