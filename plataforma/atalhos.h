// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeyCombination>

#include <cstdint>
#include <functional>

namespace tarvelo {

// System-wide key combinations: a press reaches us whichever application has the focus,
// and that application never sees it. Keys are letters (Qt::Key_A … Qt::Key_Z), other
// printable ASCII keys or Escape, found by what they type in the current keyboard layout,
// so a layout switch moves the combination to the key that now types the letter.
class Atalhos {
public:
    // Failure statuses of our own; the platform's own are positive (on X11 the X error
    // code: 10, BadAccess, when another client already holds the combination).
    static constexpr int semConexao = -1;  // not prepared, or the display server is gone
    static constexpr int semTecla = -2;    // no key of the current layout types it

    virtual ~Atalhos() = default;

    // Gets ready to deliver presses: 0, or the failure status. Answers 0 when ready already.
    virtual int preparar() = 0;
    // Takes the combination for `numero`: 0, or the failure status, in which case nothing
    // of it stays taken. A number that holds a combination gives it up first.
    virtual int registrar(std::uint32_t numero, QKeyCombination combinacao) = 0;
    // Gives up what `numero` holds; does nothing when it holds nothing.
    virtual void desregistrar(std::uint32_t numero) = 0;

    // A press of a registered combination, on the main thread, once per press (a held key's
    // repeats are not presses).
    std::function<void(std::uint32_t numero)> aoApertar = [](std::uint32_t) {};
};

}  // namespace tarvelo
