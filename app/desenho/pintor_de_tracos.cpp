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
#include <QPen>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

namespace tarvelo {

namespace {

// Room around a shape's exact box for the antialiased edge.
constexpr double folga = 2;
// Room around a text's box for its blurred, offset shadow.
constexpr double margemDaSombra = 5;

// Canvas points are y-up; the painter's rectangle wants its top-left corner.
QRectF paraWidget(const Retangulo& r, double altura) {
    return {coordenadas::localParaWidget({r.minX(), r.maxY()}, altura), QSizeF(r.largura, r.altura)};
}

// The fraction of a pixel covered by a shape whose edge runs straight across it, the
// pixel's centre `d` inside it (negative: outside) and (nx, ny) the edge's unit normal: the
// exact area of the unit square on the inner side of that line.
double cobertura(double d, double nx, double ny) {
    const double m = std::min(std::abs(nx), std::abs(ny));
    const double maior = std::max(std::abs(nx), std::abs(ny));
    const double largura = m + maior;
    const double t = d + largura / 2;
    if (t <= 0) return 0;
    if (t >= largura) return 1;
    if (t < m) return t * t / (2 * m * maior);
    if (t <= maior) return (t - m / 2) / maior;
    const double resto = largura - t;
    return 1 - resto * resto / (2 * m * maior);
}

// Past this distance from a shape's edge a pixel is wholly in or out, whatever the edge's slope.
constexpr double meiaDiagonal = 0.7072;

// How much of the pixel whose centre lies at (px, py) from a disc's centre the disc covers.
double coberturaDoDisco(double px, double py, double raio) {
    const double r = std::sqrt(px * px + py * py);
    const double dentro = raio - r;
    if (dentro >= meiaDiagonal) return 1;
    if (dentro <= -meiaDiagonal) return 0;
    return cobertura(dentro, px / r, py / r);
}

// One segment of a freehand stroke as painted, from the segment's start, along (ux, uy)
// over `comprimento` pixels, `meia` pixels to each side.
struct Segmento {
    double ux;
    double uy;
    double comprimento;
    double meia;

    // The pen's: round ends.
    double coberturaRedonda(double px, double py) const {
        const double t = std::clamp(px * ux + py * uy, 0.0, comprimento);
        return coberturaDoDisco(px - t * ux, py - t * uy, meia);
    }

