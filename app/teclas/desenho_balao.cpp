// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/teclas/desenho_balao.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <map>

namespace tarvelo::DesenhoBalao {

namespace {

QString texto(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

const QFontMetricsF& medidas(double pontos) {
    static std::map<double, QFontMetricsF> cache;
    auto achado = cache.find(pontos);
    if (achado == cache.end()) achado = cache.emplace(pontos, QFontMetricsF(fonte(pontos))).first;
    return achado->second;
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
    for (const std::string& r : rotulos) soma += m.horizontalAdvance(texto(r));
    const double n = double(rotulos.size());
    const double largura = std::ceil(soma + std::max(n - 1, 0.0) * 0.8 * pontos + 1.2 * pontos);
    const double altura = std::ceil(std::ceil(m.height()) + 0.7 * pontos);
    return {largura, altura};
}

void desenhar(QPainter& painter, const std::vector<std::string>& rotulos, double pontos, const QRectF& em,
              bool comSombra) {
    const double raio = 0.45 * pontos;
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

    painter.save();
    painter.setFont(fonte(pontos));
    painter.setPen(Qt::white);
    const QFontMetricsF& m = medidas(pontos);
    double x = em.left() + 0.6 * pontos;
    for (const std::string& r : rotulos) {
        const QString t = texto(r);
        const double largura = m.horizontalAdvance(t);
        // Centred on the capsule's middle line, as the measured line box.
        const double topo = em.center().y() - m.height() / 2;
        painter.drawText(QPointF(x, topo + m.ascent()), t);
        x += largura + 0.8 * pontos;
    }
    painter.restore();
}

}  // namespace tarvelo::DesenhoBalao
