// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "traco.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace tarvelo {

namespace {

// Works out the geometry of one drawn stroke: the path to paint, its bounding box, and whether a
// point touches it. The three methods for these branch on the tool and share the arrowhead and box
// helpers, so a change to a tool's shape must reach all three. The hit test first rejects points
// outside the grown bounding box, then measures the distance to the outline. Freehand strokes
// cache their box and extend it as points are appended; the const methods update that cache.
constexpr double meioAnguloDaPonta = 0.4886921905584123;  // 28 degrees
constexpr double pontaMaxima = 18;

double quadrado(double v) { return v * v; }

double distancia2(Ponto a, Ponto b) { return quadrado(a.x - b.x) + quadrado(a.y - b.y); }

// Squared distance from p to the segment ab; a zero-length segment is its point.
double distancia2AoSegmento(Ponto p, Ponto a, Ponto b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double comprimento2 = dx * dx + dy * dy;
    if (comprimento2 == 0) return distancia2(p, a);
    // t is how far along ab the projection of p falls; clamping makes points beyond an end measure
    // to that end. For a = (0, 0), b = (10, 0), p = (13, 4), t = 1.3 becomes 1 and the result is 9
    // + 16 = 25.
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / comprimento2, 0.0, 1.0);
    return distancia2(p, {a.x + t * dx, a.y + t * dy});
}

// Parameter s of the nearest point of the ellipse with semi-axes e0 >= e1 > 0 to the point
// (z0 * e0, z1 * e1) in the open first quadrant, found by bisection on a monotone function
// so that it holds for points inside, outside and near the centre alike.
double raizDaElipse(double r0, double z0, double z1, double g) {
    const double n0 = r0 * z0;
    // At this lower bound the second ratio is exactly 1, so the function is positive; at the upper
    // bound it is zero or negative. The root therefore lies between them.
    double s0 = z1 - 1;
    double s1 = g < 0 ? 0 : std::hypot(n0, z1) - 1;
    double s = 0;
    for (int i = 0; i < 1100; ++i) {
        s = 0.5 * (s0 + s1);
        // No double is left between the bounds once the midpoint equals one of them; the loop
        // count is only a cap.
        if (s == s0 || s == s1) break;
        const double razao0 = n0 / (s + r0);
        const double razao1 = z1 / (s + 1);
        const double gs = quadrado(razao0) + quadrado(razao1) - 1;
        // The function falls as s grows, so a positive value means the root lies further up.
        if (gs > 0) {
            s0 = s;
        } else if (gs < 0) {
            s1 = s;
        } else {
            break;
        }
    }
    return s;
}

// Distance from (y0, y1), both >= 0, to the ellipse with semi-axes e0 >= e1 > 0.
double distanciaAElipseNoQuadrante(double e0, double e1, double y0, double y1) {
    if (y1 > 0) {
        if (y0 > 0) {
            const double z0 = y0 / e0;
            const double z1 = y1 / e1;
            const double g = quadrado(z0) + quadrado(z1) - 1;
            if (g == 0) return 0;
            const double r0 = quadrado(e0 / e1);
            const double s = raizDaElipse(r0, z0, z1, g);
            const double x0 = r0 * y0 / (s + r0);
            const double x1 = y1 / (s + 1);
            return std::hypot(x0 - y0, x1 - y1);
        }
        // On the minor axis the nearest point is that axis's end, because e1 is the shorter
        // semi-axis.
        return std::abs(y1 - e1);
    }
    const double numerador = e0 * y0;
    const double denominador = e0 * e0 - e1 * e1;
    // On the major axis, points near the centre are closer to the flank than to the tip. With e0 =
    // 5 and e1 = 3 the flank wins below y0 = 16 / 5 = 3.2, and the centre gives 3. A circle has
    // denominator 0 and skips this branch, so nothing is divided by zero.
    if (numerador < denominador) {
        const double xde0 = numerador / denominador;
        const double x0 = e0 * xde0;
        const double x1 = e1 * std::sqrt(std::max(0.0, 1 - xde0 * xde0));
        return std::hypot(x0 - y0, x1);
    }
    return std::abs(y0 - e0);
}

// Distance from p to the outline of the ellipse inscribed in the box.
double distanciaAElipse(Ponto p, Retangulo caixa) {
    const double a = caixa.largura / 2;
    const double b = caixa.altura / 2;
    // A flat ellipse is stroked as the segment it collapses to.
    if (a <= 0 || b <= 0) {
        return std::sqrt(distancia2AoSegmento(p, caixa.origem(), {caixa.maxX(), caixa.maxY()}));
    }
    // Symmetry lets absolute offsets fold p into the first quadrant. The call below swaps axes and
    // offsets together when the box is taller than wide, since the helper needs the longer
    // semi-axis first.
    const double dx = std::abs(p.x - caixa.midX());
    const double dy = std::abs(p.y - caixa.midY());
    return a >= b ? distanciaAElipseNoQuadrante(a, b, dx, dy) : distanciaAElipseNoQuadrante(b, a, dy, dx);
}

