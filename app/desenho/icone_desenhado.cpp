// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/desenho/icone_desenhado.h"

#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <memory>

namespace tarvelo {

namespace {

// Draws icons from a function instead of stored pixels: the engine fits the icon's natural size
// into whatever rectangle is asked for and lets the function paint in its own units. Symbols take
// the same path, with a function that renders an SVG read from the resources.
class MotorDesenhado final : public QIconEngine {
public:
    MotorDesenhado(QSizeF natural, std::function<void(QPainter&)> desenhar)
        : natural_(natural), desenhar_(std::move(desenhar)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode modo, QIcon::State) override {
        QSizeF tamanho = natural_;
        // A 20 by 20 icon in a 40 by 30 rectangle becomes 30 by 30, moved 5 to the right and
        // scaled by 1.5.
        tamanho.scale(rect.size(), Qt::KeepAspectRatio);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.x() + (rect.width() - tamanho.width()) / 2,
                           rect.y() + (rect.height() - tamanho.height()) / 2);
        painter->scale(tamanho.width() / natural_.width(), tamanho.height() / natural_.height());
        // Multiplied, so an opacity the caller already set still counts.
        if (modo == QIcon::Disabled) painter->setOpacity(painter->opacity() * 0.35);
        desenhar_(*painter);
        painter->restore();
    }

    // QIcon asks for size × device pixel ratio, so this is drawn in device pixels.
    QPixmap pixmap(const QSize& tamanho, QIcon::Mode modo, QIcon::State estado) override {
        QPixmap imagem(tamanho);
        imagem.fill(Qt::transparent);
        QPainter painter(&imagem);
        paint(&painter, QRect(QPoint(), tamanho), modo, estado);
        return imagem;
    }

    QIconEngine* clone() const override { return new MotorDesenhado(natural_, desenhar_); }
    QString key() const override { return QStringLiteral("tarvelo.desenhado"); }
    bool isNull() override { return false; }

private:
    QSizeF natural_;
    std::function<void(QPainter&)> desenhar_;
};

}  // namespace

QIcon iconeDesenhado(QSizeF natural, std::function<void(QPainter&)> desenhar) {
    // QIcon takes ownership of the engine.
    return QIcon(new MotorDesenhado(natural, std::move(desenhar)));
}

QIcon simbolo(const QString& nome) {
    QFile arquivo(QStringLiteral(":/tarvelo/simbolos/%1.svg").arg(nome));
    if (!arquivo.open(QIODevice::ReadOnly)) return {};
    // Shared because std::function needs a copyable callable, and cloned engines copy it: the
    // renderer lives until the last copy goes.
    auto arte = std::make_shared<QSvgRenderer>(arquivo.readAll());
    // Malformed SVG ends like a missing file, in a null icon.
    if (!arte->isValid()) return {};
    const QSizeF natural = arte->viewBoxF().size();
    return iconeDesenhado(natural, [arte, natural](QPainter& painter) {
        arte->render(&painter, QRectF(QPointF(), natural));
    });
}

}  // namespace tarvelo
