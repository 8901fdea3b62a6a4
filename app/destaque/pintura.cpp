// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/destaque/pintura.h"

#include "app/destaque/janela_do_contorno.h"

#include "core/geometria.h"
#include "plataforma/coordenadas.h"

#include <QEasingCurve>
#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace tarvelo {

namespace {

// Room for the antialiased edge around a shape's exact box.
constexpr double folga = 2;

QColor corQt(CorClaranto cor) {
    const Rgb c = rgb(cor);
    return QColor::fromRgbF(float(c.r), float(c.g), float(c.b), 1.0f);
}

// Ease-out as a cubic Bézier from (0, 0) through (0, 0) and (0.58, 1) to (1, 1).
QEasingCurve saidaSuave() {
    QEasingCurve curva(QEasingCurve::BezierSpline);
    curva.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curva;
}

QRect quadradoEm(QPointF centro, double raio) {
    return QRectF(centro.x() - raio, centro.y() - raio, 2 * raio, 2 * raio).toAlignedRect();
}

using Aneis = Pintura::Aneis;

// A circle's outline `largura` wide, as the mask needs it; the inner box is empty for an
// outline that is all stroke.
Aneis aneis(QPointF centro, double raio, double largura) {
    const double fora = raio + largura / 2;
    const double dentro = raio - largura / 2;
    Aneis a{QRectF(centro.x() - fora, centro.y() - fora, 2 * fora, 2 * fora).toRect(), {}};
    if (dentro > 0) a.dentro = QRectF(centro.x() - dentro, centro.y() - dentro, 2 * dentro, 2 * dentro).toRect();
    return a;
}

QRegion coroa(const Aneis& a) {
    QRegion regiao(a.fora, QRegion::Ellipse);
    if (!a.dentro.isNull()) regiao -= QRegion(a.dentro, QRegion::Ellipse);
    return regiao;
}

QColor veu() { return QColor::fromRgbF(0, 0, 0, float(Geometria::escurecimentoHolofote)); }

// Whether a model drawn for `antes` serves `agora`: everything but the place.
bool mesmoModelo(const std::optional<Pintura::Destaque>& antes, const Pintura::Destaque& agora) {
    return antes && antes->estilo == agora.estilo && antes->circulo.size() == agora.circulo.size() &&
           antes->cor == agora.cor && antes->traco == agora.traco;
}

QRegion coroa(const Pintura::Onda& onda) {
    return coroa(aneis(onda.centro, onda.raio * onda.escala(), onda.traco * onda.escala()));
}

}  // namespace

Pintura::Pintura(AlvoDaPintura& alvo, Dimensao tamanho, bool comCompositor)
    : alvo_(alvo), tamanho_(tamanho), compositor_(comCompositor) {
    if (!compositor_) aplicarMascara();
}

Pintura::~Pintura() { pararOndas(); }

void Pintura::pararOndas() {
    for (Onda& onda : ondas_) {
        if (onda.animacao) QObject::disconnect(onda.animacao.get(), nullptr, nullptr, nullptr);
    }
}

void Pintura::desenhar(Ponto ponto, const Preferencias& prefs) {
    const double r = Geometria::raio(prefs.estilo, prefs.tamanho);
    const QPointF c = coordenadas::localParaWidget(ponto, tamanho_.altura);
    trocar(Destaque{prefs.estilo, QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), corQt(prefs.cor),
                    Geometria::traco(prefs.tamanho)});
}

void Pintura::esconder() { trocar(std::nullopt); }

void Pintura::limpar() {
    esconder();
    if (ondas_.empty()) return;
    for (const Onda& onda : ondas_) alvo_.atualizar(limites(onda));
    pararOndas();
    ondas_.clear();
    if (!compositor_) aplicarMascara();
}

