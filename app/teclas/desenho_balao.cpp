// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/teclas/desenho_balao.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <tuple>

namespace tarvelo::DesenhoBalao {

namespace {

QString qtexto(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

const QFontMetricsF& medidas(double pontos) {
    static std::map<double, QFontMetricsF> cache;
    auto achado = cache.find(pontos);
    if (achado == cache.end()) achado = cache.emplace(pontos, QFontMetricsF(fonte(pontos))).first;
    return achado->second;
}

double raioDe(double pontos) { return 0.45 * pontos; }

// The shadow and the capsule, as the balloon shows them on a transparent ground.
void pintarFundo(QPainter& painter, double pontos, const QRectF& em, bool comSombra) {
    const double raio = raioDe(pontos);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    if (comSombra) {
        // Black at 0.35 in all, 2 below the capsule, blurred over 8: rings that fade outwards.
        constexpr int passos = 8;
        for (int i = passos; i >= 1; --i) {
            const double d = double(i);
            painter.setBrush(QColor(0, 0, 0, int(std::lround(255 * 0.35 / passos))));
            painter.drawRoundedRect(em.translated(0, 2).adjusted(-d, -d, d, d), raio + d, raio + d);
        }
        // The capsule's own area is cleared before it is filled, so the shadow never darkens it.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.setBrush(Qt::transparent);
        painter.drawRoundedRect(em, raio, raio);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    painter.setBrush(QColor(0, 0, 0, int(std::lround(255 * 0.75))));
    painter.drawRoundedRect(em, raio, raio);
    painter.restore();
}

// Where the balloon goes on the device: the capsule and the start of each label's baseline
// on whole device pixels, so that what was painted before can be copied there as it is.
// Only when the painter just scales (the same both ways) and moves.
struct Disposicao {
    double escala = 1;
    QRect capsula;
    std::array<QPoint, 8> canetas{};
};

std::optional<Disposicao> dispor(const QPainter& painter, const std::vector<std::string>& rotulos, double pontos,
                                 const QRectF& em, const std::vector<double>& larguras) {
    const QTransform dispositivo = painter.deviceTransform();
    if (dispositivo.type() > QTransform::TxScale || rotulos.size() > Disposicao{}.canetas.size()) return std::nullopt;
    const double escala = dispositivo.m11();
    if (!(escala > 0) || escala != dispositivo.m22()) return std::nullopt;
    const QRectF d = dispositivo.mapRect(em);
    if (!(std::abs(d.left()) < 1e6 && std::abs(d.top()) < 1e6 && d.width() < 1e6 && d.height() < 1e6))
        return std::nullopt;
    Disposicao r;
    r.escala = escala;
    const int esquerda = int(std::lround(d.left()));
    const int topo = int(std::lround(d.top()));
    r.capsula = QRect(esquerda, topo, int(std::lround(d.right())) - esquerda, int(std::lround(d.bottom())) - topo);
    const QFontMetricsF& m = medidas(pontos);
    // Centred on the capsule's middle line, as the measured line box.
    const double linhaDeBase = em.center().y() - m.height() / 2 + m.ascent();
    double x = em.left() + 0.6 * pontos;
    for (std::size_t i = 0; i < rotulos.size(); ++i) {
        const QPointF p = dispositivo.map(QPointF(x, linhaDeBase));
        r.canetas[i] = QPoint(int(std::lround(p.x())), int(std::lround(p.y())));
        x += larguras[i] + 0.8 * pontos;
    }
    return r;
}

// Paints in device pixels while it lives: copies are then plain blits.
class EmPixels {
public:
    explicit EmPixels(QPainter& painter) : painter_(painter) {
        painter_.save();
        painter_.setWorldTransform(painter_.deviceTransform().inverted() * painter_.worldTransform());
    }
    ~EmPixels() { painter_.restore(); }
    EmPixels(const EmPixels&) = delete;
    EmPixels& operator=(const EmPixels&) = delete;

private:
    QPainter& painter_;
};

// The labels of the last few shows, measured once and painted once per scale: while typing,
// a key changes one label and the others are shown again as they were. A label's picture
// is white text on transparent, its pen at a whole pixel.
class Rotulos {
public:
    struct Rotulo {
        std::string texto;
        double pontos = -1;
        double largura = 0;
        QImage imagem;
        double escala = 0;
        // From the pen to the picture's top-left corner, in device pixels.
        QPoint origem;
        std::uint64_t uso = 0;
    };

    Rotulo& achar(const std::string& texto, double pontos) {
        ++relogio_;
        Rotulo* velho = &rotulos_[0];
        for (Rotulo& r : rotulos_) {
            if (r.pontos == pontos && r.texto == texto) {
                r.uso = relogio_;
                return r;
            }
            if (r.uso < velho->uso) velho = &r;
        }
        velho->texto = texto;
        velho->pontos = pontos;
        velho->largura = medidas(pontos).horizontalAdvance(qtexto(texto));
        velho->imagem = QImage();
        velho->escala = 0;
        velho->uso = relogio_;
        return *velho;
    }

    static const QImage& imagem(Rotulo& r, double escala) {
        if (r.escala == escala && !r.imagem.isNull()) return r.imagem;
        const QString t = qtexto(r.texto);
        const QFontMetricsF& m = medidas(r.pontos);
        // The ink may reach beyond the advance and the line; a pixel more for antialiasing.
        const QRectF tinta = m.boundingRect(t).united(QRectF(0, -m.ascent(), r.largura, m.height()));
        const int x0 = int(std::floor(tinta.left() * escala)) - 1;
        const int y0 = int(std::floor(tinta.top() * escala)) - 1;
        const int x1 = int(std::ceil(tinta.right() * escala)) + 1;
        const int y1 = int(std::ceil(tinta.bottom() * escala)) + 1;
        r.imagem = QImage(std::max(1, x1 - x0), std::max(1, y1 - y0), QImage::Format_ARGB32_Premultiplied);
        r.imagem.fill(Qt::transparent);
        r.origem = QPoint(x0, y0);
        r.escala = escala;
        QPainter p(&r.imagem);
        p.translate(-x0, -y0);
        p.scale(escala, escala);
        p.setFont(fonte(r.pontos));
        p.setPen(Qt::white);
        p.drawText(QPointF(0, 0), t);
        return r.imagem;
    }

private:
    // Three labels shown, three more just gone or measured for fitting, and room for a few.
    std::array<Rotulo, 12> rotulos_;
    std::uint64_t relogio_ = 0;
};

Rotulos& rotulos() {
    static Rotulos r;
    return r;
}

// The capsule and its shadow cost a dozen antialiased fills, and Qt spreads a fill of that
// many spans over its thread pool and waits for it: far dearer than the fill itself. So
// they are painted once per height, scale and font size, on a capsule at least as wide as
// any shown so far, and each show lays down its left and right ends as two plain copies.
// Between the rounded ends every column of a capsule is the same, so the two ends of a
// wide one make up a narrower one exactly.
class Fundos {
public:
    // In device pixels. False when the capsule is too narrow to be made of two ends.
    bool desenhar(QPainter& painter, double pontos, const QRect& c, double escala, bool comSombra) {
        const int ponta = int(std::ceil(raioDe(pontos) * escala)) + 2;
        if (c.height() <= 0 || c.height() > 4096 || c.width() / 2 < ponta || c.width() > 32768) return false;

        const int margem = int(std::ceil(DesenhoBalao::margem * escala));
        const QImage& imagem = fundo({pontos, escala, c.height(), comSombra}, c.width(), margem);
        const int larguraGrande = imagem.width() - 2 * margem;
        const int esquerda = c.width() / 2;
        const int direita = c.width() - esquerda;
        const int altura = c.height() + 2 * margem;
        painter.drawImage(QPointF(c.left() - margem, c.top() - margem), imagem, QRectF(0, 0, margem + esquerda, altura));
        painter.drawImage(QPointF(c.left() + esquerda, c.top() - margem), imagem,
                          QRectF(margem + larguraGrande - direita, 0, direita + margem, altura));
        return true;
    }

private:
    using Chave = std::tuple<double, double, int, bool>;

    const QImage& fundo(const Chave& chave, int largura, int margem) {
        auto achado = imagens_.find(chave);
        if (achado == imagens_.end()) {
            // One per size and scale in use; a few at most, unless screens keep changing.
            if (imagens_.size() >= 8) imagens_.clear();
            achado = imagens_.emplace(chave, QImage()).first;
        }
        QImage& imagem = achado->second;
        if (imagem.isNull() || imagem.width() - 2 * margem < largura) {
            // Room to grow, so typing does not paint it again at every key.
            const int larguraGrande = (largura + 511) / 512 * 512;
            const auto [pontos, escala, altura, comSombra] = chave;
            imagem = QImage(larguraGrande + 2 * margem, altura + 2 * margem, QImage::Format_ARGB32_Premultiplied);
            imagem.fill(Qt::transparent);
            QPainter p(&imagem);
            p.scale(escala, escala);
            pintarFundo(p, pontos, QRectF(margem / escala, margem / escala, larguraGrande / escala, altura / escala),
                        comSombra);
        }
        return imagem;
    }

    std::map<Chave, QImage> imagens_;
};

Fundos& fundos() {
    static Fundos f;
    return f;
}

std::vector<double>& larguras(const std::vector<std::string>& rotulos, double pontos) {
    static std::vector<double> l;
    l.clear();
    for (const std::string& r : rotulos) l.push_back(DesenhoBalao::rotulos().achar(r, pontos).largura);
    return l;
}

}  // namespace

const QFont& fonte(double pontos) {
    // Built once per size: a key press only measures and draws.
    static std::map<double, QFont> cache;
    auto achado = cache.find(pontos);
    if (achado == cache.end()) {
        QFont f = QGuiApplication::font();
        f.setPixelSize(std::max(1, int(std::lround(pontos))));
        f.setWeight(QFont::Medium);
        achado = cache.emplace(pontos, f).first;
    }
    return achado->second;
}

QSizeF tamanhoBalao(const std::vector<std::string>& rotulos, double pontos) {
    const QFontMetricsF& m = medidas(pontos);
    double soma = 0;
    for (const std::string& r : rotulos) soma += DesenhoBalao::rotulos().achar(r, pontos).largura;
    const double n = double(rotulos.size());
    const double largura = std::ceil(soma + std::max(n - 1, 0.0) * 0.8 * pontos + 1.2 * pontos);
    const double altura = std::ceil(std::ceil(m.height()) + 0.7 * pontos);
    return {largura, altura};
}

void desenhar(QPainter& painter, const std::vector<std::string>& rotulos, double pontos, const QRectF& em,
              bool comSombra) {
    const std::optional<Disposicao> d = dispor(painter, rotulos, pontos, em, larguras(rotulos, pontos));
    if (!d) return desenharSemGuardar(painter, rotulos, pontos, em, comSombra);
    EmPixels emPixels(painter);
    if (!fundos().desenhar(painter, pontos, d->capsula, d->escala, comSombra)) {
        painter.save();
        painter.scale(d->escala, d->escala);
        const QRectF c = QRectF(d->capsula);
        pintarFundo(painter, pontos, QRectF(c.topLeft() / d->escala, c.size() / d->escala), comSombra);
        painter.restore();
    }
    for (std::size_t i = 0; i < rotulos.size(); ++i) {
        Rotulos::Rotulo& r = DesenhoBalao::rotulos().achar(rotulos[i], pontos);
        const QImage& imagem = Rotulos::imagem(r, d->escala);
        painter.drawImage(d->canetas[i] + r.origem, imagem);
    }
}

void desenharSemGuardar(QPainter& painter, const std::vector<std::string>& rotulos, double pontos, const QRectF& em,
                        bool comSombra) {
    const QFontMetricsF& m = medidas(pontos);
    std::vector<double> l;
    for (const std::string& r : rotulos) l.push_back(m.horizontalAdvance(qtexto(r)));
    painter.save();
    painter.setFont(fonte(pontos));
    painter.setPen(Qt::white);
    if (const std::optional<Disposicao> d = dispor(painter, rotulos, pontos, em, l)) {
        const QTransform paraLogico = painter.deviceTransform().inverted();
        pintarFundo(painter, pontos, paraLogico.mapRect(QRectF(d->capsula)), comSombra);
        for (std::size_t i = 0; i < rotulos.size(); ++i)
            painter.drawText(paraLogico.map(QPointF(d->canetas[i])), qtexto(rotulos[i]));
    } else {
        pintarFundo(painter, pontos, em, comSombra);
        const double linhaDeBase = em.center().y() - m.height() / 2 + m.ascent();
        double x = em.left() + 0.6 * pontos;
        for (std::size_t i = 0; i < rotulos.size(); ++i) {
            painter.drawText(QPointF(x, linhaDeBase), qtexto(rotulos[i]));
            x += l[i] + 0.8 * pontos;
        }
    }
    painter.restore();
}

}  // namespace tarvelo::DesenhoBalao
