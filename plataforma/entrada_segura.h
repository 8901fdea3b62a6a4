// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tarvelo {

// Whether what is typed now may be a password: another program holds the keyboard (a
// password prompt that grabs it) or the focused widget is a password field. Passive: it
// never grabs anything or moves the focus to find out.
class EntradaSegura {
public:
    virtual ~EntradaSegura() = default;

    // Watching may cost the desktop something (every accessible application then reports
    // its focus changes), so it runs only between vigiar() and parar(). Both are safe to
    // repeat; vigiar() while watching tries again what could not start before.
    virtual void vigiar() = 0;
    virtual void parar() = 0;

    // Cheap enough for every key press. False while not watching.
    virtual bool ativa() = 0;
    // Whether a password field that does not hold the keyboard would be recognised now.
    // When not, what is typed may be a password nothing can tell: it must not be shown.
    // False while not watching.
    virtual bool reconheceCampos() = 0;
};

}  // namespace tarvelo