void Pintura::trocar(std::optional<Destaque> novo) {
    if (novo == destaque_) return;
    if (!compositor_) {
        destaque_ = std::move(novo);
        mostrarContorno();
        return;
    }
    // The veil covers the whole screen, so it comes and goes with one full repaint;
    // everything else, the veil's hole included, only touches its own box.
    const bool veuAntes = destaque_ && destaque_->estilo == Estilo::holofote;
    const bool veuDepois = novo && novo->estilo == Estilo::holofote;
    if (veuAntes != veuDepois) {
        alvo_.atualizarTudo();
    } else {
        QRegion sujo;
        if (destaque_) sujo += limites(*destaque_);
        if (novo) sujo += limites(*novo);
        // A small move leaves the middle of the spotlight's hole clear before and after:
        // that part needs no repaint, and it is half the box.
        if (destaque_ && novo && destaque_->estilo == novo->estilo) {
            sujo -= miolo(*destaque_).intersected(miolo(*novo)).toRect();
        }
        alvo_.atualizar(sujo);
    }
    destaque_ = std::move(novo);
    if (destaque_ && !mesmoModelo(destaqueDoModelo_, *destaque_)) {
        modelo_ = desenharModelo(*destaque_);
        destaqueDoModelo_ = destaque_;
    }
}

void Pintura::mostrarClique(Ponto ponto, CorClaranto cor, Tamanho tamanho, bool animar) {
    Onda& onda = ondas_.emplace_back();
    onda.centro = coordenadas::localParaWidget(ponto, tamanho_.altura);
    // Starts inside the ring and grows past it.
    onda.raio = 0.6 * Geometria::raio(Estilo::anel, tamanho);
    onda.traco = Geometria::traco(tamanho);
    onda.cor = corQt(cor);
    alvo_.atualizar(limites(onda));
    if (!compositor_) aplicarMascara();
    if (!animar) return;

    onda.animacao = std::make_unique<QVariantAnimation>();
    QVariantAnimation* animacao = onda.animacao.get();
    animacao->setStartValue(0.0);
    animacao->setEndValue(1.0);
    animacao->setDuration(int(duracaoOnda * 1000));
    animacao->setEasingCurve(saidaSuave());
    // List nodes never move, so the reference stays good while the ripple lives.
    QObject::connect(animacao, &QVariantAnimation::valueChanged, animacao,
                     [this, &onda](const QVariant& valor) { avancar(onda, valor.toDouble()); });
    QObject::connect(animacao, &QAbstractAnimation::finished, animacao, [this, &onda] { terminar(onda); });
    animacao->start();
}

void Pintura::avancar(Onda& onda, double progresso) {
    const QRect antes = limites(onda);
    onda.progresso = progresso;
    alvo_.atualizar(antes.united(limites(onda)));
    if (!compositor_) aplicarMascara();
}

void Pintura::terminar(const Onda& onda) {
    alvo_.atualizar(limites(onda));
    const auto it = std::find_if(ondas_.begin(), ondas_.end(), [&](const Onda& o) { return &o == &onda; });
    if (it == ondas_.end()) return;
    // The animation is emitting its own finished signal: it may not be deleted under it.
    if (it->animacao) it->animacao.release()->deleteLater();
    ondas_.erase(it);
    if (!compositor_) aplicarMascara();
}

void Pintura::definirCompositor(bool ativo) {
    if (ativo == compositor_) return;
    compositor_ = ativo;
    if (compositor_) {
        alvo_.desmascarar();
        if (destaque_) {
            modelo_ = desenharModelo(*destaque_);
            destaqueDoModelo_ = destaque_;
        }
    } else {
        aplicarMascara();
    }
    mostrarContorno();
    alvo_.atualizarTudo();
}

void Pintura::mostrarContorno() {
    if (compositor_ || !destaque_) {
        if (contorno_) contorno_->hide();
        return;
    }
    if (!contorno_) contorno_ = std::make_unique<JanelaDoContorno>();
    const Aneis onde = aneis(destaque_->circulo.center(), destaque_->circulo.width() / 2, destaque_->traco);
    const QPoint canto = onde.fora.topLeft();
    // The same outline anywhere is the same shape: a move only moves the window.
    const Aneis proprios{onde.fora.translated(-canto), onde.dentro.translated(-canto)};
    if (!formaDoContorno_ || formaDoContorno_->first != proprios) formaDoContorno_.emplace(proprios, coroa(proprios));
    const QColor cor = destaque_->estilo == Estilo::holofote ? QColor(Qt::black) : destaque_->cor;
    contorno_->mostrar(formaDoContorno_->second, cor, alvo_.origem() + canto);
    if (!contorno_->isVisible()) {
        contorno_->show();
        aoMostrarContorno(*contorno_);
    }
}

