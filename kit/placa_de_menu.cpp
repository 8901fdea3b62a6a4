// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/placa_de_menu.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QWidgetAction>

#include <algorithm>
#include <cmath>

namespace tarvelo::PlacaDeMenu {

namespace {

constexpr int alturaDoTopo = 50;
constexpr int alturaDoRodape = 26;
// The right edge the switch and the brand line keep.
constexpr int margemDireita = 286;

// The plates are laid out in logical pixels, so their fonts are sized in pixels too: a
// larger font setting must not push the texts out of a 300-pixel row.
QFont fonte(double tamanho, QFont::Weight peso = QFont::Normal, bool fixa = false) {
    QFont f = fixa ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : QApplication::font();
    f.setPixelSize(int(std::lround(tamanho)));
    f.setWeight(peso);
    return f;
}

// Label colours of decreasing strength, from the text colour of the menu's palette, so
// they read on light and dark menus alike.
QColor textoComAlfa(const QWidget* w, double alfa) {
    QColor c = w->palette().color(QPalette::WindowText);
    c.setAlphaF(float(alfa));
    return c;
}
QColor secundaria(const QWidget* w) { return textoComAlfa(w, 0.55); }
QColor terciaria(const QWidget* w) { return textoComAlfa(w, 0.3); }
QColor quaternaria(const QWidget* w) { return textoComAlfa(w, 0.14); }

// Closes the menu that holds `w` (with every open submenu), then runs `acao` once the
// event loop turns again.
void fecharERodar(QWidget* w, const std::function<void()>& acao) {
    for (QWidget* p = w; p != nullptr; p = p->parentWidget()) {
        if (auto* menu = qobject_cast<QMenu*>(p)) {
            // While a menu is tracked every open level is a popup; closing the innermost
            // first leaves no submenu behind. Bounded: a popup that refuses to close must
            // not hang the click.
            for (int i = 0; i < 16 && QApplication::activePopupWidget() != nullptr; ++i)
                QApplication::activePopupWidget()->close();
            menu->close();
            break;
        }
    }
    QTimer::singleShot(0, qApp, acao);
}

// The state dot: a filled circle, not read out by screen readers.
class Sinal final : public QWidget {
public:
    Sinal(const QColor& cor, QWidget* pai) : QWidget(pai), cor_(cor) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(cor_);
        p.drawEllipse(QRectF(rect()));
    }

private:
    QColor cor_;
};

QLabel* rotulo(const QString& texto, const QFont& f, const QColor* cor, QWidget* pai) {
    auto* l = new QLabel(texto, pai);
    l->setFont(f);
    l->setTextFormat(Qt::PlainText);
    if (cor != nullptr) {
        QPalette paleta = l->palette();
        paleta.setColor(QPalette::WindowText, *cor);
        l->setPalette(paleta);
    }
    return l;
}

// A plate at least `largura` wide that takes the whole width the menu gives it: the parts
// placed against its right edge follow that edge.
class Placa final : public QWidget {
public:
    explicit Placa(int altura) {
        setMinimumWidth(largura);
        setFixedHeight(altura);
        resize(largura, altura);
    }

    // Lays the plate out now, and again whenever its width changes.
    void definirDisposicao(std::function<void(int)> dispor) {
        dispor_ = std::move(dispor);
        dispor_(width());
    }

protected:
    void resizeEvent(QResizeEvent* evento) override {
        QWidget::resizeEvent(evento);
        if (dispor_) dispor_(width());
    }

private:
    std::function<void(int)> dispor_;
};

// Where the right edge the parts keep lies in a plate `w` wide.
int direita(int w) { return w - (largura - margemDireita); }

QWidgetAction* acaoCom(QWidget* vista, QObject* pai) {
    auto* acao = new QWidgetAction(pai);
    acao->setDefaultWidget(vista);
    return acao;
}

}  // namespace

QColor ambar() { return QColor::fromRgbF(1.0f, 159.0f / 255, 10.0f / 255, 1.0f); }

Interruptor::Interruptor(bool ligado, QWidget* pai) : QAbstractButton(pai), ligado_(ligado) {
    setCheckable(true);
    setChecked(ligado);
    resize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (acao) fecharERodar(this, acao);
    });
}

void Interruptor::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF trilho = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(ligado_ ? palette().color(QPalette::Highlight) : quaternaria(this));
    p.drawRoundedRect(trilho, 9.5, 9.5);

    const double d = height() - 4;
    const double x = ligado_ ? width() - d - 2 : 2;
    const QRectF botao(x, 2, d, d);
    // A soft shadow just below the knob, drawn as a few widening rings of fading black.
    for (int i = 3; i >= 1; --i) {
        p.setBrush(QColor(0, 0, 0, 26 / i + 10));
        p.drawEllipse(botao.translated(0, 0.5).adjusted(-0.5 * i, -0.5 * i, 0.5 * i, 0.5 * i));
    }
    p.setBrush(Qt::white);
    p.drawEllipse(botao);
}

