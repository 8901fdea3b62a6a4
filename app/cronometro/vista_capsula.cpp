// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cronometro/vista_capsula.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tarvelo {

namespace {

constexpr int tamanhoDaFonte = 30;

bool digitosDeLarguraIgual(const QFont& fonte) {
    const QFontMetricsF medida(fonte);
    const double zero = medida.horizontalAdvance(QLatin1Char('0'));
    for (char c = '1'; c <= '9'; ++c) {
        if (std::abs(medida.horizontalAdvance(QLatin1Char(c)) - zero) > 0.01) return false;
    }
    return true;
}

QFont naFamilia(const QFont& base, const QString& familia) {
    QFont fonte = base;
    fonte.setFamilies({familia});
    return fonte;
}

// The desktop's own font when its digits are tabular, as most sans faces' default digits
// are; otherwise a common face that has them; at worst the monospaced one, whose digits
// are equal by construction. Qt here has no switch for the tabular-figures feature.
QFont escolherFonte() {
    QFont base = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    base.setPixelSize(tamanhoDaFonte);
    base.setWeight(QFont::DemiBold);
    if (digitosDeLarguraIgual(base)) return base;
    for (const char* familia : {"Noto Sans", "DejaVu Sans", "Liberation Sans", "Source Sans 3", "Ubuntu"}) {
        const QString nome = QString::fromLatin1(familia);
        if (!QFontDatabase::hasFamily(nome)) continue;
        const QFont fonte = naFamilia(base, nome);
        if (digitosDeLarguraIgual(fonte)) return fonte;
    }
    QFont fixa = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixa.setPixelSize(tamanhoDaFonte);
    fixa.setWeight(QFont::DemiBold);
    return fixa;
}

}  // namespace

VistaCapsula::VistaCapsula(QWidget* pai) : QWidget(pai) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setFocusPolicy(Qt::NoFocus);
}

const QFont& VistaCapsula::fonte() {
    static const QFont escolhida = escolherFonte();
    return escolhida;
}

QColor VistaCapsula::corDoTexto(FaseCronometro fase) {
    switch (fase) {
    case FaseCronometro::normal: return QColor::fromRgbF(1, 1, 1);
    case FaseCronometro::aviso: return QColor::fromRgbF(1.0f, 0.761f, 0.239f);
    case FaseCronometro::fim:
    case FaseCronometro::esgotado: return QColor::fromRgbF(1.0f, 0.271f, 0.227f);
    case FaseCronometro::pausado: return QColor::fromRgbF(0.65f, 0.65f, 0.65f);
    }
    return Qt::white;
}

bool VistaCapsula::temBorda(FaseCronometro fase) {
    return fase == FaseCronometro::fim || fase == FaseCronometro::esgotado;
}

double VistaCapsula::largura(const QString& texto) { return QFontMetricsF(fonte()).horizontalAdvance(texto); }

QColor VistaCapsula::corDoFundo(bool opaca) { return QColor::fromRgbF(0.08f, 0.08f, 0.08f, opaca ? 1.0f : 0.82f); }

void VistaCapsula::definir(const QString& texto, FaseCronometro fase, double larguraDoTexto) {
    const bool mesmoVisual = corDoTexto(fase) == corDoTexto(fase_) && temBorda(fase) == temBorda(fase_);
    const QRectF antes = areaDoTexto();
    texto_ = texto;
    fase_ = fase;
    larguraDoTexto_ = larguraDoTexto;
    // Painted now rather than through a posted update, which would wake the event loop
    // once more every second; the plate under the digits comes from its stored image.
    // Antialiasing may reach a pixel past the glyphs' box.
    const QRect parte =
        mesmoVisual ? antes.united(areaDoTexto()).toAlignedRect().adjusted(-2, -2, 2, 2) & rect() : rect();
    if (pintarSemEspera && pintarSemEspera(parte)) return;
    repaint(parte);
}

QRectF VistaCapsula::areaDoTexto() const {
    static const double altura = QFontMetricsF(fonte()).height();
    const QPointF meio = QRectF(rect()).center();
    return {meio.x() - 0.5 * larguraDoTexto_, meio.y() - 0.5 * altura, larguraDoTexto_, altura};
}

void VistaCapsula::definirOpaca(bool opaca) {
    if (opaca_ == opaca) return;
    opaca_ = opaca;
    update();
}

