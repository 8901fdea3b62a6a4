// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/enums.h"
#include "core/ponto.h"
#include "core/preferencias.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QRectF>
#include <QRegion>

#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <utility>

class QPainter;
class QVariantAnimation;

namespace tarvelo {

class JanelaDoContorno;

// What a highlight paints into: a window of ours, or a surface the platform gives. Points are
// its own, y down.
class AlvoDaPintura {
public:
    virtual ~AlvoDaPintura() = default;
    virtual void atualizar(const QRegion& sujo) = 0;
    virtual void atualizarTudo() = 0;
    // Only pixels inside show (without a compositor); where that cannot happen, nothing.
    virtual void mascarar(const QRegion& regiao) = 0;
    virtual void desmascarar() = 0;
    virtual double razaoDePixels() const = 0;
    // Its top-left corner in Qt's global points.
    virtual QPoint origem() const = 0;
};

// The highlight of one overlay: which of spotlight, disc and ring shows, where, and the
// click ripples still playing. It paints into its overlay when the window asks, and on
// each change marks only the boxes that changed, so a move costs two small repaints.
// Points are local to the overlay's screen: origin at its lower-left corner, y up.
//
// Without a compositor a translucent pixel would be opaque black, so only opaque
// outlines show: the highlight's in a small window of its own that follows the pointer,
// the ripples cut out of the overlay with its mask.
class Pintura {
public:
    // `alvo` is the overlay painted into, of `tamanho` points; it must outlive the painter.
    Pintura(AlvoDaPintura& alvo, Dimensao tamanho, bool comCompositor);
    ~Pintura();
    Pintura(const Pintura&) = delete;
    Pintura& operator=(const Pintura&) = delete;

    // Shows the highlight of the current style, size and colour centred on `ponto`.
    void desenhar(Ponto ponto, const Preferencias& prefs);
    // Plays one ripple at `ponto`; without `animar` it stays at its first frame.
    void mostrarClique(Ponto ponto, CorClaranto cor, Tamanho tamanho, bool animar);
    // Hides spotlight, disc and ring at once; ripples play on.
    void esconder();
    // Hides everything, the ripples too, as a new painter would start.
    void limpar();

    void definirCompositor(bool ativo);
    bool comCompositor() const { return compositor_; }

    // Paints the part `sujo` of the overlay (the painter is clipped to what changed).
    void pintar(QPainter& painter, const QRect& sujo) const;

    // What shows, in the overlay's own (widget, y-down) coordinates.
    struct Destaque {
        Estilo estilo = Estilo::anel;
        QRectF circulo;
        QColor cor;
        // Line width of the ring, and of the outlines drawn without a compositor.
        double traco = 0;
        friend bool operator==(const Destaque&, const Destaque&) = default;
    };
    const std::optional<Destaque>& destaque() const { return destaque_; }
    bool visivel(Estilo estilo) const { return destaque_ && destaque_->estilo == estilo; }

    struct Onda {
        QPointF centro;
        double raio = 0;
        double traco = 0;
        QColor cor;
        // Eased progress, 0 at the click, 1 when grown to 1.8 times and faded out.
        double progresso = 0;
        // None for a ripple shown without animation.
        std::unique_ptr<QVariantAnimation> animacao;

        double escala() const { return 1 + 0.8 * progresso; }
        double opacidade() const { return 1 - progresso; }
    };
    const std::list<Onda>& ondas() const { return ondas_; }

    // The boxes of the two ellipses an outline is cut from.
    struct Aneis {
        QRect fora;
        QRect dentro;
        friend bool operator==(const Aneis&, const Aneis&) = default;
    };

    // The window holding the highlight's outline without a compositor, once there is one.
    const JanelaDoContorno* contorno() const { return contorno_.get(); }
    JanelaDoContorno* contorno() { return contorno_.get(); }
    // That window was just shown: it landed on top of every window and wants its level.
    std::function<void(QWidget&)> aoMostrarContorno = [](QWidget&) {};

    // Seconds a ripple plays.
    static constexpr double duracaoOnda = 0.4;

private:
    // The square around a highlight that holds every pixel it paints.
    QRectF caixa(const Destaque& d) const;
    QRect limites(const Destaque& d) const;
    // The square inside the spotlight's hole (empty for the other styles).
    QRectF miolo(const Destaque& d) const;
    QRect limites(const Onda& o) const;
    void trocar(std::optional<Destaque> novo);
    void avancar(Onda& onda, double progresso);
    void terminar(const Onda& onda);
    // Their animations no longer reach this painter.
    void pararOndas();
    void aplicarMascara();
    void mostrarContorno();
    QImage desenharModelo(const Destaque& d) const;

    AlvoDaPintura& alvo_;
    Dimensao tamanho_;
    bool compositor_;
    std::optional<Destaque> destaque_;
    // The highlight drawn once at its size and colour, copied on each move: stroking an
    // antialiased circle anew for every mouse event costs many times more.
    QImage modelo_;
    std::optional<Destaque> destaqueDoModelo_;
    std::list<Onda> ondas_;
    std::unique_ptr<JanelaDoContorno> contorno_;
    // The outline's shape in its window's coordinates, with the ellipse boxes it was made
    // from: an ellipse region of a large spotlight is costly to build at every move.
    std::optional<std::pair<Aneis, QRegion>> formaDoContorno_;
};

}  // namespace tarvelo
