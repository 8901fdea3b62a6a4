// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/teclas/flutuante.h"

#include "app/teclas/desenho_balao.h"
#include "core/geometria.h"
#include "kit/atalho_global.h"
#include "plataforma/coordenadas.h"
#include "plataforma/plataforma.h"
#include "plataforma/sobreposicao.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QTimer>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tarvelo {

namespace {

constexpr double margem = DesenhoBalao::margem;
constexpr double alturaDaFaixa = 70;

// Override-redirect: no window manager frames, moves or focuses it, and it shows on every
// workspace and over full-screen windows.
constexpr Qt::WindowFlags bandeirasBase =
    Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint;
constexpr Qt::WindowFlags bandeirasPassivas =
    bandeirasBase | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus;

QString texto(const Pacote& pacote, std::string_view chave) {
    const std::string s = pacote.traduzir(chave);
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

QFont fonteDaDica() {
    QFont f = QGuiApplication::font();
    f.setPixelSize(13);
    return f;
}

}  // namespace

// --- VistaFlutuante -----------------------------------------------------------------------

VistaFlutuante::VistaFlutuante(const Pacote& pacote, QWidget* pai) : QWidget(pai), pacote_(pacote) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

QRectF VistaFlutuante::quadroConteudo() const {
    const QSizeF t = conteudo != nullptr ? conteudo->tamanho() : QSizeF();
    const double x = centro.value_or(width() / 2.0) - t.width() / 2;
    const double y = ajustando && dicaEmCima ? height() - margem - t.height() : margem;
    return {x, y, t.width(), t.height()};
}

QRectF VistaFlutuante::faixaDaDica() const {
    const double y = dicaEmCima ? margem : height() - margem - alturaDaFaixa;
    return {margem, y, width() - 2 * margem, alturaDaFaixa};
}

QRegion VistaFlutuante::regiaoDesenhada() const {
    QPainterPath forma;
    forma.addRoundedRect(quadroConteudo(), 12.6, 12.6);
    if (ajustando) forma.addRoundedRect(faixaDaDica(), 12, 12);
    forma.setFillRule(Qt::WindingFill);
    return QRegion(forma.toFillPolygon().toPolygon());
}

void VistaFlutuante::atualizarBotao() {
    if (ajustando && botao_ == nullptr) {
        botao_ = new QPushButton(texto(pacote_, "Pronto"), this);
        botao_->setFocusPolicy(Qt::NoFocus);
        QObject::connect(botao_, &QPushButton::clicked, this, [this] {
            if (aoPressionarPronto) aoPressionarPronto();
        });
        botao_->show();
        posicionarBotao();
    } else if (!ajustando && botao_ != nullptr) {
        // Its own click may be what got us here.
        botao_->hide();
        botao_->deleteLater();
        botao_ = nullptr;
    }
    update();
}

void VistaFlutuante::posicionarBotao() {
    if (botao_ == nullptr) return;
    botao_->adjustSize();
    const QRectF faixa = faixaDaDica();
    botao_->move(int(std::lround(faixa.center().x() - botao_->width() / 2.0)),
                 int(std::lround(faixa.bottom() - 10 - botao_->height())));
}

void VistaFlutuante::paintEvent(QPaintEvent*) {
    // The backing store of a translucent window hands the area over cleared.
    QPainter painter(this);
    desenhar(painter);
}

void VistaFlutuante::desenhar(QPainter& painter) const {
    if (conteudo != nullptr) conteudo->desenhar(painter, quadroConteudo(), comSombra);
    if (!ajustando) return;
    const QRectF faixa = faixaDaDica();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, int(std::lround(255 * 0.75))));
    painter.drawRoundedRect(faixa, 12, 12);
    painter.setFont(fonteDaDica());
    painter.setPen(Qt::white);
    const QFontMetricsF m(painter.font());
    const QString dica = texto(pacote_, "Arraste para onde quiser");
    const double x = faixa.center().x() - m.horizontalAdvance(dica) / 2;
    painter.drawText(QPointF(x, faixa.top() + 12 + m.ascent()), dica);
}

void VistaFlutuante::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    posicionarBotao();
}

// Dragging anywhere on the window moves it: nobody else will, it has no frame.
void VistaFlutuante::mousePressEvent(QMouseEvent* evento) {
    if (!ajustando || evento->button() != Qt::LeftButton) return QWidget::mousePressEvent(evento);
    arrasto_ = evento->globalPosition().toPoint() - window()->pos();
}

