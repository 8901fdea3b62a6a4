// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/falsa/app_da_frente_falsa.h"

#include <algorithm>

namespace tarvelo::falsa {

// Simulates which app is in front, identifying apps by window alone: terminar() marks a window as
// gone, and ativar() refuses it from then on.
bool AppDaFrenteFalsa::terminou(const AppAtiva& app) const {
    return std::any_of(terminadas_.begin(), terminadas_.end(),
                       [&](const AppAtiva& t) { return t.janela == app.janela; });
}

bool AppDaFrenteFalsa::ativar(const AppAtiva& app) {
    ativacoes_.push_back(app);
    // A refusal leaves the previous front app in place.
    if (app.janela == 0 || terminou(app)) return false;
    frente_ = app;
    return true;
}

void AppDaFrenteFalsa::terminar(const AppAtiva& app) {
    if (!terminou(app)) terminadas_.push_back(app);
    if (frente_ && frente_->janela == app.janela) frente_.reset();
}

}  // namespace tarvelo::falsa
