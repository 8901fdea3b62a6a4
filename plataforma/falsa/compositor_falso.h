// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plataforma/compositor.h"

namespace tarvelo::falsa {

// Active by default: the platforms without a backend of ours (Wayland, offscreen)
// always show translucent windows as such.
class CompositorFalso final : public Compositor {
public:
    bool ativo() const override { return ativo_; }
    // Like a compositor starting or stopping: the watchers are told when the state changes.
    void definir(bool ativo);

private:
    bool ativo_ = true;
};

}  // namespace tarvelo::falsa
