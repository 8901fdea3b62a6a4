// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/desenho/pintor_de_tracos.h"

#include "app/desenho/caminho_qt.h"
#include "core/ferramenta.h"
#include "plataforma/coordenadas.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_set>
#include <utility>

namespace tarvelo {

namespace {

// Room around a shape's exact box for the antialiased edge.
constexpr double folga = 2;
// Room around a text's box for its blurred, offset shadow.
constexpr double margemDaSombra = 5;
// A freehand stroke with more points is painted square by square.
constexpr std::size_t pontosParaQuadrados = 64;

// Canvas points are y-up; the painter's rectangle wants its top-left corner.
QRectF paraWidget(const Retangulo& r, double altura) {
    return {coordenadas::localParaWidget({r.minX(), r.maxY()}, altura), QSizeF(r.largura, r.altura)};
}

// The part of the segment from a to b inside r, as fractions t0 ≤ t1 of the way from a
// (Liang–Barsky); none when the segment misses r.
std::optional<std::pair<double, double>> recortar(QPointF a, QPointF b, const QRectF& r) {
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    double t0 = 0;
    double t1 = 1;
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0) return std::nullopt;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        if (t0 > t1) return std::nullopt;
    }
    return std::pair{t0, t1};
}

QPen caneta(const Traco& traco) {
    const Ferramenta f = traco.ferramenta;
    // Butt caps keep overlapping highlighter strokes from piling up round blobs at their ends.
    return QPen(corQt(traco.cor, opacidade(f)), largura(f), Qt::SolidLine,
                f == Ferramenta::marcaTexto ? Qt::FlatCap : Qt::RoundCap, Qt::RoundJoin);
}

// Three box passes approximate a Gaussian of deviation `desvio` pixels.
int raioDaCaixa(double desvio) {
    return std::max(1, int(std::lround((-1 + std::sqrt(1 + 4 * desvio * desvio)) / 2)));
}

void borrarLinha(uchar* alfa, int n, std::ptrdiff_t passo, int raio, std::vector<int>& copia) {
    copia.resize(std::size_t(n));
    for (int i = 0; i < n; ++i) copia[std::size_t(i)] = alfa[i * passo];
    const int largura = 2 * raio + 1;
    int soma = 0;
    for (int i = 0; i <= raio && i < n; ++i) soma += copia[std::size_t(i)];
    for (int i = 0; i < n; ++i) {
        alfa[i * passo] = uchar(soma / largura);
        const int entra = i + raio + 1;
        const int sai = i - raio;
        if (entra < n) soma += copia[std::size_t(entra)];
        if (sai >= 0) soma -= copia[std::size_t(sai)];
    }
}

// The shadow is black, so its premultiplied pixels are all alpha: blurring that one
// channel is the whole blur.
void borrar(QImage& imagem, int raio) {
    const int w = imagem.width();
    const int h = imagem.height();
    QImage alfa = imagem.convertToFormat(QImage::Format_Alpha8);
    std::vector<int> copia;
    for (int passe = 0; passe < 3; ++passe) {
        for (int y = 0; y < h; ++y) borrarLinha(alfa.scanLine(y), w, 1, raio, copia);
        for (int x = 0; x < w; ++x) borrarLinha(alfa.bits() + x, h, alfa.bytesPerLine(), raio, copia);
    }
    for (int y = 0; y < h; ++y) {
        const uchar* origem = alfa.constScanLine(y);
        auto* destino = reinterpret_cast<QRgb*>(imagem.scanLine(y));
        for (int x = 0; x < w; ++x) destino[x] = qRgba(0, 0, 0, origem[x]);
    }
}

}  // namespace

AtributosDeTexto atributosDeTexto(CorClaranto cor) {
    QFont fonte = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // Canvas points are pixels at scale 1, so the size is in pixels, not typographic points.
    fonte.setPixelSize(28);
    fonte.setWeight(QFont::Bold);
    return {fonte, corQt(cor), QColor::fromRgbF(0, 0, 0, 0.55f), 3, QPointF(0, 1)};
}

