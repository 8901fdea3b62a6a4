// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/icone_barra.h"

#include <QFile>
#include <QIconEngine>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

namespace tarvelo {

namespace {

// The artwork is part of the program: if it does not load, the build is broken.
const QByteArray& arte() {
    static const QByteArray dados = [] {
        QFile arquivo(QStringLiteral(":/tarvelo/barra.svg"));
        if (!arquivo.open(QIODevice::ReadOnly)) qFatal("a arte do ícone da barra não está nos recursos");
        QByteArray lido = arquivo.readAll();
        if (!QSvgRenderer(lido).isValid()) qFatal("a arte do ícone da barra não é um SVG válido");
        return lido;
    }();
    return dados;
}

// The artwork for a panel: its light parts (#ffffff) and its dark edge (#1c1c1c) swap on a
// light panel. Dimmed on an unknown or dark panel, only the light parts fade: the edge keeps
// its full strength, so a dimmed mark still reads on a light panel.
QByteArray arteNoFundo(IconeBarra::Fundo fundo, double opacidade) {
    QByteArray svg = arte();
    if (fundo == IconeBarra::Fundo::claro) {
        svg.replace("#ffffff", "#troca!");
        svg.replace("#1c1c1c", "#f2f2f2");
        svg.replace("#troca!", "#1c1c1c");
    } else if (opacidade < 1) {
        const QByteArray a = QByteArray::number(opacidade, 'f', 3);
        svg.replace("fill=\"#ffffff\"", "fill=\"#ffffff\" fill-opacity=\"" + a + "\"");
        svg.replace("stroke=\"#ffffff\"", "stroke=\"#ffffff\" stroke-opacity=\"" + a + "\"");
    }
    return svg;
}

// The mark fitted into `caixa` device pixels (keeping its proportions), dimmed as one piece
// on a light panel: dimming each shape on its own would let the overlapping ones show
// through one another. Kept per size, strength and panel: a running timer redraws the icon
// every second.
const QImage& marca(QSize caixa, double opacidade, IconeBarra::Fundo fundo) {
    static std::map<std::tuple<int, int, int, int>, QImage> feitas;
    QImage& feita = feitas[{caixa.width(), caixa.height(), qRound(opacidade * 1000), int(fundo)}];
    if (!feita.isNull()) return feita;
    QSvgRenderer renderer(arteNoFundo(fundo, opacidade));
    QSizeF tamanho = renderer.defaultSize();
    tamanho.scale(QSizeF(caixa), Qt::KeepAspectRatio);
    QImage cheia(tamanho.toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    cheia.fill(Qt::transparent);
    {
        QPainter pintor(&cheia);
        renderer.render(&pintor, QRectF(QPointF(), tamanho));
    }
    feita = QImage(cheia.size(), QImage::Format_ARGB32_Premultiplied);
    feita.fill(Qt::transparent);
    QPainter pintor(&feita);
    if (fundo == IconeBarra::Fundo::claro) pintor.setOpacity(opacidade);
    pintor.drawImage(0, 0, cheia);
    return feita;
}

// src over dst, both premultiplied, src given straight with a coverage.
QRgb sobre(QRgb destino, const QColor& cor, double cobertura) {
    const double a = cor.alphaF() * cobertura;
    if (a <= 0) return destino;
    const double resto = 1 - a;
    const auto canal = [&](double fonte, int antes) { return int(std::lround(fonte * a * 255 + antes * resto)); };
    return qRgba(canal(cor.redF(), qRed(destino)), canal(cor.greenF(), qGreen(destino)),
                 canal(cor.blueF(), qBlue(destino)), int(std::lround(a * 255 + qAlpha(destino) * resto)));
}

// The edge either side of the ring's track: opaque and dark, so that white, amber, red and
// grey all stand out from light and dark panels.
const QColor corDaBorda(28, 28, 28);
// The part of the track the ring does not fill: dim, darker than a light mark and lighter
// than a dark one.
QColor corDoSulco(IconeBarra::Fundo fundo) {
    return fundo == IconeBarra::Fundo::claro ? QColor(255, 255, 255, 150) : QColor(28, 28, 28, 150);
}

// Lays the ring over `imagem`, pixel by pixel with 4x4 samples at the edges. Drawn by hand
// because the painter splits every antialiased fill of this size across worker threads,
// which would wake them every second while a timer runs.
void pintarAnel(QImage& imagem, const IconeBarra::Anel& anel, IconeBarra::Fundo fundo, QPointF centro, double raio,
                double traco, double borda) {
    const double fracao = std::clamp(anel.fracao, 0.0, 1.0);
    const QColor cor = anel.cor.value_or(IconeBarra::corDaMarca(fundo));
    const QColor sulcoCor = corDoSulco(fundo);
    const double meioTraco = traco / 2;
    const double meioSulco = meioTraco + borda;
    // Clockwise from the top, in turns.
    const auto naVolta = [](double dx, double dy) {
        double t = std::atan2(dx, -dy) / (2 * std::numbers::pi);
        return t < 0 ? t + 1 : t;
    };
    const auto noArco = [&](double t) { return anel.restante ? t >= 1 - fracao : t <= fracao; };
    const auto cobre = [&](double dx, double dy, double meio) {
        return std::abs(std::hypot(dx, dy) - raio) <= meio;
    };
    const int de = std::max(0, int(std::floor(centro.x() - raio - meioSulco - 1)));
    const int ate = std::min(imagem.width() - 1, int(std::ceil(centro.x() + raio + meioSulco + 1)));
    const int topo = std::max(0, int(std::floor(centro.y() - raio - meioSulco - 1)));
    const int base = std::min(imagem.height() - 1, int(std::ceil(centro.y() + raio + meioSulco + 1)));
    constexpr int n = 4;
    for (int y = topo; y <= base; ++y) {
        auto* linha = reinterpret_cast<QRgb*>(imagem.scanLine(y));
        for (int x = de; x <= ate; ++x) {
            const double dx = x + 0.5 - centro.x();
            const double dy = y + 0.5 - centro.y();
            const double distancia = std::abs(std::hypot(dx, dy) - raio);
            if (distancia > meioSulco + 0.75) continue;
            // Whole pixels decide the angle at their centre unless an end of the arc passes
            // through them.
            const double t = naVolta(dx, dy);
            const double margem = 0.75 / std::max(std::hypot(dx, dy), 1.0) / (2 * std::numbers::pi);
            const bool pertoDeUmaPonta = fracao > 0 && fracao < 1 &&
                                         (std::min(t, 1 - t) < margem ||
                                          std::abs(t - (anel.restante ? 1 - fracao : fracao)) < margem);
            const bool bordaDoTraco = std::abs(distancia - meioTraco) < 0.75 || std::abs(distancia - meioSulco) < 0.75;
            // Samples within the whole band, within the track, and within the drawn arc.
            int faixa = 0;
            int trilho = 0;
            int arco = 0;
            if (!pertoDeUmaPonta && !bordaDoTraco) {
                faixa = distancia <= meioSulco ? n * n : 0;
                trilho = distancia <= meioTraco ? n * n : 0;
                arco = trilho > 0 && fracao > 0 && noArco(t) ? n * n : 0;
            } else {
                for (int j = 0; j < n; ++j) {
                    for (int i = 0; i < n; ++i) {
                        const double sx = x + (i + 0.5) / n - centro.x();
                        const double sy = y + (j + 0.5) / n - centro.y();
                        if (cobre(sx, sy, meioSulco)) ++faixa;
                        if (!cobre(sx, sy, meioTraco)) continue;
                        ++trilho;
                        if (fracao > 0 && noArco(naVolta(sx, sy))) ++arco;
                    }
                }
            }
            if (faixa == 0) continue;
            constexpr double todas = n * n;
            QRgb p = sobre(linha[x], corDaBorda, (faixa - trilho) / todas);
            p = sobre(p, sulcoCor, (trilho - arco) / todas);
            linha[x] = sobre(p, cor, arco / todas);
        }
    }
}

// The whole icon in `px` device pixels.
QImage desenhar(QSize px, double opacidade, const std::optional<IconeBarra::Anel>& anel, IconeBarra::Fundo fundo) {
    QImage imagem(px, QImage::Format_ARGB32_Premultiplied);
    imagem.fill(Qt::transparent);
    QPainter pintor(&imagem);
    const QPointF centro(px.width() / 2.0, px.height() / 2.0);
    if (!anel) {
        const QImage& m = marca(px, opacidade, fundo);
        pintor.drawImage(qRound(centro.x() - m.width() / 2.0), qRound(centro.y() - m.height() / 2.0), m);
        return imagem;
    }
    // The ring runs along the icon's rim; the mark shrinks to fit inside it.
    const double lado = std::min(px.width(), px.height());
    const double traco = std::max(2.0, lado * 0.13);
    const double borda = std::max(1.0, lado * 0.045);
    const double raio = lado / 2 - traco / 2 - borda;
    const int livre = int(std::floor(2 * (raio - traco / 2 - borda)));
    const QImage& m = marca(QSize(livre, livre), opacidade, fundo);
    pintor.drawImage(qRound(centro.x() - m.width() / 2.0), qRound(centro.y() - m.height() / 2.0), m);
    pintor.end();
    pintarAnel(imagem, *anel, fundo, centro, raio, traco, borda);
    return imagem;
}

// Draws on demand, so the mark is sharp at every size and scale the tray uses, and keeps
// what it drew for the next repaint of the same icon.
class MotorDaMarca final : public QIconEngine {
public:
    MotorDaMarca(double opacidade, std::optional<IconeBarra::Anel> anel, IconeBarra::Fundo fundo)
        : opacidade_(opacidade), anel_(anel), fundo_(fundo) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        const qreal escala = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
        const QSize px = (QSizeF(rect.size()) * escala).toSize();
        if (px.isEmpty()) return;
        if (feita_.size() != px) {
            feita_ = desenhar(px, opacidade_, anel_, fundo_);
            feita_.setDevicePixelRatio(escala);
        }
        painter->drawImage(rect.topLeft(), feita_);
    }

    QPixmap pixmap(const QSize& tamanho, QIcon::Mode modo, QIcon::State estado) override {
        QPixmap imagem(tamanho);
        imagem.fill(Qt::transparent);
        QPainter painter(&imagem);
        paint(&painter, QRect(QPoint(), tamanho), modo, estado);
        return imagem;
    }

    QIconEngine* clone() const override { return new MotorDaMarca(opacidade_, anel_, fundo_); }
    QString key() const override { return QStringLiteral("tarvelo.marca"); }

private:
    double opacidade_;
    std::optional<IconeBarra::Anel> anel_;
    IconeBarra::Fundo fundo_;
    QImage feita_;
};

}  // namespace

namespace IconeBarra {

QString nome(Fundo fundo) {
    switch (fundo) {
    case Fundo::desconhecido: return QStringLiteral("desconhecido");
    case Fundo::escuro: return QStringLiteral("escuro");
    case Fundo::claro: return QStringLiteral("claro");
    }
    return {};
}

Fundo pelaCorDosIcones(const QColor& cor) { return cor.lightnessF() < 0.5 ? Fundo::claro : Fundo::escuro; }

std::optional<Fundo> pelaImagem(const QImage& emVolta) {
    if (emVolta.isNull()) return std::nullopt;
    const QImage rgb = emVolta.convertToFormat(QImage::Format_RGB32);
    const int w = rgb.width();
    const int h = rgb.height();
    const int lado = std::max(1, std::min({2, w / 2, h / 2}));
    double soma = 0;
    int n = 0;
    for (const QPoint canto : {QPoint(0, 0), QPoint(w - lado, 0), QPoint(0, h - lado), QPoint(w - lado, h - lado)}) {
        for (int y = canto.y(); y < canto.y() + lado; ++y) {
            for (int x = canto.x(); x < canto.x() + lado; ++x) {
                soma += QColor(rgb.pixel(x, y)).lightnessF();
                ++n;
            }
        }
    }
    return soma / n < 0.5 ? Fundo::escuro : Fundo::claro;
}

QColor corDaMarca(Fundo fundo) { return fundo == Fundo::claro ? QColor(28, 28, 28) : QColor(Qt::white); }

QString descricao(bool ligado, const Pacote& pacote) {
    return QString::fromStdString(pacote.traduzir(ligado ? "Tarvelo: ligado" : "Tarvelo: desligado"));
}

Imagem imagem(bool ligado, const Pacote& pacote, const std::optional<Anel>& anel, Fundo fundo) {
    const double opacidade = ligado ? 1.0 : 0.35;
    arte();
    return {QIcon(new MotorDaMarca(opacidade, anel, fundo)), opacidade, descricao(ligado, pacote)};
}

}  // namespace IconeBarra

}  // namespace tarvelo