QRectF Pintura::caixa(const Destaque& d) const {
    const double margem = (compositor_ && d.estilo == Estilo::holofote ? 0 : d.traco / 2) + folga;
    // Even, so a whole-pixel centre puts the square on whole pixels.
    const double lado = 2 * std::ceil(d.circulo.width() / 2 + margem);
    QRectF quadrado(0, 0, lado, lado);
    quadrado.moveCenter(d.circulo.center());
    return quadrado;
}

QRect Pintura::limites(const Destaque& d) const { return caixa(d).toAlignedRect(); }

QRectF Pintura::miolo(const Destaque& d) const {
    // The ring's box is small: clipping to a box with a hole would cost more than it saves.
    if (!compositor_ || d.estilo != Estilo::holofote) return {};
    const double dentro = d.circulo.width() / 2 - folga;
    if (dentro <= 0) return {};
    const double meioLado = dentro / std::sqrt(2.0);
    const QPointF c = d.circulo.center();
    return {c.x() - meioLado, c.y() - meioLado, 2 * meioLado, 2 * meioLado};
}

QImage Pintura::desenharModelo(const Destaque& d) const {
    const QRectF quadrado = caixa(d);
    const qreal escala = alvo_.razaoDePixels();
    QImage modelo((quadrado.size() * escala).toSize(), QImage::Format_ARGB32_Premultiplied);
    modelo.setDevicePixelRatio(escala);
    modelo.fill(d.estilo == Estilo::holofote ? veu() : QColor(Qt::transparent));
    QPainter painter(&modelo);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circulo = d.circulo.translated(-quadrado.topLeft());
    switch (d.estilo) {
    case Estilo::holofote:
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::transparent);
        break;
    case Estilo::disco: {
        QColor cor = d.cor;
        cor.setAlphaF(float(Geometria::opacidadeDisco));
        painter.setPen(Qt::NoPen);
        painter.setBrush(cor);
        break;
    }
    case Estilo::anel:
        painter.setPen(QPen(d.cor, d.traco));
        painter.setBrush(Qt::NoBrush);
        break;
    }
    painter.drawEllipse(circulo);
    return modelo;
}

QRect Pintura::limites(const Onda& o) const {
    return quadradoEm(o.centro, (o.raio + o.traco / 2) * o.escala() + folga);
}

void Pintura::aplicarMascara() {
    // The highlight's outline has a window of its own; the ripples are cut in here.
    QRegion mascara;
    for (const Onda& onda : ondas_) mascara += coroa(onda);
    // An empty mask means no mask at all, which would black out the whole screen: a
    // pixel outside the window shows nothing instead.
    if (mascara.isEmpty()) mascara = QRegion(-1, -1, 1, 1);
    alvo_.mascarar(mascara);
}

void Pintura::pintar(QPainter& painter, const QRect& sujo) const {
    if (!compositor_) {
        // Only the mask's pixels show, and they show opaque: fill each ripple solid.
        for (const Onda& onda : ondas_) {
            for (const QRect& r : coroa(onda)) painter.fillRect(r, onda.cor);
        }
        return;
    }

    if (destaque_) {
        // Nothing lies under the highlight in the repainted part (it starts transparent),
        // so a plain copy does what blending would.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        const QRect quadrado(caixa(*destaque_).topLeft().toPoint(), modelo_.deviceIndependentSize().toSize());
        // The model carries the veil around its hole: the rest of the veil goes around it.
        if (destaque_->estilo == Estilo::holofote) {
            for (const QRect& r : QRegion(sujo) - quadrado) painter.fillRect(r, veu());
        }
        painter.drawImage(quadrado.topLeft(), modelo_);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    if (ondas_.empty()) return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    for (const Onda& onda : ondas_) {
        QColor cor = onda.cor;
        cor.setAlphaF(float(onda.opacidade()));
        const double s = onda.escala();
        painter.setPen(QPen(cor, onda.traco * s));
        painter.drawEllipse(onda.centro, onda.raio * s, onda.raio * s);
    }
}

}  // namespace tarvelo
