// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QJsonValue>
#include <QString>
#include <Qt>

#include <functional>
#include <vector>

namespace tarvelo {

class ControleRemoto;

// What one feature adds to the running program, said by the feature itself from its own
// folder: its remote commands, its section of the report and its global hotkeys. The
// composition root only iterates over the features it composed.
class Recurso {
public:
    // A global hotkey: Control+Alt+Super with this letter.
    struct Atalho {
        Qt::Key tecla;
        std::function<void()> aoApertar;
    };

    virtual ~Recurso() = default;

    // The key its report goes under in `tarvelo --estado`.
    virtual QString secao() const = 0;
    virtual QJsonValue relatorio() const = 0;
    // `estado` is the whole report, what a command answers with once it has acted.
    virtual void registrarComandos(ControleRemoto& controle, const std::function<QJsonValue()>& estado) = 0;
    // None unless the feature has hotkeys of its own.
    virtual std::vector<Atalho> atalhos() { return {}; }
};

}  // namespace tarvelo
