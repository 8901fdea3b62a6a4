// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace tarvelo {

// Whether a compositing manager runs: without one, translucent windows show as opaque black.
class Compositor {
public:
    virtual ~Compositor() = default;
    virtual bool ativo() const = 0;
    // Called on the main thread when a compositor starts or stops.
    std::function<void(bool)> aoMudar = [](bool) {};
};

}  // namespace tarvelo
