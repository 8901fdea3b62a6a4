// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRegion>

#include <functional>
#include <memory>

class QPainter;
class QScreen;
class QWidget;

namespace tarvelo {

// A transparent surface over one whole screen, above every window, that never takes the
// pointer, a click, a key or the focus. It asks its painter for the parts that changed.
// Rectangles are the screen's own logical points (origin at its top-left, y down).
class SuperficieSobreposta {
public:
    virtual ~SuperficieSobreposta() = default;

    virtual void mostrar() = 0;
    virtual void esconder() = 0;
    // Marks a part as changed; it is painted at the surface's next frame.
    virtual void atualizar(const QRegion& sujo) = 0;
    virtual void atualizarTudo() = 0;
    // Device pixels per point of its screen.
    virtual double razaoDePixels() const = 0;

    // Paints `sujo` (the painter is clipped to it and the part is clear).
    std::function<void(QPainter&, const QRect&)> aoPintar = [](QPainter&, const QRect&) {};
};

// Overlay surfaces of the display server's own, where windows of ours cannot let the pointer
// through (a Wayland desktop under XWayland).
class Sobreposicoes {
public:
    virtual ~Sobreposicoes() = default;
    // The surface over `tela`; none when the display server has no output there.
    virtual std::unique_ptr<SuperficieSobreposta> criar(const QScreen& tela) = 0;

    // A hold of the whole keyboard; the keys go back to the desktop when it ends.
    class Teclado {
    public:
        virtual ~Teclado() = default;
        // The desktop took the keyboard back before this ended (the user focused a window).
        std::function<void()> aoPerder = [] {};
    };
    // Takes the keyboard for `janela`, a window of ours over `tela` that the desktop would not
    // give it to: every key typed goes to it as Qt key events, whatever has the focus. None
    // when it cannot be had.
    virtual std::unique_ptr<Teclado> tomarTeclado(QWidget& janela, const QScreen& tela) = 0;
};

}  // namespace tarvelo
