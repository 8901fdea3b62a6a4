// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/icone_barra.h"

#include <QFile>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QSvgRenderer>

#include <algorithm>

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

// Draws on demand, so the mark is sharp at every size and scale the tray uses.
class MotorDaMarca final : public QIconEngine {
public:
    MotorDaMarca(double opacidade, std::optional<IconeBarra::Anel> anel) : opacidade_(opacidade), anel_(anel) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        if (!anel_) {
            pintarMarca(*painter, QRectF(rect));
            return;
        }
        // The ring runs along the icon's rim with a dark edge on both sides, so it reads on
        // light and dark panels; the mark shrinks to fit inside it.
        const double lado = std::min(rect.width(), rect.height());
        const QPointF centro = QRectF(rect).center();
        const double traco = std::max(2.0, lado * 0.13);
        const double borda = std::max(1.0, lado * 0.045);
        const double raio = lado / 2 - traco / 2 - borda;
        const double livre = raio - traco / 2 - borda;
        pintarMarca(*painter, QRectF(centro.x() - livre, centro.y() - livre, 2 * livre, 2 * livre));

        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setBrush(Qt::NoBrush);
        const QRectF circulo(centro.x() - raio, centro.y() - raio, 2 * raio, 2 * raio);
        painter->setPen(QPen(corDoSulco, traco + 2 * borda, Qt::SolidLine, Qt::FlatCap));
        painter->drawEllipse(circulo);
        const double fracao = std::clamp(anel_->fracao, 0.0, 1.0);
        painter->setPen(QPen(anel_->cor, traco, Qt::SolidLine, Qt::FlatCap));
        if (fracao >= 1) {
            painter->drawEllipse(circulo);
        } else if (fracao > 0) {
            // Qt's angles start at three o'clock and grow counter-clockwise, in 1/16 degree.
            const int volta = qRound(fracao * 360 * 16);
            painter->drawArc(circulo, 90 * 16, anel_->restante ? volta : -volta);
        }
        painter->restore();
    }

    QPixmap pixmap(const QSize& tamanho, QIcon::Mode modo, QIcon::State estado) override {
        QPixmap imagem(tamanho);
        imagem.fill(Qt::transparent);
        QPainter painter(&imagem);
        paint(&painter, QRect(QPoint(), tamanho), modo, estado);
        return imagem;
    }

    QIconEngine* clone() const override { return new MotorDaMarca(opacidade_, anel_); }
    QString key() const override { return QStringLiteral("tarvelo.marca"); }

private:
    void pintarMarca(QPainter& painter, const QRectF& area) const {
        QSvgRenderer renderer(arte());
        QSizeF tamanho = renderer.defaultSize();
        tamanho.scale(area.size(), Qt::KeepAspectRatio);
        QRectF destino(QPointF(), tamanho);
        destino.moveCenter(area.center());
        // Drawn whole first and dimmed as one piece: dimming each shape on its own would let
        // the overlapping ones show through one another.
        const qreal escala = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
        QImage marca((destino.size() * escala).toSize(), QImage::Format_ARGB32_Premultiplied);
        marca.setDevicePixelRatio(escala);
        marca.fill(Qt::transparent);
        {
            QPainter pintor(&marca);
            renderer.render(&pintor, QRectF(QPointF(), destino.size()));
        }
        painter.save();
        painter.setOpacity(painter.opacity() * opacidade_);
        painter.drawImage(destino.topLeft(), marca);
        painter.restore();
    }

    // The groove the ring runs in: the mark's dark edge, half see-through.
    static inline const QColor corDoSulco{28, 28, 28, 150};

    double opacidade_;
    std::optional<IconeBarra::Anel> anel_;
};

}  // namespace

namespace IconeBarra {

QColor corComum() { return Qt::white; }

QString descricao(bool ligado, const Pacote& pacote) {
    return QString::fromStdString(pacote.traduzir(ligado ? "Tarvelo: ligado" : "Tarvelo: desligado"));
}

Imagem imagem(bool ligado, const Pacote& pacote, const std::optional<Anel>& anel) {
    const double opacidade = ligado ? 1.0 : 0.35;
    arte();
    return {QIcon(new MotorDaMarca(opacidade, anel)), opacidade, descricao(ligado, pacote)};
}

}  // namespace IconeBarra

}  // namespace tarvelo