void VistaFlutuante::mouseMoveEvent(QMouseEvent* evento) {
    if (!arrasto_) return QWidget::mouseMoveEvent(evento);
    window()->move(evento->globalPosition().toPoint() - *arrasto_);
}

void VistaFlutuante::mouseReleaseEvent(QMouseEvent* evento) {
    if (evento->button() == Qt::LeftButton) arrasto_.reset();
    QWidget::mouseReleaseEvent(evento);
}

// --- JanelaFlutuante ----------------------------------------------------------------------

JanelaFlutuante::JanelaFlutuante(const Pacote& pacote)
    : QWidget(nullptr, bandeirasPassivas), vista_(new VistaFlutuante(pacote, this)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
}

void JanelaFlutuante::definirInterativa(bool interativa) {
    if (interativa == podeSerChave_) return;
    podeSerChave_ = interativa;
    setWindowFlags(interativa ? bandeirasBase : bandeirasPassivas);
    setAttribute(Qt::WA_ShowWithoutActivating, !interativa);
    setFocusPolicy(interativa ? Qt::StrongFocus : Qt::NoFocus);
}

void JanelaFlutuante::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Escape) {
        if (aoApertarEsc) aoApertarEsc();
        return;
    }
    QWidget::keyPressEvent(evento);
}

void JanelaFlutuante::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    vista_->setGeometry(rect());
}

// --- Flutuante ----------------------------------------------------------------------------

Flutuante::Flutuante(Plataforma& plataforma, const Pacote& pacote)
    : plataforma_(plataforma),
      janela_(std::make_unique<JanelaFlutuante>(pacote)),
      semEspera_(plataforma.pinturaDireta(), *janela_) {
    plataforma_.niveis().registrar(janela_.get(), Nivel::painel);
    janela_->aoApertarEsc = [this] { terminarAjuste(); };
    janela_->vista().aoPressionarPronto = [this] { terminarAjuste(); };

    sumico_ = new QVariantAnimation(janela_.get());
    sumico_->setDuration(duracaoDoSumico);
    quadro_ = new QTimer(janela_.get());
    quadro_->setSingleShot(true);
    QObject::connect(quadro_, &QTimer::timeout, janela_.get(), [this] {
        if (auto mudar = std::exchange(mudanca_, nullptr)) mudar();
        pintarPendente();
    });

    Compositor& compositor = plataforma_.compositor();
    observacao_ = compositor.observar([this](bool ativo) { compositorMudou(ativo); });
    compositorMudou(compositor.ativo());
}

Flutuante::~Flutuante() = default;

void Flutuante::compositorMudou(bool ativo) {
    comCompositor_ = ativo;
    janela_->vista().comSombra = ativo;
    ajustarMascara();
    janela_->vista().update();
}

// Without a compositor a translucent window shows black where it is transparent: the
// window is then cut to the capsule (and the hint), so nothing around it is covered.
void Flutuante::ajustarMascara() {
    if (comCompositor_) {
        janela_->clearMask();
        return;
    }
    QRegion regiao = janela_->vista().regiaoDesenhada();
    if (regiao.isEmpty()) regiao = QRegion(0, 0, 1, 1);
    janela_->setMask(regiao);
}

// Qt gives a window that stops being click-through the input area of the size it had then,
// which for this window, last shown as the balloon, is the balloon's: most of the adjust
// window would let clicks through, its button among them.
void Flutuante::ajustarEntrada() {
    if (!ajustando_ || !janela_->isVisible()) return;
    plataforma_.areaDeEntrada().definir(*janela_, janela_->vista().regiaoDesenhada());
}

QScreen* Flutuante::telaAtual() const {
    const QList<QScreen*> telas = QGuiApplication::screens();
    // With one screen the answer is known without asking the server where the pointer is.
    if (telas.size() == 1) return telas.front();
    const Ponto cursor = plataforma_.cursor();
    for (QScreen* tela : telas) {
        if (coordenadas::paraCore(QRectF(tela->geometry())).contem(cursor)) return tela;
    }
    return QGuiApplication::primaryScreen();
}

Retangulo Flutuante::areaVisivel(const QScreen& tela) { return coordenadas::paraCore(QRectF(tela.availableGeometry())); }

