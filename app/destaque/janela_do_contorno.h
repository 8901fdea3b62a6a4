// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPoint>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <optional>
#include <utility>

namespace tarvelo {

// The highlight's outline where no compositor can show a see-through overlay: a window
// only as large as the outline, cut to it and moved whole with the pointer. A move is then
// one window move for the display server, which carries the pixels along itself, rather
// than a screen-sized window cut anew and repainted. Click-through like the overlays.
//
// It moves at most once a display frame: a mouse reports several times a frame, and each
// move makes the server uncover and repaint what lay under the outline. The first move
// after a pause goes at once; the last one of a frame goes at its end.
class JanelaDoContorno final : public QWidget {
public:
    JanelaDoContorno();

    // `forma` in the window's own coordinates, filled with `cor`; the window's top-left
    // corner goes to the global point `canto`. Only what changed is sent; a new shape or
    // colour goes at once, a move alone may wait for the end of the frame.
    void mostrar(const QRegion& forma, const QColor& cor, QPoint canto);
    // Carries out now the move that waits for the end of the frame, if any.
    void moverPendente();

    const QRegion& forma() const { return forma_; }
    const QColor& cor() const { return cor_; }

protected:
    void paintEvent(QPaintEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;

private:
    void mover(QPoint canto);

    QRegion forma_;
    QColor cor_;
    // Runs while a frame is open after a move; the move that waits for its end, if any.
    QTimer quadro_;
    std::optional<QPoint> pendente_;
};

}  // namespace tarvelo
