// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/cronometro.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tarvelo {

// What a copy started by a relaunch takes over from the copy that started it: that copy's
// process, which it ends as it takes over (in test runs too: it asked for it), and the timer
// that was running or paused there. It travels as the new copy's arguments only, so no later
// ordinary start can find it again.
struct Heranca {
    int substituir = 0;
    std::optional<Cronometro> cronometro;

    friend bool operator==(const Heranca&, const Heranca&) = default;

    static constexpr const char* opcaoSubstituir = "--substituir";
    static constexpr const char* opcaoCronometro = "--retomar-cronometro";

    // The new copy's arguments.
    QStringList argumentos() const;
    // The arguments of a start (without the program's name): none when they are not a
    // relaunch's (`erro` stays empty), none with `erro` set when they start like one but are
    // not well formed.
    static std::optional<Heranca> ler(const QStringList& argumentos, QString& erro);
};

}  // namespace tarvelo
