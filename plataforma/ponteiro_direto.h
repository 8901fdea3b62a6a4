// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace tarvelo {

// The pointer input of a busy window read on the main thread straight from the display
// server. Qt's own way hands each event from a reader thread to the main one: two
// wake-ups an event instead of one, which a drag at a fast mouse's rate pays hundreds of
// times a second. The window gets the same Qt mouse events either way.
class PonteiroDireto {
public:
    virtual ~PonteiroDireto() = default;
    // From now until the window is destroyed, its presses, releases and moves come this
    // way; where the platform cannot take them they keep coming Qt's way.
    virtual void assumir(QWidget* janela) = 0;
};

}  // namespace tarvelo