    // The highlighter's: flat ends.
    double coberturaChata(double px, double py) const {
        const double ao = px * ux + py * uy - comprimento / 2;
        const double atraves = px * -uy + py * ux;
        const double qx = std::abs(ao) - comprimento / 2;
        const double qy = std::abs(atraves) - meia;
        if (qx <= -meiaDiagonal && qy <= -meiaDiagonal) return 1;
        if (qx <= 0 && qy <= 0) {
            // Inside: the nearer edge is a side or an end.
            return qy > qx ? cobertura(-qy, -uy, ux) : cobertura(-qx, ux, uy);
        }
        const double fx = std::max(qx, 0.0);
        const double fy = std::max(qy, 0.0);
        const double fora = std::sqrt(fx * fx + fy * fy);
        if (fora >= meiaDiagonal) return 0;
        // Towards the nearest point of the rectangle, in the pixel's axes.
        const double ax = ao < 0 ? -fx : fx;
        const double ay = atraves < 0 ? -fy : fy;
        return cobertura(-fora, (ax * ux - ay * uy) / fora, (ax * uy + ay * ux) / fora);
    }
};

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
    if (livre(traco) && traco.pontos.size() >= 2) {
        // Square by square through a tile, blended as the canvas blends the stroke being
        // drawn when it is finished: the same pixels either way.
        const double escala = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
        const int lado = int(std::ceil(GradeDeSegmentos::lado * escala));
        if (ladrilho_.width() != lado || ladrilho_.devicePixelRatio() != escala) {
            ladrilho_ = QImage(lado, lado, QImage::Format_ARGB32_Premultiplied);
            ladrilho_.setDevicePixelRatio(escala);
        }
        grade_.preparar(limites(traco, altura) & area);
        for (std::size_t i = 1; i < traco.pontos.size(); ++i) {
            grade_.adicionar(std::uint32_t(i), limitesDoSegmento(traco.pontos[i - 1], traco.pontos[i],
                                                                  traco.ferramenta, altura));
        }
        grade_.paraCadaOcupado([&](const QRect& quadrado, const std::vector<std::uint32_t>& segmentos) {
            pintarLivreEm(ladrilho_, quadrado.topLeft(), traco, altura, quadrado, segmentos);
            painter.drawImage(QRectF(quadrado), ladrilho_,
                              QRectF(0, 0, quadrado.width() * escala, quadrado.height() * escala));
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

void PintorDeTracos::pintarLivreEm(QImage& imagem, QPoint origem, const Traco& traco, double altura,
                                   const QRect& area, std::span<const std::uint32_t> segmentos) {
    const double escala = imagem.devicePixelRatio();
    const QRect pixels = QRectF((area.x() - origem.x()) * escala, (area.y() - origem.y()) * escala,
                                area.width() * escala, area.height() * escala)
                             .toAlignedRect() &
                         imagem.rect();
    if (pixels.isEmpty()) return;
    const int w = pixels.width();
    const int h = pixels.height();
    coberturas_.assign(std::size_t(w) * std::size_t(h), 0.0F);

    // Every pixel takes the largest coverage any piece of the stroke gives it: the stroke is
    // one shape however often it crosses itself, and a pixel depends only on the segments
    // within reach, so any part of it is painted exactly as the whole would be.
    const double meia = largura(traco.ferramenta) / 2 * escala;
    const double alcance = meia + 1;
    const bool chata = traco.ferramenta == Ferramenta::marcaTexto;
    const QPointF deslocamento(origem.x() * escala, origem.y() * escala);
    const auto emPixels = [&](Ponto p) { return coordenadas::localParaWidget(p, altura) * escala - deslocamento; };
    for (const std::uint32_t i : segmentos) {
        if (i == 0 || i >= traco.pontos.size()) continue;
        const QPointF a = emPixels(traco.pontos[i - 1]);
        const QPointF b = emPixels(traco.pontos[i]);
        const int x0 = std::max(pixels.left(), int(std::floor(std::min(a.x(), b.x()) - alcance)));
        const int x1 = std::min(pixels.right(), int(std::ceil(std::max(a.x(), b.x()) + alcance)));
        const int y0 = std::max(pixels.top(), int(std::floor(std::min(a.y(), b.y()) - alcance)));
        const int y1 = std::min(pixels.bottom(), int(std::ceil(std::max(a.y(), b.y()) + alcance)));
        const double dx = b.x() - a.x();
        const double dy = b.y() - a.y();
        const double comprimento = std::sqrt(dx * dx + dy * dy);
        if (comprimento == 0) continue;
        const Segmento segmento{dx / comprimento, dy / comprimento, comprimento, meia};
        // The highlighter's round join with the segment before; its two ends stay flat.
        const bool junta = chata && i >= 2;
        for (int y = y0; y <= y1; ++y) {
            float* linha = coberturas_.data() + std::size_t(y - pixels.top()) * std::size_t(w) - pixels.left();
            const double py = y + 0.5 - a.y();
            for (int x = x0; x <= x1; ++x) {
                if (linha[x] >= 1) continue;
                const double px = x + 0.5 - a.x();
                double c = chata ? segmento.coberturaChata(px, py) : segmento.coberturaRedonda(px, py);
                if (junta && c < 1) c = std::max(c, coberturaDoDisco(px, py, meia));
                linha[x] = std::max(linha[x], float(c));
            }
        }
    }

    const Rgb cor = rgb(traco.cor);
    const double alfa = opacidade(traco.ferramenta);
    for (int y = 0; y < h; ++y) {
        const float* linha = coberturas_.data() + std::size_t(y) * std::size_t(w);
        auto* destino = reinterpret_cast<QRgb*>(imagem.scanLine(pixels.top() + y)) + pixels.left();
        for (int x = 0; x < w; ++x) {
            const double a = double(linha[x]) * alfa;
            destino[x] = a <= 0 ? 0
                                : qRgba(int(cor.r * 255 * a + 0.5), int(cor.g * 255 * a + 0.5),
                                        int(cor.b * 255 * a + 0.5), int(255 * a + 0.5));
        }
    }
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
