// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/pacote.h"

#include <QIcon>
#include <QString>

namespace tarvelo {

// The tray mark: full strength while the highlight is on, dimmed while it is off, so the
// state shows at a glance; the description says the same in words.
namespace IconeBarra {

struct Imagem {
    // Drawn from the vector artwork at whatever size the tray asks for.
    QIcon icone;
    double opacidade = 1;
    QString descricao;
};

Imagem imagem(bool ligado, const Pacote& pacote);

}  // namespace IconeBarra

}  // namespace tarvelo