Retangulo Flutuante::naArea(Retangulo balao, Retangulo area) { return PosicaoBalao::dentro(balao, area.crescido(-margem)); }

bool Flutuante::sumindo() const { return sumico_->state() == QAbstractAnimation::Running; }

bool Flutuante::visivel() const { return janela_->isVisible() || naSuperficieVisivel_ || noDesktopVisivel_; }

void Flutuante::escolherSuperficie(QScreen& tela) {
    Sobreposicoes* sobreposicoes = plataforma_.sobreposicoes();
    if (sobreposicoes == nullptr || plataforma_.balaoNoDesktop() != nullptr ||
        (superficie_ && telaDaSuperficie_ == &tela))
        return;
    ocultar();
    superficie_ = sobreposicoes->criar(tela);
    telaDaSuperficie_ = &tela;
    if (!superficie_) return;
    superficie_->aoPintar = [this](QPainter& painter, const QRect&) {
        painter.translate(naSuperficie());
        painter.setOpacity(janela_->windowOpacity());
        janela_->vista().desenhar(painter);
    };
}

QPoint Flutuante::naSuperficie() const {
    return janela_->geometry().topLeft() - (telaDaSuperficie_ ? telaDaSuperficie_->geometry().topLeft() : QPoint());
}

void Flutuante::definirOpacidade(double opacidade) {
    janela_->setWindowOpacity(opacidade);
    if (naSuperficieVisivel_) superficie_->atualizar(ultimoDesenhado_.translated(naSuperficie()));
    if (noDesktopVisivel_) plataforma_.balaoNoDesktop()->definirOpacidade(opacidade);
}

void Flutuante::ocultar() {
    janela_->hide();
    if (naSuperficieVisivel_) superficie_->esconder();
    naSuperficieVisivel_ = false;
    if (noDesktopVisivel_) plataforma_.balaoNoDesktop()->esconder();
    noDesktopVisivel_ = false;
}

QRect Flutuante::desenhado() const {
    return janela_->vista().quadroConteudo().adjusted(-margem, -margem, margem, margem).toAlignedRect();
}

// Only the balloon with its shadow, not the window's whole width: that is what crosses the bus.
void Flutuante::enviarAoDesktop(BalaoNoDesktop& desktop) {
    const QRect area = desenhado();
    if (area.isEmpty()) return;
    QImage imagem(area.size(), QImage::Format_ARGB32_Premultiplied);
    imagem.fill(Qt::transparent);
    {
        QPainter painter(&imagem);
        painter.translate(-area.topLeft());
        janela_->vista().desenhar(painter);
    }
    desktop.mostrar(imagem, janela_->geometry().topLeft() + area.topLeft(), janela_->windowOpacity());
}

void Flutuante::aparecer() {
    // Replaces a fade-out in progress.
    sumico_->stop();
    if (BalaoNoDesktop* desktop = plataforma_.balaoNoDesktop()) {
        if (noDesktopVisivel_) {
            if (janela_->windowOpacity() != 1) definirOpacidade(1);
            return;
        }
        janela_->setWindowOpacity(1);
        noDesktopVisivel_ = true;
        // What waits for its frame is in this picture already.
        pendente_ = QRect();
        enviarAoDesktop(*desktop);
        return;
    }
    if (superficie_) {
        if (janela_->windowOpacity() != 1) definirOpacidade(1);
        if (!naSuperficieVisivel_) superficie_->mostrar();
        naSuperficieVisivel_ = true;
        return;
    }
    janela_->setWindowOpacity(1);
    if (!janela_->isVisible()) {
        janela_->show();
        plataforma_.niveis().empilhar();
        semEspera_.vigiar();
    }
}

void Flutuante::mostrar(ConteudoFlutuante& conteudo, PosicaoBalao posicao) {
    if (ajustando_) return;
    mostrar(conteudo, posicao, telaAtual());
}