// Needs at least two points to find anything; toca handles a single point itself.
bool pertoDosSegmentos(Ponto p, const std::vector<Ponto>& pontos, double h) {
    const double h2 = h * h;
    for (std::size_t i = 1; i < pontos.size(); ++i) {
        const Ponto a = pontos[i - 1];
        const Ponto b = pontos[i];
        // Most segments of a long stroke are plainly out of reach; skip them before dividing.
        if (p.x < std::min(a.x, b.x) - h || p.x > std::max(a.x, b.x) + h || p.y < std::min(a.y, b.y) - h ||
            p.y > std::max(a.y, b.y) + h) {
            continue;
        }
        if (distancia2AoSegmento(p, a, b) <= h2) return true;
    }
    return false;
}

// Only the four edges count, so a point well inside the rectangle does not touch it.
bool pertoDoRetangulo(Ponto p, Retangulo r, double h2) {
    const Ponto a{r.minX(), r.minY()};
    const Ponto b{r.maxX(), r.minY()};
    const Ponto c{r.maxX(), r.maxY()};
    const Ponto d{r.minX(), r.maxY()};
    return distancia2AoSegmento(p, a, b) <= h2 || distancia2AoSegmento(p, b, c) <= h2 ||
           distancia2AoSegmento(p, c, d) <= h2 || distancia2AoSegmento(p, d, a) <= h2;
}

