// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/enums.h"
#include "core/ponto.h"

#include <string_view>

namespace tarvelo {

// A desktop that draws the cursor highlight and the click ripples itself, above every window
// and never in the way of the pointer (GNOME Shell, through our extension): there any X
// window of ours under the pointer may take the clicks meant for the native window below.
// Points are core global points; the look is the one the overlays paint.
class DestaqueNoDesktop {
public:
    virtual ~DestaqueNoDesktop() = default;
    // Who draws it, as `tarvelo --estado` names it.
    virtual std::string_view nome() const = 0;
    // Shows the highlight centred on `ponto`, or moves it there.
    virtual void desenhar(Ponto ponto, Estilo estilo, CorClaranto cor, Tamanho tamanho) = 0;
    virtual void mostrarClique(Ponto ponto, CorClaranto cor, Tamanho tamanho) = 0;
    // Hides the highlight; ripples play on. Safe when nothing shows.
    virtual void esconder() = 0;
};

}  // namespace tarvelo
