// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plataforma/kwin/canal_do_ponteiro.h"
#include "plataforma/kwin/script_kwin.h"
#include "plataforma/monitor_mouse.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QString>

#include <memory>
#include <optional>
#include <string_view>

namespace tarvelo::kwin {

// The global pointer from KWin, which tells no program where it is: a script of ours inside
// KWin reports the pointer's moves to an object of ours on the session bus, as on X11 once a
// display frame at most, and nothing while the pointer is still. The script runs from
// iniciar() to the end of this object, so the last position is known whenever it is asked for.
//
// KWin's scripts see no mouse button: clicks come only from what XWayland passes on, over X
// windows (`cliques`).
class MonitorMouseKwin final : public MonitorMouse {
public:
    // `cliques` reports buttons only; its moves are ignored. May be null.
    MonitorMouseKwin(QDBusConnection barramento, std::unique_ptr<MonitorMouse> cliques);
    ~MonitorMouseKwin() override;

    // Registers our object and has KWin run the script: false (logged) when it cannot.
    bool iniciar();

    bool ligar() override;
    void desligar() override;
    bool ligado() const override { return ligado_; }

    // Where KWin last said the pointer is, in core global points; none before its first word.
    std::optional<Ponto> ultimo() const { return ultimo_; }

    // Reads one report from the bus: only KWin's are taken.
    void receber(std::string_view remetente, std::string_view texto);

private:
    void kwinMudou(const QString& dono);

    QDBusConnection barramento_;
    std::unique_ptr<MonitorMouse> cliques_;
    CanalDoPonteiro canal_;
    ScriptKwin script_;
    QDBusServiceWatcher vigia_;
    // KWin's unique name on the bus: the one sender we believe.
    QString dono_;
    bool iniciado_ = false;
    bool ligado_ = false;
    std::optional<Ponto> ultimo_;
};

// The script KWin runs for us (QML), reporting to `destino` (our unique bus name); empty when
// that is not a unique name, since it is written into the code.
QByteArray codigoDoScript(const QString& destino);

}  // namespace tarvelo::kwin