void Flutuante::mostrar(ConteudoFlutuante& conteudo, PosicaoBalao posicao, QScreen* tela) {
    if (ajustando_ || tela == nullptr) return;
    ++geracao_;
    escolherSuperficie(*tela);
    VistaFlutuante& vista = janela_->vista();
    vista.conteudo = &conteudo;

    const QSizeF t = conteudo.tamanho();
    const Retangulo area = areaVisivel(*tela);
    const Retangulo balao = naArea(posicao.quadro({t.width(), t.height()}, area), area);
    // The window spans the whole width of the area, so typing never moves or resizes it: a
    // resize costs a new backing store, a full repaint and round trips to the server. The
    // rest of it is transparent (or cut away without a compositor). Only a balloon wider
    // than the area takes the window beyond it.
    const double esquerda = std::min(area.minX(), balao.minX() - margem);
    const double direita = std::max(area.maxX(), balao.maxX() + margem);
    const Retangulo painel{esquerda, balao.minY() - margem, direita - esquerda, t.height() + 2 * margem};
    const QRect quadro = coordenadas::paraQt(painel).toRect();
    if (janela_->geometry() != quadro) {
        janela_->setGeometry(quadro);
        // A hidden window gets its resize only when shown: the mask needs the size now.
        vista.setGeometry(0, 0, quadro.width(), quadro.height());
    }
    vista.centro = coordenadas::paraQt(balao).center().x() - quadro.left();
    ajustarMascara();
    // Only the old and the new balloon with their shadows change.
    const QRect agora = desenhado();
    pintar(ultimoDesenhado_.united(agora));
    ultimoDesenhado_ = agora;
    aparecer();
}

// A change that finds a frame due is painted at once, in the turn that brought it, even when
// an earlier change is waiting: each wake-up costs more than the paint. The deadline of a
// waiting change is a frame after it came, not after the last paint, so keys typed faster
// than the frame rate paint at every second or third key and the timer fires only once
// typing stops; a change never waits longer than a frame either way.
void Flutuante::pintar(const QRect& area) {
    pendente_ |= area;
    if (quadroVencido()) {
        pintarPendente();
    } else if (!quadro_->isActive()) {
        quadro_->start(msPorQuadro);
    }
}

bool Flutuante::quadroVencido() const {
    return !desdeAPintura_.isValid() || desdeAPintura_.elapsed() >= msPorQuadro;
}

void Flutuante::aoQuadro(std::function<void()> mudar) {
    if (ajustando_) return;
    // Bringing back a hidden or fading balloon does not wait: only changes to one on the screen.
    if (quadroVencido() || !visivel() || sumindo()) {
        mudanca_ = nullptr;
        mudar();
        return;
    }
    mudanca_ = std::move(mudar);
    if (!quadro_->isActive()) quadro_->start(msPorQuadro);
}

void Flutuante::pintarPendente() {
    quadro_->stop();
    if (pendente_.isEmpty()) return;
    const QRect area = std::exchange(pendente_, QRect());
    desdeAPintura_.start();
    if (superficie_ && !ajustando_) {
        superficie_->atualizar(area.translated(naSuperficie()));
        return;
    }
    if (BalaoNoDesktop* desktop = plataforma_.balaoNoDesktop(); desktop != nullptr && !ajustando_) {
        // A hidden balloon is sent when it appears.
        if (noDesktopVisivel_) enviarAoDesktop(*desktop);
        return;
    }
    // Adjust mode, with its button, is always Qt's.
    if (!ajustando_ && semEspera_.pintar(area, [this](QPainter& p) { janela_->vista().desenhar(p); })) return;
    // Painted here and now: an update would wait for one more turn of the event loop.
    janela_->vista().repaint(area);
}

void Flutuante::esconder(bool imediato) {
    // A change waiting for its frame would show what is being hidden, even on a hidden window.
    mudanca_ = nullptr;
    if (ajustando_ || !visivel()) return;
    const int g = ++geracao_;
    if (imediato) {
        sumico_->stop();
        quadro_->stop();
        pendente_ = QRect();
        ocultar();
        janela_->setWindowOpacity(1);
        return;
    }
    sumico_->stop();
    QObject::disconnect(sumico_, nullptr, nullptr, nullptr);
    sumico_->setStartValue(janela_->windowOpacity());
    sumico_->setEndValue(0.0);
    QObject::connect(sumico_, &QVariantAnimation::valueChanged, janela_.get(),
                     [this](const QVariant& v) { definirOpacidade(v.toDouble()); });
    QObject::connect(sumico_, &QVariantAnimation::finished, janela_.get(), [this, g] {
        // A show, hide or adjust started meanwhile owns the window now.
        if (geracao_ != g) return;
        ocultar();
        janela_->setWindowOpacity(1);
    });
    sumico_->start();
}

