// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/mensagem_gnome.h"
#include "plataforma/monitor_mouse.h"

#include <memory>
#include <optional>

namespace tarvelo::gnome {

class ExtensaoGnome;

// The pointer as GNOME Shell tracks it, over every window (XWayland tells X programs only
// while it is over one of theirs). The extension reports only while we follow.
class MonitorMouseGnome final : public MonitorMouse {
public:
    explicit MonitorMouseGnome(std::shared_ptr<ExtensaoGnome> extensao);
    ~MonitorMouseGnome() override;

    bool ligar() override;
    void desligar() override;
    bool ligado() const override { return ligado_; }

    void receber(const Movimento& m);
    void receber(const Clique& c);
    // Where the pointer is, in core global points: the last report while following, else
    // the Shell's answer; the last known place when the Shell gives none.
    Ponto cursor() const;

private:
    std::shared_ptr<ExtensaoGnome> extensao_;
    bool ligado_ = false;
    mutable std::optional<Ponto> ultimo_;
};

}  // namespace tarvelo::gnome
