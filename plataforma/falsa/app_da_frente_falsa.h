// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plataforma/app_da_frente.h"

#include <optional>
#include <vector>

namespace tarvelo::falsa {

// Nothing is in front until a test says so; where no backend exists it stays that way,
// so nothing is ever activated there.
class AppDaFrenteFalsa final : public AppDaFrente {
public:
    std::optional<AppAtiva> frente() const override { return frente_; }
    // Only the window counts, as with a real server.
    bool terminou(const AppAtiva& app) const override;
    // Brings a live app to the front; a terminated one stays gone (false).
    bool ativar(const AppAtiva& app) override;

    // Control surface.
    void definirFrente(std::optional<AppAtiva> app) { frente_ = app; }
    // The app quits: its window is gone, and if it was in front nothing is.
    void terminar(const AppAtiva& app);
    // Every ativar() call, in order, whether it succeeded or not.
    const std::vector<AppAtiva>& ativacoes() const { return ativacoes_; }

private:
    std::optional<AppAtiva> frente_;
    std::vector<AppAtiva> terminadas_;
    std::vector<AppAtiva> ativacoes_;
};

}  // namespace tarvelo::falsa
