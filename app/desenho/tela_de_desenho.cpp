// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/desenho/tela_de_desenho.h"

#include "app/desenho/devolver_memoria.h"
#include "core/ferramenta.h"
#include "plataforma/coordenadas.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

#include <sys/mman.h>

namespace tarvelo {

namespace {

// A text box never gets narrower than this, so an empty one still shows its caret.
constexpr int larguraMinimaDaCaixa = 60;
// Room to the right of the typed text.
constexpr double folgaDaCaixa = 12;
// The line edit draws its text this far from its left edge.
constexpr double margemDaCaixa = 2;
// A drag repaints at most once a display frame: a fast mouse reports several times a
// frame, and repainting for each costs more than anything else the drag does.
constexpr int msPorQuadro = 16;
// A frame due this close is painted with the move at hand: a fast mouse's next move would
// come after it, and waking up for the timer alone costs more than painting a moment early.
constexpr int msDeFolgaDoQuadro = 2;

bool reto(const QMouseEvent& evento) { return evento.modifiers().testFlag(Qt::ShiftModifier); }

std::uint16_t codigo(const QKeyEvent& evento) {
    switch (evento.key()) {
    case Qt::Key_Backspace: return TelaDeDesenho::teclaApagar;
    case Qt::Key_Delete: return TelaDeDesenho::teclaApagarAFrente;
    case Qt::Key_Escape: return TelaDeDesenho::teclaEscape;
    default: return TelaDeDesenho::teclaSemCodigo;
    }
}

// What the key types without Control or Super: the event's text would be a control
// character under Control, but the key itself still names what is printed on it.
QString caracteres(const QKeyEvent& evento) {
    const int tecla = evento.key();
    if (tecla >= Qt::Key_A && tecla <= Qt::Key_Z) return QString(QChar(tecla - Qt::Key_A + 'a'));
    // Special keys (arrows, function keys, dead keys, unknown) type nothing.
    if (tecla < Qt::Key_Space || tecla >= Qt::Key_Escape) return {};
    const char32_t caractere = char32_t(tecla);
    return QString::fromUcs4(&caractere, 1);
}

// A transparent image, mapped straight from the system rather than through the allocator:
// its pages come zeroed, which is transparent, and only where a stroke goes, so the first
// stroke of a drawing does not stall over a screen's worth of them; and they all go back
// the moment the image goes, where the allocator would keep a block this large for later.
QImage imagemTransparente(QSize tamanho) {
    const qsizetype linha = qsizetype(tamanho.width()) * 4;
    const std::size_t bytes = std::size_t(linha) * std::size_t(tamanho.height());
    void* dados = bytes == 0 ? MAP_FAILED
                             : mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (dados == MAP_FAILED) {
        QImage imagem(tamanho, QImage::Format_ARGB32_Premultiplied);
        imagem.fill(Qt::transparent);
        return imagem;
    }
    struct Mapa {
        void* dados;
        std::size_t bytes;
    };
    return QImage(
        static_cast<uchar*>(dados), tamanho.width(), tamanho.height(), linha, QImage::Format_ARGB32_Premultiplied,
        [](void* m) {
            const auto* mapa = static_cast<Mapa*>(m);
            munmap(mapa->dados, mapa->bytes);
            delete mapa;
        },
        new Mapa{dados, bytes});
}

}  // namespace

TelaDeDesenho::TelaDeDesenho(QWidget* pai) : QWidget(pai) {
    agora = [] { return Instante{double(QDateTime::currentMSecsSinceEpoch()) / 1000}; };
    // Every pixel of a repaint comes from the layer, so nothing needs clearing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::CrossCursor);
    quadro_.setSingleShot(true);
    quadro_.setInterval(msPorQuadro);
    connect(&quadro_, &QTimer::timeout, this, [this] { repintarPendente(); });
}

TelaDeDesenho::~TelaDeDesenho() {
    // The drawing, its layers and the window's own buffers are freed after this, as the
    // window goes.
    devolverMemoriaDepois();
}

void TelaDeDesenho::definirFerramenta(Ferramenta ferramenta) {
    ferramenta_ = ferramenta;
    if (ferramenta != Ferramenta::texto) terminarTexto();
}

void TelaDeDesenho::definirCor(CorClaranto cor) {
    cor_ = cor;
    if (caixa_ != nullptr) {
        QPalette paleta = caixa_->palette();
        paleta.setColor(QPalette::Text, corQt(cor));
        caixa_->setPalette(paleta);
    }
    aoMudar();
}

QColor TelaDeDesenho::corDoQuadro(Quadro quadro) {
    switch (quadro) {
    case Quadro::branco: return QColor::fromRgbF(0.98f, 0.98f, 0.97f);
    case Quadro::negro: return QColor::fromRgbF(0.11f, 0.13f, 0.12f);
    case Quadro::nenhum: break;
    }
    return Qt::transparent;
}

void TelaDeDesenho::definirFundo(const QImage& fundo) {
    fundo_ = fundo.isNull() ? QImage() : fundo.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    tracosMudaram();
}

// Mouse.

Ponto TelaDeDesenho::local(const QMouseEvent& evento) const {
    return coordenadas::widgetParaLocal(evento.position(), height());
}

void TelaDeDesenho::mousePressEvent(QMouseEvent* evento) {
    if (evento->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(evento);
        return;
    }
    terminarTexto();
    if (ferramenta_ == Ferramenta::texto) {
        abrirTexto(local(*evento));
        return;
    }
    comecar(local(*evento), reto(*evento));
}

void TelaDeDesenho::mouseMoveEvent(QMouseEvent* evento) {
    if (!evento->buttons().testFlag(Qt::LeftButton)) {
        QWidget::mouseMoveEvent(evento);
        return;
    }
    continuar(local(*evento), reto(*evento));
    if (quadro_.isActive() && quadro_.remainingTime() <= msDeFolgaDoQuadro) repintarPendente();
}

void TelaDeDesenho::mouseReleaseEvent(QMouseEvent* evento) {
    if (evento->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(evento);
        return;
    }
    terminar(local(*evento), reto(*evento));
}

void TelaDeDesenho::comecar(Ponto ponto, bool reto) {
    const std::size_t antes = desenho_.tracos.size();
    // A stroke left over from a press whose release never came is replaced.
    esquecerAtual();
    desenho_.comecar(ponto, ferramenta_, cor_, reto);
    if (desenho_.tracos.size() != antes) tracosMudaram();
    if (grade_.area() != rect()) grade_.preparar(rect());
    sujar(limitesDoAtual_);
    limitesDoAtual_ = desenho_.atual ? PintorDeTracos::limites(*desenho_.atual, height()) : QRect();
    sujar(limitesDoAtual_);
    repintarPendente();
    aoAlterarDesenho();
}

void TelaDeDesenho::continuar(Ponto ponto, bool reto) {
    if (!desenho_.atual) return;
    if (desenho_.atual->ferramenta == Ferramenta::borracha) {
        const std::size_t antes = desenho_.tracos.size();
        desenho_.continuar(ponto, reto);
        if (desenho_.tracos.size() != antes) tracosMudaram();
        return;
    }
    const std::size_t n = desenho_.atual->pontos.size();
    const bool livreAntes = PintorDeTracos::livre(*desenho_.atual);
    const bool retoAntes = desenho_.atual->reto;
    desenho_.continuar(ponto, reto);
    const Traco& atual = *desenho_.atual;
    if (atual.pontos.size() == n && atual.reto == retoAntes) return;
    if (atual.pontos.size() == n + 1) indexarSegmento(n);
    const bool livreAgora = PintorDeTracos::livre(atual);
    if (livreAntes && livreAgora) {
        // A freehand stroke only grows at its end.
        const QRect segmento =
            PintorDeTracos::limitesDoSegmento(atual.pontos[n - 1], atual.pontos[n], atual.ferramenta, height());
        limitesDoAtual_ |= segmento;
        sujar(segmento);
        return;
    }
    // Straight now: its freehand pixels go. Freehand again: its whole area is painted anew.
    if (livreAntes) limparImagemDoAtual();
    // A shape or a straight line moves as a whole: what it left and where it went.
    const QRect novo = PintorDeTracos::limites(atual, height());
    sujar(limitesDoAtual_);
    sujar(novo);
    limitesDoAtual_ = novo;
}

void TelaDeDesenho::terminar(Ponto ponto, bool reto) {
    continuar(ponto, reto);
    if (!desenho_.atual) {
        repintarPendente();
        return;
    }
    const bool naImagem = atualNaImagem();
    if (naImagem) atualizarImagemDoAtual();
    const std::size_t antes = desenho_.tracos.size();
    desenho_.terminar(agora());
    const bool assentado = naImagem && desenho_.tracos.size() == antes + 1 && assentarAtual();
    // Otherwise the stroke joins the layer on the next paint, with the pixels already
    // shown; the eraser's stroke is never shown.
    if (!assentado) sujar(limitesDoAtual_);
    esquecerAtual();
    // The release never waits for a frame.
    repintarPendente();
    limitesDoAtual_ = {};
    aoAlterarDesenho();
}

// Text box.

void TelaDeDesenho::abrirTexto(Ponto ponto) {
    terminarTexto();
    const AtributosDeTexto atributos = atributosDeTexto(cor_);
    auto* campo = new QLineEdit(this);
    campo->setFrame(false);
    campo->setFont(atributos.fonte);
    QPalette paleta = campo->palette();
    paleta.setColor(QPalette::Base, Qt::transparent);
    paleta.setColor(QPalette::Text, atributos.cor);
    campo->setPalette(paleta);
    campo->setAutoFillBackground(false);
    auto* sombra = new QGraphicsDropShadowEffect(campo);
    sombra->setColor(atributos.corDaSombra);
    sombra->setBlurRadius(atributos.desfoqueDaSombra);
    sombra->setOffset(atributos.deslocamentoDaSombra);
    campo->setGraphicsEffect(sombra);

    // The click point sits at the middle of the box's left edge.
    const int h = campo->sizeHint().height();
    const QPointF topo = coordenadas::localParaWidget({ponto.x, ponto.y + 0.5 * h}, height());
    campo->setGeometry(QRect(QPoint(qRound(topo.x()), qRound(topo.y())), QSize(larguraMinimaDaCaixa, h)));
    // Return and Escape end the box before the line edit sees them.
    campo->installEventFilter(this);
    connect(campo, &QLineEdit::textChanged, this, [this] { alargarCaixa(); });
    campo->show();
    campo->setFocus(Qt::OtherFocusReason);
    caixa_ = campo;
    desenho_.escrevendo = true;
    aoAlterarDesenho();
}

void TelaDeDesenho::alargarCaixa() {
    if (caixa_ == nullptr) return;
    const double medida = QFontMetricsF(atributosDeTexto(cor_).fonte).horizontalAdvance(caixa_->text());
    const int largura = int(std::ceil(std::max(medida + folgaDaCaixa, double(larguraMinimaDaCaixa))));
    caixa_->resize(largura, caixa_->height());
}

void TelaDeDesenho::terminarTexto() {
    if (caixa_ == nullptr) return;
    const QString texto = caixa_->text();
    const QRect campo = caixa_->geometry();
    fecharCaixa();

    const QFontMetricsF medidas(atributosDeTexto(cor_).fonte);
    const double w = medidas.horizontalAdvance(texto);
    const double h = medidas.height();
    const Ponto base = coordenadas::widgetParaLocal(QPointF(campo.x(), campo.y() + campo.height()), height());
    const Retangulo caixa{base.x + margemDaCaixa, base.y + (campo.height() - h) * 0.5, w, h};

    const std::size_t antes = desenho_.tracos.size();
    desenho_.escrever(texto.toStdString(), cor_, caixa, agora());
    if (desenho_.tracos.size() != antes) update(PintorDeTracos::limites(desenho_.tracos.back(), height()));
    aoAlterarDesenho();
}

void TelaDeDesenho::cancelarTexto() {
    if (caixa_ == nullptr) return;
    fecharCaixa();
    desenho_.escrevendo = false;
    aoAlterarDesenho();
}

void TelaDeDesenho::fecharCaixa() {
    QLineEdit* campo = std::exchange(caixa_, nullptr);
    campo->removeEventFilter(this);
    disconnect(campo, nullptr, this, nullptr);
    // The canvas takes the keys back before the box, which may hold the focus, goes.
    setFocus(Qt::OtherFocusReason);
    campo->hide();
    // The box may be in the middle of delivering the key that closed it.
    campo->deleteLater();
}

bool TelaDeDesenho::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == caixa_ && evento->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(evento)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: terminarTexto(); return true;
        case Qt::Key_Escape: cancelarTexto(); return true;
        default: break;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

// Keys.

void TelaDeDesenho::keyPressEvent(QKeyEvent* evento) {
    const bool comando = (evento->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) != 0;
    if (!tratarTecla(caracteres(*evento), codigo(*evento), comando)) QWidget::keyPressEvent(evento);
}

bool TelaDeDesenho::tratarTecla(const QString& texto, std::uint16_t codigo, bool comando) {
    // What the key shows must not come before the drag it follows.
    repintarPendente();
    if (codigo == teclaApagar || codigo == teclaApagarAFrente) {
        apagarTudo();
        return true;
    }
    if (codigo == teclaEscape) {
        aoSair();
        return true;
    }
    const QList<uint> caracteres = texto.toLower().toUcs4();
    if (caracteres.isEmpty()) return false;
    const char32_t primeiro = caracteres.front();
    if (comando) {
        switch (primeiro) {
        case U'z': desfazer(); return true;
        case U's': aoSalvar(); return true;
        case U'c': aoCopiar(); return true;
        default: return false;
        }
    }
    if (const auto f = daTecla(primeiro)) {
        definirFerramenta(*f);
        aoMudar();
        return true;
    }
    const int n = QChar::digitValue(primeiro);
    const auto cores = allCases<CorClaranto>();
    if (n >= 1 && n <= int(cores.size())) {
        definirCor(cores[std::size_t(n - 1)]);
        return true;
    }
    if (primeiro == U'w') {
        alternarQuadro(Quadro::branco);
        return true;
    }
    if (primeiro == U'b') {
        alternarQuadro(Quadro::negro);
        return true;
    }
    return false;
}

// Document changes.

void TelaDeDesenho::desfazer() {
    // Refused while a stroke is being drawn.
    if (desenho_.atual) return;
    desenho_.desfazer();
    tracosMudaram();
}

void TelaDeDesenho::apagarTudo() {
    if (desenho_.tracos.empty()) return;
    desenho_.apagarTudo();
    esvaziar();
}

void TelaDeDesenho::limpar() {
    desenho_.limpar();
    // The box on screen is still open, whatever the document thinks.
    desenho_.escrevendo = caixa_ != nullptr;
    esvaziar();
}

void TelaDeDesenho::esvaziar() {
    esquecerAtual();
    limitesDoAtual_ = {};
    // Nothing is being drawn: the stroke's image is made again for the next one.
    imagemDoAtual_ = QImage();
    pintor_.manterSombras(desenho_.tracos);
    tracosMudaram();
    devolverMemoria();
}

void TelaDeDesenho::definirQuadro(Quadro quadro) {
    if (desenho_.quadro == quadro) return;
    desenho_.quadro = quadro;
    tracosMudaram();
}

void TelaDeDesenho::alternarQuadro(Quadro quadro) {
    definirQuadro(desenho_.quadro == quadro ? Quadro::nenhum : quadro);
    aoMudar();
}

void TelaDeDesenho::tracosMudaram() {
    ++revisao_;
    // The whole canvas repaints, what waited included.
    quadro_.stop();
    pendentes_.limpar();
    update();
    aoAlterarDesenho();
}

void TelaDeDesenho::Areas::somar(const QRect& area) {
    if (area.isEmpty()) return;
    const auto tamanho = [](const QRect& r) { return qint64(r.width()) * r.height(); };
    if (quantas > 0) {
        QRect& ultima = rects[std::size_t(quantas - 1)];
        const QRect juntas = ultima | area;
        if (2 * tamanho(juntas) <= 3 * (tamanho(ultima) + tamanho(area))) {
            ultima = juntas;
            return;
        }
    }
    if (quantas == int(rects.size())) {
        // Out of room: everything becomes one rectangle.
        for (int i = 1; i < quantas; ++i) rects[0] |= rects[std::size_t(i)];
        rects[0] |= area;
        quantas = 1;
        return;
    }
    rects[std::size_t(quantas++)] = area;
}

void TelaDeDesenho::sujar(const QRect& area) {
    if (area.isEmpty()) return;
    pendentes_.somar(area);
    pendentesDaImagem_.somar(area);
    if (!quadro_.isActive()) quadro_.start();
}

void TelaDeDesenho::repintarPendente() {
    quadro_.stop();
    if (pendentes_.vazia()) return;
    if (atualNaImagem()) atualizarImagemDoAtual();
    for (const QRect& area : pendentes_) update(area);
    pendentes_.limpar();
}

// The stroke being drawn.

bool TelaDeDesenho::atualNaImagem() const {
    return desenho_.atual && PintorDeTracos::livre(*desenho_.atual) && desenho_.atual->pontos.size() >= 2;
}

void TelaDeDesenho::indexarSegmento(std::size_t indice) {
    const Traco& atual = *desenho_.atual;
    if (atual.ferramenta != Ferramenta::caneta && atual.ferramenta != Ferramenta::marcaTexto) return;
    grade_.adicionar(std::uint32_t(indice), PintorDeTracos::limitesDoSegmento(atual.pontos[indice - 1],
                                                                               atual.pontos[indice],
                                                                               atual.ferramenta, height()));
}

void TelaDeDesenho::indexarAtual() {
    grade_.preparar(rect());
    if (!desenho_.atual) return;
    for (std::size_t i = 1; i < desenho_.atual->pontos.size(); ++i) indexarSegmento(i);
}

void TelaDeDesenho::atualizarImagemDoAtual() {
    const double escala = devicePixelRatioF();
    const QSize pixels(int(std::ceil(width() * escala)), int(std::ceil(height() * escala)));
    if (imagemDoAtual_.size() != pixels || imagemDoAtual_.devicePixelRatio() != escala) {
        // New, or the canvas changed: everything the stroke covers is painted afresh.
        imagemDoAtual_ = imagemTransparente(pixels);
        imagemDoAtual_.setDevicePixelRatio(escala);
        pendentesDaImagem_.limpar();
        pintarAtualNaImagem(rect());
        return;
    }
    for (const QRect& area : pendentesDaImagem_) pintarAtualNaImagem(area);
    pendentesDaImagem_.limpar();
}

void TelaDeDesenho::pintarAtualNaImagem(const QRect& area) {
    const QRect dentro = area & rect();
    if (dentro.isEmpty()) return;
    const Traco& atual = *desenho_.atual;
    if (dentro.width() <= 2 * GradeDeSegmentos::lado && dentro.height() <= 2 * GradeDeSegmentos::lado) {
        grade_.segmentosEm(dentro, segmentos_);
        pintor_.pintarLivreEm(imagemDoAtual_, QPoint(), atual, height(), dentro, segmentos_);
        return;
    }
    // A large area, square by square, each with only the segments that reach it; squares
    // no segment reaches hold nothing already.
    grade_.paraCadaOcupado([&](const QRect& quadrado, const std::vector<std::uint32_t>& segmentos) {
        pintor_.pintarLivreEm(imagemDoAtual_, QPoint(), atual, height(), quadrado & dentro, segmentos);
    });
}

void TelaDeDesenho::limparImagemDoAtual() {
    pendentesDaImagem_.limpar();
    if (imagemDoAtual_.isNull() || grade_.vazia()) return;
    QPainter painter(&imagemDoAtual_);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    grade_.paraCadaOcupado(
        [&](const QRect& quadrado, const std::vector<std::uint32_t>&) { painter.fillRect(quadrado, Qt::transparent); });
}

void TelaDeDesenho::esquecerAtual() {
    limparImagemDoAtual();
    grade_.limpar();
}

bool TelaDeDesenho::assentarAtual() {
    // Only a layer holding every earlier stroke takes this one as the drag painted it; any
    // other gets it painted at the next paint.
    if (!camadaEmDia() || tracosNaCamada_ + 1 != desenho_.tracos.size() ||
        imagemDoAtual_.size() != camada_.size()) {
        return false;
    }
    const double escala = camada_.devicePixelRatio();
    QPainter painter(&camada_);
    // The same blend of the same pixels as the screen got during the drag: what shows
    // does not change by a single value.
    grade_.paraCadaOcupado([&](const QRect& quadrado, const std::vector<std::uint32_t>&) {
        painter.drawImage(QRectF(quadrado), imagemDoAtual_,
                          QRectF(quadrado.x() * escala, quadrado.y() * escala, quadrado.width() * escala,
                                 quadrado.height() * escala));
    });
    tracosNaCamada_ = desenho_.tracos.size();
    return true;
}

// Painting.

void TelaDeDesenho::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    // Widget positions follow the height: the stroke being drawn is indexed and painted anew.
    imagemDoAtual_ = QImage();
    indexarAtual();
    tracosMudaram();
}

