// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ampliacao/janela_ampliacao.h"

#include "app/vigia_de_exposicao.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QWindow>

#include <utility>

namespace tarvelo {

namespace {

// As the drawing canvas: override-redirect, above other windows, taking input and focus.
constexpr Qt::WindowFlags bandeiras =
    Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint | Qt::Tool;

// One notch of an ordinary wheel, in eighths of a degree.
constexpr int entalhe = 120;

}  // namespace

JanelaAmpliacao::JanelaAmpliacao(const QRect& geometria, QImage imagem, Niveis& niveis, AmpliacaoDireta* direta)
    : QWidget(nullptr, bandeiras), imagem_(std::move(imagem)), niveis_(niveis), regiao_(QPointF(0, 0), geometria.size()),
      direta_(direta) {
    // Every pixel is painted: nothing behind needs to be drawn first, with or without a
    // compositor.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(geometria);
    niveis_.registrar(this, Nivel::ampliacao);
    proximoQuadro_.setSingleShot(true);
    proximoQuadro_.setTimerType(Qt::PreciseTimer);
    connect(&proximoQuadro_, &QTimer::timeout, this, &JanelaAmpliacao::quadro);
}

JanelaAmpliacao::~JanelaAmpliacao() {
    if (carregou_) direta_->soltar();
}

void JanelaAmpliacao::mostrarRegiao(const QRectF& regiao) {
    if (regiao == regiao_) return;
    regiao_ = regiao;
    if (proximoQuadro_.isActive()) return;
    const qint64 passou = desdeOQuadro_.isValid() ? desdeOQuadro_.elapsed() : intervaloDoQuadro;
    if (passou >= intervaloDoQuadro) {
        quadro();
    } else {
        proximoQuadro_.start(int(intervaloDoQuadro - passou));
    }
}

void JanelaAmpliacao::mostrar() {
    show();
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
    niveis_.empilhar();
}

QRectF JanelaAmpliacao::fonte() const {
    // The picture is in device pixels, the region in the window's points.
    const double escala = double(imagem_.width()) / width();
    return {regiao_.x() * escala, regiao_.y() * escala, regiao_.width() * escala, regiao_.height() * escala};
}

QImage JanelaAmpliacao::ampliar(const QImage& imagem, const QRectF& fonte) {
    QImage ampliada(imagem.size(), QImage::Format_RGB32);
    QPainter pintor(&ampliada);
    pintor.drawImage(QRectF(ampliada.rect()), imagem, fonte);
    return ampliada;
}

void JanelaAmpliacao::quadro() {
    proximoQuadro_.stop();
    if (pelaDireta_ && isVisible()) {
        pelaDireta_ = direta_->mostrar(*this, fonte());
        if (pelaDireta_) {
            mostrada_ = fonte();
            desdeOQuadro_.start();
            return;
        }
    }
    mostrada_ = QRectF();
    update();
}

void JanelaAmpliacao::carregar() {
    if (carregou_ || direta_ == nullptr || !isVisible()) return;
    QWindow* nativa = windowHandle();
    if (nativa == nullptr || !nativa->isExposed()) return;
    carregou_ = true;
    vigia_ = std::make_unique<VigiaDeExposicao>(*this);
    nativa->installEventFilter(vigia_.get());
    pelaDireta_ = direta_->carregar(*this, imagem_);
    if (pelaDireta_ && querAoVivo_) acompanhar();
}

void JanelaAmpliacao::definirAoVivo(bool sim) {
    querAoVivo_ = sim;
    if (!pelaDireta_) return;
    if (sim)
        acompanhar();
    else
        direta_->parar();
}

QImage JanelaAmpliacao::imagemAtual() const {
    // Once following ended, the server's picture is still what it made of it.
    if (!pelaDireta_) return imagem_;
    QImage lida = direta_->ler();
    return lida.isNull() ? imagem_ : lida;
}

bool JanelaAmpliacao::aoVivo() const { return pelaDireta_ && direta_->acompanhando(); }

void JanelaAmpliacao::acompanhar() {
    // The server's redraws come at most once a frame: each is shown as it comes.
    direta_->acompanhar(*this, [this](const QRect& parte) {
        if (pelaDireta_ && isVisible()) {
            const QRectF agora = fonte();
            pelaDireta_ =
                agora == mostrada_ ? direta_->mostrarParte(*this, agora, parte) : direta_->mostrar(*this, agora);
            mostrada_ = pelaDireta_ ? agora : QRectF();
        }
        if (!pelaDireta_) update();
    });
}

void JanelaAmpliacao::paintEvent(QPaintEvent*) {
    desdeOQuadro_.start();
    mostrada_ = QRectF();
    proximoQuadro_.stop();
    QPainter pintor(this);
    // No smoothing: a magnifier shows the screen's pixels as crisp squares, as the server's
    // frames do.
    pintor.drawImage(QRectF(rect()), imagem_, fonte());
    // After this paint reaches the screen: opening waits for nothing.
    if (!carregou_ && direta_ != nullptr) QTimer::singleShot(0, this, &JanelaAmpliacao::carregar);
}

void JanelaAmpliacao::mouseMoveEvent(QMouseEvent* evento) { aoMexer(evento->position()); }

void JanelaAmpliacao::mousePressEvent(QMouseEvent* evento) {
    if (evento->button() == Qt::RightButton) aoSair();
}

void JanelaAmpliacao::wheelEvent(QWheelEvent* evento) {
    rodaAcumulada_ += evento->angleDelta().y();
    const int passos = rodaAcumulada_ / entalhe;
    rodaAcumulada_ -= passos * entalhe;
    if (passos != 0) aoPassar(passos);
    evento->accept();
}

void JanelaAmpliacao::keyPressEvent(QKeyEvent* evento) {
    switch (evento->key()) {
    case Qt::Key_Escape: aoSair(); return;
    // "+" is Shift with "=" on many layouts: both zoom in, as do the keypad's.
    case Qt::Key_Plus:
    case Qt::Key_Equal: aoPassar(1); return;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: aoPassar(-1); return;
    case Qt::Key_D:
        // Alone: with Ctrl, Alt or Super it is some other program's shortcut.
        if (!(evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) aoDesenhar();
        return;
    case Qt::Key_L:
        if (!(evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) aoAlternarAoVivo();
        return;
    case Qt::Key_S:
    case Qt::Key_C:
        // Ctrl alone, as drawing mode takes them.
        if ((evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == Qt::ControlModifier) {
            if (evento->key() == Qt::Key_S)
                aoSalvar();
            else
                aoCopiar();
        }
        return;
    default: QWidget::keyPressEvent(evento);
    }
}

}  // namespace tarvelo
