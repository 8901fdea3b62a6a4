// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QPainter;
class QRect;
class QWidget;
class QWindow;

namespace tarvelo {

class PinturaDireta;
class VigiaDeExposicao;

// Repaints of a window that changes often (each key, each second), put on the screen without
// Qt's backing store where the platform can: no round trip to the display server before each
// paint. Qt keeps painting the window whenever it shows it anew (when it comes on the screen
// or is exposed), so the first paint after a show, and every paint the platform cannot do,
// are Qt's.
class PinturaSemEspera {
public:
    // `direta` and `janela` must outlive it.
    PinturaSemEspera(PinturaDireta& direta, QWidget& janela);
    ~PinturaSemEspera();
    PinturaSemEspera(const PinturaSemEspera&) = delete;
    PinturaSemEspera& operator=(const PinturaSemEspera&) = delete;

    // Starts watching the window's exposures now; call it right after showing the window, or
    // the first paint after the show does it (and is Qt's).
    void vigiar();
    // Paints `area` (the window's coordinates) with `desenhar`, which paints what the window
    // shows there in those coordinates; false when the caller must repaint it Qt's way.
    bool pintar(const QRect& area, const std::function<void(QPainter&)>& desenhar);

private:
    PinturaDireta& direta_;
    QWidget& janela_;
    std::unique_ptr<VigiaDeExposicao> vigia_;
    QPointer<QWindow> vigiada_;
};

}  // namespace tarvelo
