// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plataforma/niveis.h"

#include <QColor>
#include <QWidget>

namespace tarvelo {

// A floating panel above other windows, on every workspace, that never takes the keyboard:
// clicking it leaves the focus where it was (the drawing canvas, while drawing). What it
// holds is its owner's; it paints only its own rounded background, if given one.
class PainelSemTeclado : public QWidget {
public:
    // The panel registers at `nivel`; `niveis` must outlive it.
    PainelSemTeclado(Niveis& niveis, Nivel nivel, Qt::WindowFlags extras = {});

    // Rounded background behind the content; a transparent colour paints nothing.
    void definirFundo(const QColor& cor, double raio);

    // Without a compositor a translucent window shows black where it is transparent: then
    // cut the window to its rounded background instead (true), and back when one runs.
    void recortar(bool recorta);

    // Shows without activating and restacks our windows: a newly shown one lands on top.
    void mostrar();

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    void ajustarRecorte();

    Niveis& niveis_;
    QColor fundo_ = Qt::transparent;
    double raio_ = 0;
    bool recorta_ = false;
};

}  // namespace tarvelo