void Flutuante::ajustar(ConteudoFlutuante& conteudo, PosicaoBalao posicao,
                        std::function<void(PosicaoBalao)> aoTerminar) {
    if (ajustando_) return;
    QScreen* tela = telaAtual();
    if (tela == nullptr) return;
    ++geracao_;
    sumico_->stop();
    ajustando_ = true;
    tela_ = tela;
    aoTerminar_ = std::move(aoTerminar);
    appAnterior_ = plataforma_.appDaFrente().frente();
    if (appAnterior_ && ehEstaAplicacao(*appAnterior_)) appAnterior_.reset();

    // The sample takes the pointer: it is the window, even where the balloon is a surface or
    // the desktop's.
    ocultar();
    janela_->definirInterativa(true);
    VistaFlutuante& vista = janela_->vista();
    vista.conteudo = &conteudo;
    vista.ajustando = true;
    vista.centro.reset();
    quadro_->stop();
    pendente_ = QRect();
    mudanca_ = nullptr;

    // Worked out in core points (y up), where the sample sits exactly where the real balloon would.
    const QSizeF t = conteudo.tamanho();
    const Retangulo visivel = areaVisivel(*tela);
    const Retangulo balao = naArea(posicao.quadro({t.width(), t.height()}, visivel), visivel);
    const double largura = std::max(larguraMinimaDoAjuste, t.width()) + 2 * margem;
    const double altura = t.height() + alturaDaDica + 2 * margem;
    double y = balao.maxY() + margem - altura;
    vista.dicaEmCima = visivel.minY() > y;
    if (vista.dicaEmCima) y = balao.minY() - margem;
    // The window keeps to the area as well, the sample then off its middle.
    const double x = std::max(std::min(balao.midX() - largura / 2, visivel.maxX() - largura), visivel.minX());
    const Retangulo painel{x, y, largura, altura};
    const QRect quadro = coordenadas::paraQt(painel).toRect();
    janela_->setGeometry(quadro);
    vista.setGeometry(0, 0, quadro.width(), quadro.height());
    vista.centro = coordenadas::paraQt(balao).center().x() - quadro.left();
    vista.atualizarBotao();
    vista.posicionarBotao();
    ajustarMascara();

    janela_->setWindowOpacity(1);
    janela_->show();
    plataforma_.niveis().empilhar();
    ajustarEntrada();
    janela_->activateWindow();
    janela_->setFocus();
    // The window has the keyboard only until the user clicks elsewhere: Escape must still end
    // the adjustment then, or nothing but quitting would.
    if (esc_) {
        esc_->registrarDeNovo();
    } else {
        esc_ = std::make_unique<AtalhoGlobal>(plataforma_.atalhos(), Qt::Key_Escape, Qt::NoModifier,
                                              QStringLiteral("Esc"), [this] { terminarAjuste(); });
    }
}

void Flutuante::terminarAjuste() {
    if (!ajustando_) return;
    ajustando_ = false;
    if (esc_) esc_->desregistrar();
    VistaFlutuante& vista = janela_->vista();

    const QRect quadro = janela_->geometry();
    const QRectF conteudo = vista.quadroConteudo().translated(quadro.topLeft());
    // Measured on the screen the sample was dropped on, and kept wholly inside it: what is
    // stored is where the balloon will show.
    QScreen* tela = QGuiApplication::screenAt(conteudo.center().toPoint());
    if (tela == nullptr) tela = QGuiApplication::screenAt(quadro.center());
    if (tela == nullptr) tela = tela_;
    if (tela == nullptr) tela = telaAtual();
    const Retangulo area = tela != nullptr ? areaVisivel(*tela) : coordenadas::paraCore(QRectF(quadro));
    const Retangulo balao = tela != nullptr ? naArea(coordenadas::paraCore(conteudo), area)
                                            : coordenadas::paraCore(conteudo);
    const PosicaoBalao posicao = PosicaoBalao::de(balao, area);

    vista.ajustando = false;
    vista.atualizarBotao();
    vista.dicaEmCima = false;
    janela_->hide();
    janela_->definirInterativa(false);
    ajustarMascara();

    const std::optional<AppAtiva> anterior = std::exchange(appAnterior_, std::nullopt);
    if (anterior && !plataforma_.appDaFrente().terminou(*anterior)) plataforma_.appDaFrente().ativar(*anterior);

    auto aoTerminar = std::exchange(aoTerminar_, nullptr);
    if (aoTerminar) aoTerminar(posicao);
}

}  // namespace tarvelo