const QImage& VistaCapsula::placa() {
    const qreal escala = devicePixelRatioF();
    const QSize px = (QSizeF(size()) * escala).toSize();
    const bool borda = temBorda(fase_);
    const QColor cor = corDoTexto(fase_);
    if (placa_.size() == px && placa_.devicePixelRatio() == escala && placaComBorda_ == borda &&
        (!borda || corDaPlaca_ == cor) && placaOpaca_ == opaca_)
        return placa_;
    placa_ = QImage(px, QImage::Format_ARGB32_Premultiplied);
    placa_.setDevicePixelRatio(escala);
    placaOpaca_ = opaca_;
    placaComBorda_ = borda;
    corDaPlaca_ = cor;

    // The shape is the bounds inset by 1 with fully rounded ends: every point within a
    // radius of the line between the two ends' centres. Its signed distance gives each
    // pixel's coverage; the border is the band 1 point either side of the edge.
    const double w = width();
    const double h = height();
    const double raio = std::max(0.0, std::min(w, h) / 2 - 1);
    const double meio = h / 2;
    const double de = std::min(1 + raio, w / 2);
    const double ate = std::max(w - 1 - raio, w / 2);
    const QColor fundo = corDoFundo(opaca_);
    QColor contorno = cor;
    contorno.setAlphaF(0.9f);
    const auto sobre = [](QRgb destino, const QColor& c, double cobertura) {
        const double a = c.alphaF() * std::clamp(cobertura, 0.0, 1.0);
        const double resto = 1 - a;
        const auto canal = [&](double f, int antes) { return int(std::lround(f * a * 255 + antes * resto)); };
        return qRgba(canal(c.redF(), qRed(destino)), canal(c.greenF(), qGreen(destino)),
                     canal(c.blueF(), qBlue(destino)), int(std::lround(a * 255 + qAlpha(destino) * resto)));
    };
    for (int y = 0; y < px.height(); ++y) {
        auto* linha = reinterpret_cast<QRgb*>(placa_.scanLine(y));
        const double py = (y + 0.5) / escala;
        for (int x = 0; x < px.width(); ++x) {
            const double pxl = (x + 0.5) / escala;
            const double d = std::hypot(pxl - std::clamp(pxl, de, ate), py - meio) - raio;
            // Without a compositor the window's mask does the rounding: fill all of it.
            QRgb p = sobre(qRgba(0, 0, 0, 0), fundo, opaca_ ? 1.0 : 0.5 - d * escala);
            if (borda) p = sobre(p, contorno, (1 - std::abs(d)) * escala + 0.5);
            linha[x] = p;
        }
    }
    return placa_;
}

void VistaCapsula::paintEvent(QPaintEvent* evento) {
    QPainter pintor(this);
    desenhar(pintor, evento->rect());
}

void VistaCapsula::desenhar(QPainter& pintor, const QRect& parte) {
    const QImage& fundo = placa();
    // Only the part being repainted: once a second that is the text's area.
    const qreal escala = fundo.devicePixelRatio();
    pintor.drawImage(QRectF(parte), fundo,
                     QRectF(QPointF(parte.topLeft()) * escala, QSizeF(parte.size()) * escala));
    pintor.setRenderHint(QPainter::TextAntialiasing);
    static const double ascendente = QFontMetricsF(fonte()).ascent();
    const QRectF area = areaDoTexto();
    pintor.setFont(fonte());
    pintor.setPen(corDoTexto(fase_));
    pintor.drawText(QPointF(area.left(), area.top() + ascendente), texto_);
}

void VistaCapsula::mousePressEvent(QMouseEvent* evento) {
    if (evento->button() != Qt::LeftButton) return;
    inicioArrasto_ = window()->mapFromGlobal(evento->globalPosition());
    arrastou_ = false;
}

void VistaCapsula::mouseMoveEvent(QMouseEvent* evento) {
    if (!inicioArrasto_ || !window()->isVisible()) return;
    QWidget& janela = *window();
    const QPointF p = janela.mapFromGlobal(evento->globalPosition());
    const QPointF delta = p - *inicioArrasto_;
    if (!arrastou_ && std::hypot(delta.x(), delta.y()) < distanciaDeArrasto) return;
    arrastou_ = true;
    // The grabbed point stays under the pointer.
    janela.move((QPointF(janela.pos()) + delta).toPoint());
}

void VistaCapsula::mouseReleaseEvent(QMouseEvent* evento) {
    if (evento->button() != Qt::LeftButton || !inicioArrasto_) return;
    inicioArrasto_.reset();
    // Either callback may hide the capsule: nothing of this view is touched after it.
    if (arrastou_)
        aoSoltar();
    else
        aoClicar();
}

}  // namespace tarvelo
