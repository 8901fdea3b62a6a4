// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/armazem.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <string_view>

class QMenu;
class QWidget;

namespace tarvelo {

// The interface language chosen for the application: follow the system, or Portuguese or
// English whatever the system says. The choice lives in the store under "AppleLanguages" and
// is read only at start, so a change takes effect through a relaunch.
class Idioma {
public:
    // The raw values tag the menu's items and name the choice on the command line: they never change.
    enum Caso { automatico, portugues, ingles };

    constexpr Idioma(Caso caso) : caso_(caso) {}  // NOLINT: a case reads as an Idioma
    constexpr Caso caso() const { return caso_; }
    friend constexpr bool operator==(Idioma, Idioma) = default;

    static constexpr std::array<Idioma, 3> casos() { return {automatico, portugues, ingles}; }
    std::string_view rawValue() const;
    static std::optional<Idioma> deRawValue(std::string_view texto);

    // The store key, an array of language codes.
    static constexpr std::string_view chave = "AppleLanguages";

    // The choice in effect: only the first stored code counts ("pt…" Portuguese, "en…"
    // English); none, an empty list or another language follows the system.
    static Idioma atual(const Armazem& defaults);
    // Automatic removes the key; the others store ["pt-BR"] or ["en"].
    void gravar(Armazem& defaults) const;

    // The translation this choice shows: "pt" or "en". Automatic takes the first of the
    // system's languages that is either, and English when none is.
    QString traducao(const QStringList& doSistema) const;

    // A submenu titled `titulo` with the three choices, the one in effect checked; the
    // automatic one is titled `automaticoTitulo`, the others by their own names. A choice
    // calls `aoEscolher` with its case.
    static QMenu* itemDeMenu(const QString& titulo, const QString& automaticoTitulo, const Armazem& defaults,
                             std::function<void(Idioma)> aoEscolher, QWidget* pai = nullptr);

    // The shell script that waits for process `pid` to end and then starts "$0" again (the
    // move into place starts its moved copy so; a relaunch starts the new copy first, see
    // Reabertura).
    static QString scriptDeReabrir(qint64 pid);

private:
    Caso caso_;
};

}  // namespace tarvelo