// Needs at least one point, since an empty list would leave the infinities in the result.
Retangulo envolver(std::initializer_list<Ponto> pontos) {
    double minX = std::numeric_limits<double>::infinity();
    double minY = minX;
    double maxX = -minX;
    double maxY = -minX;
    for (const Ponto p : pontos) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace

Traco::Traco(Ferramenta ferramenta, CorClaranto cor, std::vector<Ponto> pontos, bool reto)
    : ferramenta(ferramenta), cor(cor), pontos(std::move(pontos)), reto(reto) {}

// The caller supplies the box, which alone decides the limits and the hit test; the single point
// only marks its lower-left corner.
Traco Traco::escrito(std::string texto, CorClaranto cor, Retangulo caixa) {
    Traco traco(Ferramenta::texto, cor, {caixa.origem()});
    traco.texto = std::move(texto);
    traco.caixaTexto = caixa;
    return traco;
}

Caminho Traco::caminho() const {
    Caminho caminho;
    if (pontos.empty()) return caminho;
    const Ponto a = pontos.front();
    const Ponto b = pontos.back();
    switch (ferramenta) {
    case Ferramenta::caneta:
    case Ferramenta::marcaTexto:
        // One point gives a zero-length segment, which a round cap paints as a dot.
        if (pontos.size() == 1 || reto) {
            // A straight stroke ignores its intermediate points and joins the first to the last.
            caminho.moverPara(a);
            caminho.linhaPara(b);
        } else {
            caminho.moverPara(a);
            for (std::size_t i = 1; i < pontos.size(); ++i) caminho.linhaPara(pontos[i]);
        }
        break;
    case Ferramenta::seta:
        caminho.moverPara(a);
        caminho.linhaPara(b);
        if (const auto cabeca = ponta(a, b)) {
            // One run through the tip, side to tip to side, so the two sides meet in a join.
            caminho.moverPara(cabeca->first);
            caminho.linhaPara(b);
            caminho.linhaPara(cabeca->second);
        }
        break;
    case Ferramenta::retangulo: caminho.retangulo(caixa(a, b, reto)); break;
    case Ferramenta::elipse: caminho.elipse(caixa(a, b, reto)); break;
    case Ferramenta::texto:
    case Ferramenta::borracha: break;
    }
    return caminho;
}

std::optional<std::pair<Ponto, Ponto>> Traco::ponta(Ponto de, Ponto ate) {
    const double d = std::hypot(ate.x - de.x, ate.y - de.y);
    // A shaft shorter than 2 gets no head, and callers must handle the empty result.
    if (d < 2) return std::nullopt;
    // The sides take 60% of the shaft up to the maximum: a shaft of 20 gives 12, and from 30 on
    // they stay at 18.
    const double l = std::min(0.6 * d, pontaMaxima);
    const double theta = std::atan2(ate.y - de.y, ate.x - de.x);
    // Both ends lie back from the tip, turned by the half angle to either side. A shaft from (0,
    // 0) to (30, 0) gives about (14.1, -8.5) and (14.1, 8.5).
    const Ponto p1{ate.x - l * std::cos(theta + meioAnguloDaPonta), ate.y - l * std::sin(theta + meioAnguloDaPonta)};
    const Ponto p2{ate.x - l * std::cos(theta - meioAnguloDaPonta), ate.y - l * std::sin(theta - meioAnguloDaPonta)};
    return std::pair{p1, p2};
}

Retangulo Traco::caixa(Ponto a, Ponto b, bool quadrada) {
    double dx = b.x - a.x;
    double dy = b.y - a.y;
    if (quadrada) {
        // The longer side wins, a stays a corner and the signs keep the drag's direction. From a =
        // (10, 10) to b = (4, 13) the offsets -6 and 3 become -6 and 6, giving a 6 by 6 box at (4,
        // 10).
        const double m = std::max(std::abs(dx), std::abs(dy));
        dx = dx < 0 ? -m : m;
        dy = dy < 0 ? -m : m;
    }
    return {std::min(a.x + dx, a.x), std::min(a.y + dy, a.y), std::abs(dx), std::abs(dy)};
}

// The box encloses the bare path without its line width; toca adds that. No value means there is
// nothing to enclose.
std::optional<Retangulo> Traco::limites() const {
    if (ferramenta == Ferramenta::texto) return caixaTexto;
    if (pontos.empty() || ferramenta == Ferramenta::borracha) return std::nullopt;
    const Ponto a = pontos.front();
    const Ponto b = pontos.back();
    switch (ferramenta) {
    case Ferramenta::caneta:
    case Ferramenta::marcaTexto:
        if (pontos.size() == 1 || reto) return envolver({a, b});
        return envolverPontos();
    case Ferramenta::seta:
        if (const auto cabeca = ponta(a, b)) return envolver({a, b, cabeca->first, cabeca->second});
        return envolver({a, b});
    case Ferramenta::retangulo:
    case Ferramenta::elipse: return caixa(a, b, reto);
    case Ferramenta::texto:
    case Ferramenta::borracha: break;
    }
    return std::nullopt;
}

Retangulo Traco::envolverPontos() const {
    CaixaDosPontos& guardada = caixaDosPontos;
    const std::size_t n = pontos.size();
    // The cached box is reused when the first point and the last counted one are unchanged. Points
    // between them are not compared, so they must not be edited in place.
    const bool continua = guardada.contados > 0 && guardada.contados <= n && pontos.front() == guardada.primeiro &&
                          pontos[guardada.contados - 1] == guardada.ultimo;
    if (continua && guardada.contados == n) return guardada.caixa;

    std::size_t i = 0;
    double minX = std::numeric_limits<double>::infinity();
    double minY = minX;
    double maxX = -minX;
    double maxY = -minX;
    if (continua) {
        // Resumes at the first uncounted point, so a growing stroke does not rescan its whole
        // length.
        i = guardada.contados;
        minX = guardada.caixa.minX();
        minY = guardada.caixa.minY();
        maxX = guardada.caixa.maxX();
        maxY = guardada.caixa.maxY();
    }
    for (; i < n; ++i) {
        minX = std::min(minX, pontos[i].x);
        minY = std::min(minY, pontos[i].y);
        maxX = std::max(maxX, pontos[i].x);
        maxY = std::max(maxY, pontos[i].y);
    }
    guardada = {n, pontos.front(), pontos.back(), {minX, minY, maxX - minX, maxY - minY}};
    return guardada.caixa;
}

bool Traco::toca(Ponto ponto, double raio) const {
    // Text is hit anywhere in its box, edges included, not just on an outline.
    if (ferramenta == Ferramenta::texto) return caixaTexto.crescido(raio).contem(ponto);
    // The stroked outline is every point within h of the path: round caps and joins make it
    // the union of discs of radius h along the path.
    const double h = raio + largura(ferramenta) / 2;
    // Written as a negation so that NaN is refused too.
    if (!(h > 0)) return false;
    const auto caixaDoCaminho = limites();
    // Also stops empty strokes and the eraser, which have no limits; front() and back() below rely
    // on that.
    if (!caixaDoCaminho || !caixaDoCaminho->crescido(h).contem(ponto)) return false;

    const double h2 = h * h;
    const Ponto a = pontos.front();
    const Ponto b = pontos.back();
    switch (ferramenta) {
    case Ferramenta::caneta:
    case Ferramenta::marcaTexto:
        if (pontos.size() == 1 || reto) return distancia2AoSegmento(ponto, a, b) <= h2;
        return pertoDosSegmentos(ponto, pontos, h);
    case Ferramenta::seta:
        if (distancia2AoSegmento(ponto, a, b) <= h2) return true;
        if (const auto cabeca = ponta(a, b)) {
            return distancia2AoSegmento(ponto, cabeca->first, b) <= h2 ||
                   distancia2AoSegmento(ponto, b, cabeca->second) <= h2;
        }
        return false;
    case Ferramenta::retangulo: return pertoDoRetangulo(ponto, caixa(a, b, reto), h2);
    // Compared with h, not h2, because this helper returns a plain distance.
    case Ferramenta::elipse: return distanciaAElipse(ponto, caixa(a, b, reto)) <= h;
    case Ferramenta::texto:
    case Ferramenta::borracha: break;
    }
    return false;
}

}  // namespace tarvelo
