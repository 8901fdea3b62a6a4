// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cronometro/capsula.h"

#include "plataforma/coordenadas.h"
#include "plataforma/plataforma.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tarvelo {

namespace {

// Mouse locations count the top edge and not the bottom one, as y grows upward.
bool temOPonteiro(const Retangulo& tela, Ponto p) {
    // With a screen spanning y from 0 to 1080, y = 1080 is inside and y = 0 is not, so a point on
    // the edge shared by two stacked screens belongs to just one of them.
    return p.x >= tela.minX() && p.x < tela.maxX() && p.y > tela.minY() && p.y <= tela.maxY();
}

qint64 areaEmComum(const QRect& a, const QRect& b) {
    const QRect comum = a.intersected(b);
    // Widened before multiplying, so the product is not computed in int.
    return comum.isEmpty() ? 0 : qint64(comum.width()) * comum.height();
}

// How far apart two rectangles lie, squared; 0 when they touch or overlap.
qint64 distancia2(const QRect& a, const QRect& b) {
    // At most one of the two differences is positive, the one for the side where the gap lies: a
    // at x 0 with width 100 and b at x 150 give 50, and overlapping spans give 0.
    const qint64 dx = std::max({0, b.left() - (a.left() + a.width()), a.left() - (b.left() + b.width())});
    const qint64 dy = std::max({0, b.top() - (a.top() + a.height()), a.top() - (b.top() + b.height())});
    return dx * dx + dy * dy;
}

// Within [de, ate - tamanho]; one too large for the space keeps to its start.
int dentro(int valor, int tamanho, int de, int ate) { return std::max(de, std::min(valor, ate - tamanho)); }

// Strict comparisons: rectangles that only share an edge do not cross, and an empty one crosses
// nothing.
bool seCruzam(const Retangulo& a, const Retangulo& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY() &&
           !a.vazio() && !b.vazio();
}

}  // namespace

// semEspera_ is built from *janela_, so the window must stay declared before it in the class.
Capsula::Capsula(Plataforma& plataforma)
    : plataforma_(plataforma),
      janela_(std::make_unique<PainelSemTeclado>(plataforma.niveis(), Nivel::painel)),
      vista_(new VistaCapsula),
      semEspera_(plataforma.pinturaDireta(), *janela_) {
    // The view paints the plate; the panel keeps only the rounding for its mask.
    janela_->definirFundo(Qt::transparent, altura / 2.0);
    auto* caixa = new QVBoxLayout(janela_.get());
    caixa->setContentsMargins(0, 0, 0, 0);
    // The view was created without a parent; the layout hands it to the window, which from then on
    // deletes it.
    caixa->addWidget(vista_);
    janela_->resize(largura, altura);

    vista_->aoClicar = [this] { aoClicar(); };
    // A dragged capsule no longer belongs to the corner, so later width changes keep its left
    // edge. It is pulled back inside before aoMover runs, so the origin reported is the final one.
    vista_->aoSoltar = [this] {
        noCanto_ = false;
        trazerParaDentro();
        aoMover(quadro().origem());
    };
    // The view gives `parte` in its own coordinates while the painting works in the window's: the
    // area is shifted by the view's position, and the painter by the same amount so that desenhar
    // still sees view coordinates.
    vista_->pintarSemEspera = [this](const QRect& parte) {
        const QPoint canto = vista_->mapTo(janela_.get(), QPoint());
        return semEspera_.pintar(parte.translated(canto), [this, parte, canto](QPainter& p) {
            p.translate(canto);
            vista_->desenhar(p, parte);
        });
    };

    Compositor& compositor = plataforma_.compositor();
    observacao_ = compositor.observar([this](bool ativo) { compositorMudou(ativo); });
    // Applies the current state at once, without waiting for a change to be observed.
    compositorMudou(compositor.ativo());
}

Capsula::~Capsula() = default;

void Capsula::compositorMudou(bool ativo) {
    janela_->recortar(!ativo);
    vista_->definirOpaca(!ativo);
}

Retangulo Capsula::quadro() const { return coordenadas::paraCore(QRectF(janela_->geometry())); }

// Does nothing while visible. A given origin is used only if the point 10 to the right of it and
// 10 above lies on some screen: with a single 1920-wide screen, x = 1915 probes 1925 and the
// capsule goes to the corner instead.
void Capsula::mostrar(std::optional<Ponto> origem) {
    if (janela_->isVisible()) return;
    if (origem) {
        const Ponto dentro{origem->x + 10, origem->y + 10};
        for (const QScreen* tela : QGuiApplication::screens()) {
            if (coordenadas::paraCore(QRectF(tela->geometry())).contemMeioAberto(dentro)) {
                const Retangulo lugar{origem->x, origem->y, double(janela_->width()), double(janela_->height())};
                janela_->move(coordenadas::paraQt(lugar).topLeft().toPoint());
                noCanto_ = false;
                janela_->mostrar();
                return;
            }
        }
    }
    mostrarNoCanto();
}

