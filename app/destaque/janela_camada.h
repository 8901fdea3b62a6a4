// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/destaque/pintura.h"

#include <QTimer>
#include <QWidget>

class QScreen;

namespace tarvelo {

// The transparent overlay of one screen: above every window, on every workspace,
// never taking a click, a key or the focus. What it shows is its painter's.
class JanelaCamada final : public QWidget {
public:
    JanelaCamada(const QScreen& tela, bool comCompositor);

    Pintura& pintura() { return pintura_; }
    const Pintura& pintura() const { return pintura_; }

protected:
    void paintEvent(QPaintEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;

private:
    Pintura pintura_;
    // Runs while hidden, until the window lets its picture go.
    QTimer soltar_{this};
};

}  // namespace tarvelo
