// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "caminho.h"
#include "enums.h"
#include "ferramenta.h"
#include "ponto.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarvelo {

// One stroke of a drawing, in canvas coordinates (points, y grows upwards).
struct Traco {
    Ferramenta ferramenta;
    CorClaranto cor;
    // Never empty once in a document; a text stroke holds just the origin of its box.
    std::vector<Ponto> pontos;
    // Pen and highlighter: first-to-last segment only. Rectangle and ellipse: square, circle.
    bool reto = false;
    std::optional<std::string> texto;
    Retangulo caixaTexto{};

    Traco(Ferramenta ferramenta, CorClaranto cor, std::vector<Ponto> pontos, bool reto = false);

    // A text stroke; the text is kept exactly as typed.
    static Traco escrito(std::string texto, CorClaranto cor, Retangulo caixa);

    friend bool operator==(const Traco&, const Traco&) = default;

    // The outline the canvas strokes with the tool's width.
    Caminho caminho() const;

    // The two outer points of an open arrow head at `ate`; none for arrows under 2 points.
    static std::optional<std::pair<Ponto, Ponto>> ponta(Ponto de, Ponto ate);

    // The normalised rectangle spanned by a drag from `a` to `b`; a square grows from `a`
    // in the drag's direction with the larger extent as its side.
    static Retangulo caixa(Ponto a, Ponto b, bool quadrada);

    // Whether a disc of radius `raio` around `ponto` touches the stroke as painted: inside
    // the text box grown by `raio`, or within `raio` plus half the line width of the path.
    bool toca(Ponto ponto, double raio) const;

    // The box holding every point of the path (before the line width); none when the path is empty.
    std::optional<Retangulo> limites() const;

private:
    // The box around a freehand stroke's points, kept so that the eraser can pass over a
    // far stroke without walking its points. Derived data: it never takes part in equality.
    // Points are only ever appended to a stroke, so a grown list extends the box; any other
    // change to the first or last covered point recomputes it.
    struct CaixaDosPontos {
        std::size_t contados = 0;
        Ponto primeiro;
        Ponto ultimo;
        Retangulo caixa;
        friend bool operator==(const CaixaDosPontos&, const CaixaDosPontos&) { return true; }
    };
    mutable CaixaDosPontos caixaDosPontos;

    Retangulo envolverPontos() const;
};

}  // namespace tarvelo
