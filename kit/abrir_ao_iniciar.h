// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace tarvelo {

// Opening the application when the user logs in, through an XDG autostart entry of its own.
// Nothing is cached: every answer reads the file, so a change made elsewhere (a session
// settings tool, the user) shows at once. The desktop never asks for approval here.
namespace AbrirAoIniciar {

struct Entrada {
    QString arquivo;     // the .desktop file
    QString nome;        // its Name=
    QString executavel;  // what its Exec= starts

    // $XDG_CONFIG_HOME/autostart/<application name>.desktop (under ~/.config when the
    // variable is unset or not absolute), starting executavelDoApp().
    static Entrada doApp();
};

// The Exec= value for a program path, quoted as the Desktop Entry rules ask: the whole path
// in double quotes with ", `, $ and \ escaped, % doubled, then the string-value escapes.
QString linhaExec(const QString& executavel);
// The whole file.
QString conteudo(const Entrada& entrada);

// On: the file exists and does not say Hidden=true.
bool ligado(const Entrada& entrada = Entrada::doApp());
// Removes the entry when on, writes it otherwise. A failure is logged and leaves things as
// they were; false then.
bool alternar(const Entrada& entrada = Entrada::doApp());

}  // namespace AbrirAoIniciar

}  // namespace tarvelo
