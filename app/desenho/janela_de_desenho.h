// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plataforma/niveis.h"
#include "app/desenho/tela_de_desenho.h"

#include <QImage>
#include <QRect>
#include <QWidget>

#include <functional>

namespace tarvelo {

// The window that holds the canvas over one whole screen: above other windows, on every
// workspace, transparent where nothing is drawn, yet taking every click (transparent
// parts included) and the keyboard.
//
// Without a compositor a translucent window shows black, which would hide the screen
// behind the drawing. There the window is opaque instead and, where no board is, shows
// the screen as it was just before the window appeared.
class JanelaDeDesenho final : public QWidget {
public:
    // `geometria` is the screen's, in Qt's global coordinates. The window registers at the
    // canvas level; `niveis` must outlive it. `comCompositor`: whether a compositing
    // manager runs now.
    JanelaDeDesenho(const QRect& geometria, Niveis& niveis, bool comCompositor = true);

    bool comCompositor() const { return comCompositor_; }

    TelaDeDesenho& tela() { return *tela_; }
    const TelaDeDesenho& tela() const { return *tela_; }

    // Shows the window in its level and gives the canvas the keyboard. First takes the
    // picture of the screen beneath, unless the canvas was given a background already:
    // without a compositor the canvas shows it, with one it is kept for saving. With a
    // compositor and `fotografar` false the picture waits for fotografarPorBaixo.
    void mostrar(bool fotografar = true);
    // With a compositor, the see-through window is up: takes the picture kept for saving.
    void fotografarPorBaixo();

    // What the drawing lies over, as it was when the window appeared (a null picture
    // where the platform cannot tell): the canvas's background, or the screen beneath a
    // see-through window.
    const QImage& telaPorBaixo() const { return tela_->fundo().isNull() ? telaAoAbrir_ : tela_->fundo(); }

    // The screen beneath the window now, as shown to the user; null where the
    // platform cannot tell.
    QImage capturarTela() const;
    // What lies beneath when something of ours knows it better than a grab of the screen
    // (the zoom's own picture); null: the screen is grabbed.
    std::function<QImage(const QRect& tela)> porBaixo;

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    Niveis& niveis_;
    bool comCompositor_;
    TelaDeDesenho* tela_;
    QImage telaAoAbrir_;
};

}  // namespace tarvelo
