// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

namespace tarvelo {

// An application that had the keyboard focus: its top-level window and process.
struct AppAtiva {
    std::uint64_t janela = 0;
    std::int64_t pid = 0;  // 0 when the window does not say
    friend bool operator==(const AppAtiva&, const AppAtiva&) = default;
};

// The frontmost application, remembered so that the focus can be handed back to it.
class AppDaFrente {
public:
    virtual ~AppDaFrente() = default;
    // The application that has the focus now; none when unknown or unsupported.
    virtual std::optional<AppAtiva> frente() const = 0;
    // Whether it still runs (its window still exists).
    virtual bool terminou(const AppAtiva& app) const = 0;
    // Gives it the focus back; false when that failed or is unsupported.
    virtual bool ativar(const AppAtiva& app) = 0;
};

// Whether the app is this very process: our own windows never get the focus handed back.
bool ehEstaAplicacao(const AppAtiva& app);

}  // namespace tarvelo
