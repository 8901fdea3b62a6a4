// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/icone_barra.h"

#include <QFile>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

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
    explicit MotorDaMarca(double opacidade) : opacidade_(opacidade) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        QSvgRenderer renderer(arte());
        QSizeF tamanho = renderer.defaultSize();
        tamanho.scale(rect.size(), Qt::KeepAspectRatio);
        QRectF destino(QPointF(), tamanho);
        destino.moveCenter(QRectF(rect).center());
        // Drawn whole first and dimmed as one piece: dimming each shape on its own would let
        // the overlapping ones show through one another.
        const qreal escala = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
        QImage marca((destino.size() * escala).toSize(), QImage::Format_ARGB32_Premultiplied);
        marca.setDevicePixelRatio(escala);
        marca.fill(Qt::transparent);
        {
            QPainter pintor(&marca);
            renderer.render(&pintor, QRectF(QPointF(), destino.size()));
        }
        painter->save();
        painter->setOpacity(painter->opacity() * opacidade_);
        painter->drawImage(destino.topLeft(), marca);
        painter->restore();
    }

    QPixmap pixmap(const QSize& tamanho, QIcon::Mode modo, QIcon::State estado) override {
        QPixmap imagem(tamanho);
        imagem.fill(Qt::transparent);
        QPainter painter(&imagem);
        paint(&painter, QRect(QPoint(), tamanho), modo, estado);
        return imagem;
    }

    QIconEngine* clone() const override { return new MotorDaMarca(opacidade_); }
    QString key() const override { return QStringLiteral("tarvelo.marca"); }

private:
    double opacidade_;
};

}  // namespace

namespace IconeBarra {

Imagem imagem(bool ligado, const Pacote& pacote) {
    const double opacidade = ligado ? 1.0 : 0.35;
    const char* chave = ligado ? "Tarvelo: ligado" : "Tarvelo: desligado";
    arte();
    return {QIcon(new MotorDaMarca(opacidade)), opacidade, QString::fromStdString(pacote.traduzir(chave))};
}

}  // namespace IconeBarra

}  // namespace tarvelo