QColor corQt(CorClaranto cor, double alfa) {
    const Rgb c = rgb(cor);
    return QColor::fromRgbF(float(c.r), float(c.g), float(c.b), float(alfa));
}

bool PintorDeTracos::livre(const Traco& traco) {
    return (traco.ferramenta == Ferramenta::caneta || traco.ferramenta == Ferramenta::marcaTexto) && !traco.reto;
}

void PintorDeTracos::pintar(QPainter& painter, const Traco& traco, double altura, const QRect& area) {
    if (traco.ferramenta == Ferramenta::texto) {
        if (traco.texto) pintarTexto(painter, traco, altura);
        return;
    }
    if (traco.ferramenta == Ferramenta::borracha) return;
    if (livre(traco) && traco.pontos.size() > pontosParaQuadrados) {
        grade_.preparar(limites(traco, altura) & area);
        for (std::size_t i = 1; i < traco.pontos.size(); ++i) {
            grade_.adicionar(std::uint32_t(i), limitesDoSegmento(traco.pontos[i - 1], traco.pontos[i],
                                                                  traco.ferramenta, altura));
        }
        grade_.paraCadaOcupado([&](const QRect& quadrado, const std::vector<std::uint32_t>& segmentos) {
            pintarLivreEm(painter, traco, altura, quadrado, segmentos);
        });
        grade_.limpar();
        return;
    }
    const QPainterPath caminho = paraQPainterPath(traco.caminho(), altura);
    const QPen pena = caneta(traco);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pena);
    painter.setBrush(Qt::NoBrush);
    const QRectF caixa = caminho.boundingRect();
    if (caixa.width() == 0 && caixa.height() == 0) {
        // Qt strokes a zero-length segment as nothing; a round cap makes it a dot, as a
        // click with the pen should. A butt cap has nothing to show.
        if (pena.capStyle() == Qt::RoundCap && caminho.elementCount() > 0) painter.drawPoint(caixa.topLeft());
    } else {
        painter.drawPath(caminho);
    }
    painter.restore();
}

void PintorDeTracos::pintarLivreEm(QPainter& painter, const Traco& traco, double altura, const QRect& area,
                                   std::span<const std::uint32_t> segmentos) {
    if (area.isEmpty() || segmentos.empty()) return;
    // Only pixels in the area count, and each depends only on the segments that reach it.
    // The others are left out, and a long one is cut short: where a cut or a missing
    // neighbour leaves an end, its cap or join lies beyond the area. The rasterizer then
    // works on a handful of short lines, whatever the length of the stroke. Half the width
    // would do for round ends, but Qt's outline of a flat-capped stroke turning sharply
    // reaches further; a whole width of room keeps every such end out.
    const double m = largura(traco.ferramenta) + folga;
    const QRectF alcance = QRectF(area).adjusted(-m, -m, m, m);
    caminho_.clear();
    // The last segment added, whole to its end, that the next can join; 0 when none.
    std::uint32_t aberto = 0;
    for (const std::uint32_t i : segmentos) {
        if (i == 0 || i >= traco.pontos.size()) continue;
        const QPointF a = coordenadas::localParaWidget(traco.pontos[i - 1], altura);
        const QPointF b = coordenadas::localParaWidget(traco.pontos[i], altura);
        const std::optional<std::pair<double, double>> dentro = recortar(a, b, alcance);
        if (!dentro) {
            aberto = 0;
            continue;
        }
        const auto [t0, t1] = *dentro;
        if (aberto == 0 || aberto + 1 != i || t0 > 0) caminho_.moveTo(t0 > 0 ? a + (b - a) * t0 : a);
        caminho_.lineTo(t1 < 1 ? a + (b - a) * t1 : b);
        aberto = t1 < 1 ? 0 : i;
    }
    if (caminho_.isEmpty()) return;
    // Stroked here rather than by drawPath, which blends each piece of a path on its own:
    // where two pieces cross, a translucent stroke would show darker than in the whole.
    // Filled together, the outlines of all pieces are one shape, as the whole stroke is.
    const QPen pena = caneta(traco);
    QPainterPath contorno = QPainterPathStroker(pena).createStroke(caminho_);
    contorno.setFillRule(Qt::WindingFill);
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(contorno, pena.brush());
    painter.restore();
}

