// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace tarvelo {

// For a window painted past Qt's backing store, installed on its QWindow: an exposed window gets
// Qt's copy back, which misses what was painted past it since. The window is marked for
// repainting before Qt shows it, so Qt repaints it whole from what it shows now.
class VigiaDeExposicao final : public QObject {
public:
    explicit VigiaDeExposicao(QWidget& janela) : janela_(janela) {}

protected:
    bool eventFilter(QObject*, QEvent* evento) override {
        if (evento->type() == QEvent::Expose) janela_.update();
        return false;
    }

private:
    QWidget& janela_;
};

}  // namespace tarvelo