void Capsula::mostrarNoCanto() {
    const QList<QScreen*> telas = QGuiApplication::screens();
    const Ponto ponteiro = plataforma_.cursor();
    const QScreen* escolhida = QGuiApplication::primaryScreen();
    for (const QScreen* tela : telas) {
        if (temOPonteiro(coordenadas::paraCore(QRectF(tela->geometry())), ponteiro)) {
            escolhida = tela;
            break;
        }
    }
    if (escolhida != nullptr) {
        // The pointer is matched against the whole screen, but the place comes from the available
        // area, which leaves out panels and docks. As y grows upward, maxY less the height and
        // margin is the top right corner.
        const Retangulo visivel = coordenadas::paraCore(QRectF(escolhida->availableGeometry()));
        const double w = janela_->width();
        const double h = janela_->height();
        const Retangulo lugar{visivel.maxX() - w - margem, visivel.maxY() - h - margem, w, h};
        janela_->move(coordenadas::paraQt(lugar).topLeft().toPoint());
    }
    noCanto_ = true;
    janela_->mostrar();
}

// Works in Qt's coordinates throughout, where y grows downward, unlike the placing methods above.
void Capsula::trazerParaDentro() {
    const QRect f = janela_->geometry();
    const QScreen* escolhida = nullptr;
    qint64 maiorArea = 0;
    qint64 menorDistancia = 0;
    // The monitor with the most of the capsule, or, off every monitor, the nearest one.
    for (const QScreen* tela : QGuiApplication::screens()) {
        const qint64 area = areaEmComum(f, tela->geometry());
        const qint64 d = distancia2(f, tela->geometry());
        // The first screen is taken unconditionally; after that a larger shared area wins, and
        // distance decides only while no screen has shared any area.
        if (escolhida == nullptr || area > maiorArea || (maiorArea == 0 && area == 0 && d < menorDistancia)) {
            escolhida = tela;
            maiorArea = area;
            menorDistancia = d;
        }
    }
    if (escolhida == nullptr) return;
    const QRect v = escolhida->availableGeometry();
    const QPoint lugar(dentro(f.x(), f.width(), v.x(), v.x() + v.width()),
                       dentro(f.y(), f.height(), v.y(), v.y() + v.height()));
    if (lugar != f.topLeft()) janela_->move(lugar);
}

void Capsula::atualizar(const QString& texto, FaseCronometro fase) {
    if (texto == vista_->texto() && fase == vista_->fase()) return;
    const double largura = VistaCapsula::largura(texto);
    const double desejada = std::max(largura + folga, larguraMinima);
    // The tolerance also absorbs the rounding up below: a desired 100.4 makes the window 101 wide,
    // and the 0.6 left over does not resize it again on the next update.
    if (std::abs(desejada - janela_->width()) > 1) {
        // Before the view repaints, so that it draws the text at its new place. At the
        // corner it stays against the corner, so no gap opens there as the text narrows.
        const QRect antes = janela_->geometry();
        const int nova = int(std::ceil(desejada));
        // At x 1800 and width 100, narrowing to 80 moves x to 1820, so the right edge stays at
        // 1900.
        if (noCanto_)
            janela_->setGeometry(antes.x() + antes.width() - nova, antes.y(), nova, antes.height());
        else
            janela_->resize(nova, antes.height());
    }
    vista_->definir(texto, fase, largura);
}

// Only the middle third in each direction has to touch a screen: a capsule 120 wide is checked
// from 40 to 80, so one hanging partly over an edge is left where it is.
void Capsula::garantirNaTela() {
    if (!janela_->isVisible()) return;
    const Retangulo f = quadro();
    const Retangulo meio{f.x + f.largura / 3, f.y + f.altura / 3, f.largura / 3, f.altura / 3};
    for (const QScreen* tela : QGuiApplication::screens()) {
        if (seCruzam(meio, coordenadas::paraCore(QRectF(tela->geometry())))) return;
    }
    // Hidden first because mostrar returns at once for a visible window; with no origin it then
    // goes to the corner.
    janela_->hide();
    mostrar(std::nullopt);
}

}  // namespace tarvelo