void PintorDeTracos::pintarTexto(QPainter& painter, const Traco& traco, double altura) {
    const AtributosDeTexto atributos = atributosDeTexto(traco.cor);
    const QFontMetricsF medidas(atributos.fonte);
    const QString texto = QString::fromStdString(*traco.texto);
    // The box's origin is the bottom-left of the text line, descent included.
    const QPointF base =
        coordenadas::localParaWidget(traco.caixaTexto.origem(), altura) - QPointF(0, medidas.descent());

    const double escala = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    const QImage& imagem = sombra(texto, escala);
    painter.drawImage(base + atributos.deslocamentoDaSombra -
                          QPointF(margemDaSombra, margemDaSombra + medidas.ascent()),
                      imagem);

    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(atributos.fonte);
    painter.setPen(atributos.cor);
    painter.drawText(base, texto);
    painter.restore();
}

const QImage& PintorDeTracos::sombra(const QString& texto, double escala) {
    if (escala != escalaDasSombras_) {
        sombras_.clear();
        escalaDasSombras_ = escala;
    }
    const auto achada = sombras_.constFind(texto);
    if (achada != sombras_.constEnd()) return *achada;

    const AtributosDeTexto atributos = atributosDeTexto(CorClaranto::vermelho);
    const QFontMetricsF medidas(atributos.fonte);
    const QSizeF tamanho(medidas.horizontalAdvance(texto) + 2 * margemDaSombra,
                         medidas.height() + 2 * margemDaSombra);
    QImage imagem(QSize(int(std::ceil(tamanho.width() * escala)), int(std::ceil(tamanho.height() * escala))),
                  QImage::Format_ARGB32_Premultiplied);
    imagem.setDevicePixelRatio(escala);
    imagem.fill(Qt::transparent);
    {
        QPainter painter(&imagem);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(atributos.fonte);
        painter.setPen(atributos.corDaSombra);
        painter.drawText(QPointF(margemDaSombra, margemDaSombra + medidas.ascent()), texto);
    }
    // The blur radius is a deviation of twice its size.
    borrar(imagem, raioDaCaixa(atributos.desfoqueDaSombra / 2 * escala));
    return *sombras_.insert(texto, imagem);
}

void PintorDeTracos::manterSombras(const std::vector<Traco>& tracos) {
    std::unordered_set<std::string> vivos;
    for (const Traco& t : tracos) {
        if (t.texto) vivos.insert(*t.texto);
    }
    for (auto it = sombras_.begin(); it != sombras_.end();) {
        if (vivos.contains(it.key().toStdString())) {
            ++it;
        } else {
            it = sombras_.erase(it);
        }
    }
}

QRect PintorDeTracos::limites(const Traco& traco, double altura) {
    if (traco.ferramenta == Ferramenta::borracha) return {};
    if (traco.ferramenta == Ferramenta::texto) {
        if (!traco.texto) return {};
        const double m = margemDaSombra + 2;
        return paraWidget(traco.caixaTexto, altura).adjusted(-m, -m, m, m).toAlignedRect();
    }
    const auto caixa = traco.limites();
    if (!caixa) return {};
    const double w = largura(traco.ferramenta) / 2 + folga;
    return paraWidget(*caixa, altura).adjusted(-w, -w, w, w).toAlignedRect();
}

QRect PintorDeTracos::limitesDoSegmento(Ponto a, Ponto b, Ferramenta ferramenta, double altura) {
    const double w = largura(ferramenta) / 2 + folga;
    return QRectF(coordenadas::localParaWidget(a, altura), coordenadas::localParaWidget(b, altura))
        .normalized()
        .adjusted(-w, -w, w, w)
        .toAlignedRect();
}

}  // namespace tarvelo