Link::Link(const QString& titulo, std::function<void()> acao_, QWidget* pai)
    : QAbstractButton(pai), acao(std::move(acao_)) {
    setText(titulo);
    setFont(fonte(12));
    setCursor(Qt::PointingHandCursor);
    resize(sizeHint());
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (acao) fecharERodar(this, acao);
    });
}

QSize Link::sizeHint() const {
    const QFontMetrics m(font());
    return {m.horizontalAdvance(text()) + 2, m.height() + 2};
}

void Link::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font());
    p.setPen(underMouse() ? palette().color(QPalette::WindowText) : secundaria(this));
    p.drawText(rect(), Qt::AlignCenter, text());
}

QWidgetAction* topo(const QString& nome, bool ligado, const QString& linha,
                    const std::optional<QString>& rotuloDoInterruptor, const std::optional<QColor>& corDoSinal,
                    std::function<void()> aoAlternar, QObject* pai) {
    const QFont fonteDaLinha = fonte(11.5);
    auto* vista = new Placa(alturaDoTopo);

    auto* icone = new QLabel(vista);
    icone->setGeometry(12, 9, 32, 32);
    const QIcon iconeDoApp = QApplication::windowIcon();
    if (!iconeDoApp.isNull()) icone->setPixmap(iconeDoApp.pixmap(QSize(32, 32), vista->devicePixelRatioF()));
    icone->setAlignment(Qt::AlignCenter);

    rotulo(nome, fonte(13, QFont::DemiBold), nullptr, vista)->setGeometry(52, 8, 180, 17);

    const QColor cor = corDoSinal ? *corDoSinal : ligado ? ambar() : terciaria(vista);
    auto* sinal = new Sinal(cor, vista);
    sinal->setObjectName(QStringLiteral("sinal"));
    sinal->setGeometry(53, 31, 7, 7);

    const QColor corDaLinha = secundaria(vista);
    QLabel* estado = rotulo(linha, fonteDaLinha, &corDaLinha, vista);
    estado->setObjectName(QStringLiteral("linha"));
    estado->setAccessibleName(linha);

    Interruptor* interruptor = nullptr;
    if (aoAlternar) {
        interruptor = new Interruptor(ligado, vista);
        interruptor->setAccessibleName(rotuloDoInterruptor.value_or(nome));
        interruptor->acao = std::move(aoAlternar);
    }
    // The switch against the right edge, centred on the row; the state line up to 16 before
    // it (up to the edge without one), cut at the end when it does not fit.
    vista->definirDisposicao([interruptor, estado, linha, fonteDaLinha](int w) {
        int fimDaLinha = direita(w);
        if (interruptor != nullptr) {
            interruptor->move(direita(w) - interruptor->width(), (alturaDoTopo - interruptor->height()) / 2);
            fimDaLinha = interruptor->x() - 16;
        }
        const int larguraDaLinha = std::max(0, fimDaLinha - 66);
        estado->setText(QFontMetrics(fonteDaLinha).elidedText(linha, Qt::ElideRight, larguraDaLinha));
        estado->setGeometry(66, 27, larguraDaLinha, 16);
    });
    return acaoCom(vista, pai);
}

QWidgetAction* rodape(const QString& marca, const TextoDoLink& sobre, const TextoDoLink& sair,
                      std::function<void()> aoSobre, std::function<void()> aoSair, QObject* pai) {
    auto* vista = new Placa(alturaDoRodape);

    int x = 14;
    const std::pair<const TextoDoLink*, std::function<void()>*> links[] = {{&sobre, &aoSobre}, {&sair, &aoSair}};
    bool primeiro = true;
    for (const auto& [texto, acao] : links) {
        if (!primeiro) {
            const QColor cor = terciaria(vista);
            QLabel* ponto = rotulo(QStringLiteral("·"), fonte(12), &cor, vista);
            ponto->setObjectName(QStringLiteral("separador"));
            ponto->adjustSize();
            ponto->move(x, alturaDoRodape - 5 - ponto->height());
            x += ponto->width() + 4;
        }
        primeiro = false;
        auto* link = new Link(texto->rotulo, std::move(*acao), vista);
        link->setAccessibleName(texto->frase);
        link->move(x, alturaDoRodape - 4 - link->height());
        x += link->width() + 4;
    }

    const QColor corDaMarca = secundaria(vista);
    QLabel* rotuloDaMarca = rotulo(marca, fonte(10.5, QFont::DemiBold, true), &corDaMarca, vista);
    rotuloDaMarca->setObjectName(QStringLiteral("marca"));
    rotuloDaMarca->adjustSize();
    vista->definirDisposicao([rotuloDaMarca](int w) {
        rotuloDaMarca->move(direita(w) - rotuloDaMarca->width(), alturaDoRodape - 6 - rotuloDaMarca->height());
    });
    return acaoCom(vista, pai);
}

}  // namespace tarvelo::PlacaDeMenu