bool TelaDeDesenho::camadaEmDia() const {
    const double escala = devicePixelRatioF();
    const QSize pixels(int(std::ceil(width() * escala)), int(std::ceil(height() * escala)));
    return camada_.size() == pixels && camada_.devicePixelRatio() == escala && revisaoDaCamada_ == revisao_ &&
           tracosNaCamada_ <= desenho_.tracos.size();
}

void TelaDeDesenho::atualizarCamada() {
    if (!camadaEmDia()) {
        const double escala = devicePixelRatioF();
        const QSize pixels(int(std::ceil(width() * escala)), int(std::ceil(height() * escala)));
        if (camada_.size() != pixels) camada_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        camada_.setDevicePixelRatio(escala);
        pintarCamadaInteira();
        return;
    }
    if (tracosNaCamada_ == desenho_.tracos.size()) return;
    // Commits only append: paint the new strokes over what the layer holds.
    QPainter painter(&camada_);
    for (std::size_t i = tracosNaCamada_; i < desenho_.tracos.size(); ++i) {
        pintor_.pintar(painter, desenho_.tracos[i], height(), rect());
    }
    tracosNaCamada_ = desenho_.tracos.size();
}

void TelaDeDesenho::pintarCamadaInteira() {
    camada_.fill(corDoQuadro(desenho_.quadro));
    pintor_.manterSombras(desenho_.tracos);
    QPainter painter(&camada_);
    if (desenho_.quadro == Quadro::nenhum && !fundo_.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(rect()), fundo_);
    }
    for (const Traco& traco : desenho_.tracos) pintor_.pintar(painter, traco, height(), rect());
    tracosNaCamada_ = desenho_.tracos.size();
    revisaoDaCamada_ = revisao_;
}

void TelaDeDesenho::paintEvent(QPaintEvent* evento) {
    atualizarCamada();
    const bool naImagem = atualNaImagem();
    if (naImagem) atualizarImagemDoAtual();
    const double escala = camada_.devicePixelRatio();
    QPainter painter(this);
    // A frame's worth of drag is a few small areas far apart: copy each, not their bounds.
    for (const QRect& area : evento->region()) {
        const QRectF pixels(area.x() * escala, area.y() * escala, area.width() * escala, area.height() * escala);
        // The layer's transparent pixels must replace what was there, not blend over it.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QRectF(area), camada_, pixels);
        if (naImagem) {
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            painter.drawImage(QRectF(area), imagemDoAtual_, pixels);
        }
    }
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (desenho_.atual && desenho_.atual->ferramenta != Ferramenta::borracha && !naImagem) {
        pintor_.pintar(painter, *desenho_.atual, height(), rect());
    }
}

}  // namespace tarvelo
