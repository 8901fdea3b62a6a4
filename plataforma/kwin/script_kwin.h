// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QString>

namespace tarvelo::kwin {

// A script of ours run inside KWin, loaded over its scripting interface under a fixed name.
// Loaded scripts outlive the program that loaded them: one left by a copy of ours that
// crashed is found by that name and replaced, and unloading happens at the latest when this
// goes.
class ScriptKwin {
public:
    ScriptKwin(QDBusConnection barramento, QString nome);
    ~ScriptKwin();
    ScriptKwin(const ScriptKwin&) = delete;
    ScriptKwin& operator=(const ScriptKwin&) = delete;

    // Writes `codigo` (QML: a declarative script) to a file of ours and has KWin run it,
    // after unloading any script of the same name: false (with the reason logged) when KWin
    // cannot.
    bool carregar(const QByteArray& codigo);
    // Safe to call when nothing is loaded.
    void descarregar();
    bool carregado() const { return carregado_; }

    // Whether KWin holds a script of this name; false also when KWin does not answer.
    bool kwinTem() const;

private:
    QDBusConnection barramento_;
    QString nome_;
    QString arquivo_;
    bool carregado_ = false;
};

}  // namespace tarvelo::kwin
