// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plataforma/ampliacao_direta.h"
#include "plataforma/niveis.h"


#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace tarvelo {

class VigiaDeExposicao;

// The zoomed picture over one whole screen: a part of a still picture of that screen,
// scaled up to fill it, pixels kept square and sharp. It takes the pointer and the keyboard
// (moves pan, the wheel and keys change the factor) and says what it got; what that does
// is the controller's. Where the platform keeps the picture on the display server, every
// frame after the first is the server's to scale; Qt paints the window when it shows it anew.
class JanelaAmpliacao final : public QWidget {
public:
    // `geometria` is the screen's, in Qt's global coordinates; `imagem` the screen's
    // picture in device pixels. The window registers at the zoom level; `niveis` and
    // `direta`, when given, must outlive it.
    JanelaAmpliacao(const QRect& geometria, QImage imagem, Niveis& niveis, AmpliacaoDireta* direta = nullptr);
    ~JanelaAmpliacao() override;

    const QImage& imagem() const { return imagem_; }
    // The picture the zoom shows now: on the server, what following made of it; else the still one.
    QImage imagemAtual() const;
    // The region's part of the picture, in its pixels.
    QRectF fonte() const;
    // The screen as the zoom shows `fonte` of `imagem`, at the picture's size: the same
    // unsmoothed scaling as every frame, so a saved zoom is what was seen. Any thread.
    static QImage ampliar(const QImage& imagem, const QRectF& fonte);
    // The part of the screen shown, in the window's own coordinates (y down).
    QRectF regiao() const { return regiao_; }
    // Repaints with the new region at most once per display frame: a mouse reports moves
    // several times a frame, and each repaint is the whole screen.
    void mostrarRegiao(const QRectF& regiao);
    // A repaint waits for the next frame.
    bool quadroPendente() const { return proximoQuadro_.isActive(); }
    // Whether frames are the display server's (the picture is there and the window shown).
    bool peloServidor() const { return pelaDireta_; }
    // The shortest time between two repaints, in milliseconds.
    static constexpr int intervaloDoQuadro = 16;

    // Live or still. Asked before the picture is on the server, following starts once it is
    // there; where it never gets there the picture stays still.
    void definirAoVivo(bool sim);
    bool querAoVivo() const { return querAoVivo_; }
    // Whether the picture follows the screen now.
    bool aoVivo() const;

    // Shows the window in its level and gives it the keyboard.
    void mostrar();

    // The pointer at this point of the window (y down).
    std::function<void(QPointF)> aoMexer = [](QPointF) {};
    // Steps of the factor: + up, - down.
    std::function<void(int)> aoPassar = [](int) {};
    // Escape or a right click.
    std::function<void()> aoSair = [] {};
    // The `d` key.
    std::function<void()> aoDesenhar = [] {};
    // The `l` key.
    std::function<void()> aoAlternarAoVivo = [] {};
    // Ctrl+S and Ctrl+C.
    std::function<void()> aoSalvar = [] {};
    std::function<void()> aoCopiar = [] {};

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void wheelEvent(QWheelEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void quadro();
    // Hands the picture to the server once the window is first painted.
    void carregar();
    void acompanhar();

    QImage imagem_;
    Niveis& niveis_;
    QRectF regiao_;
    // What the wheel turned short of a whole notch: touchpads send eighths of one.
    int rodaAcumulada_ = 0;
    // Since the last repaint; invalid before the first.
    QElapsedTimer desdeOQuadro_;
    QTimer proximoQuadro_;
    AmpliacaoDireta* direta_;
    std::unique_ptr<VigiaDeExposicao> vigia_;
    bool carregou_ = false;
    bool pelaDireta_ = false;
    // What the server's last frame showed, while nothing painted over it since: a redraw of
    // part of the picture then needs only its part of the window shown again.
    QRectF mostrada_;
    bool querAoVivo_ = false;
};

}  // namespace tarvelo
