// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/boas_vindas.h"

#include "kit/marca_sorvanta.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QSvgRenderer>
#include <QTimer>
#include <QWindow>

#include <cmath>
#include <functional>
#include <optional>

namespace tarvelo::BoasVindas {

// Builds the welcome window from small painted widgets and returns the focus when it closes.
// mostrar() retires an earlier window, lays out a new one through vista(), notes which application
// is in front and only then shows it. The start button and the Return, Enter and Escape shortcuts
// lead to close() on the window, whose closeEvent() runs aoFechar; that reactivates the noted
// application on a later turn of the event loop. The current window and that application are kept
// in two function-level statics, janela() and anterior().
QColor osso() { return {237, 235, 230}; }
QColor preto() { return {11, 11, 12}; }
QColor campo() { return {94, 97, 82}; }
QColor faixa() { return {214, 211, 203}; }
QColor cartao() { return {246, 245, 241}; }

namespace {

constexpr qreal larguraDoCartao = 520.0 / 3 - 1;  // 172.67: 1-pixel gaps of strip colour
constexpr qreal passoDoCartao = 520.0 / 3;

// Sizes in the layout are pixels at 100 %; fonts are given in points, which the screen turns
// into pixels by its logical resolution.
QFont emPixels(QFont fonte, qreal pixels) {
    // 12 pixels at 96 dpi become 12 * 72 / 96 = 9 points. Without a screen 96 is assumed.
    const QScreen* tela = QGuiApplication::primaryScreen();
    const qreal dpi = tela != nullptr ? tela->logicalDotsPerInchY() : 96.0;
    fonte.setPointSizeF(pixels * 72.0 / dpi);
    return fonte;
}

QFont sistema(qreal pixels, QFont::Weight peso = QFont::Normal) {
    QFont f = emPixels(QApplication::font(), pixels);
    f.setWeight(peso);
    return f;
}

QFont mono(qreal pixels) {
    QFont f = emPixels(QFontDatabase::systemFont(QFontDatabase::FixedFont), pixels);
    f.setWeight(QFont::DemiBold);
    return f;
}

QColor comAlfa(QColor cor, qreal alfa) {
    cor.setAlphaF(float(alfa));
    return cor;
}

// A label sized to its text, placed by its bottom-left corner measured from the bottom-left
// of a parent `alturaDoPai` high.
QLabel* rotulo(QWidget* pai, const QString& texto, const QFont& fonte, const QColor& cor, qreal x, qreal y,
               int alturaDoPai) {
    auto* r = new QLabel(texto, pai);
    r->setFont(fonte);
    QPalette p = r->palette();
    p.setColor(QPalette::WindowText, cor);
    r->setPalette(p);
    r->adjustSize();
    // Qt counts y downwards, so the bottom edge is turned into a top: in the band, y = 64 puts the
    // label's bottom at 176 - 64 = 112 and its top one label height above. adjustSize() must come
    // first, as height() is used here.
    r->move(qRound(x), alturaDoPai - qRound(y) - r->height());
    return r;
}

class Fundo final : public QWidget {
public:
    Fundo(const QColor& cor, QWidget* pai) : QWidget(pai), cor_(cor) {}

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), cor_); }

private:
    QColor cor_;
};

class Faixa final : public QWidget {
public:
    Faixa(int cartoes, QWidget* pai) : QWidget(pai), cartoes_(cartoes) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), faixa());
        // Cards start at 0, 173.33 and 346.67 and are 172.33 wide, so the strip's colour shows
        // between them. Starting at y = 1 and 120 high in a strip of 122, they also leave one
        // pixel above and below.
        for (int i = 0; i < cartoes_; ++i) p.fillRect(QRectF(i * passoDoCartao, 1, larguraDoCartao, 120), cartao());
    }

private:
    int cartoes_;
};

class Icone final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // Read at paint time, so an icon set later shows from the next repaint on.
        QApplication::windowIcon().paint(&p, rect());
    }
};

class Marca final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        MarcaSorvanta::clara().render(&p, QRectF(rect()));
    }
};

class Janela final : public QWidget {
public:
    // CustomizeWindowHint drops the default title bar controls; only the title and the close
    // button are asked for again.
    Janela()
        : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowCloseButtonHint) {}

    // Set to nothing when a newer window replaces this one: then closing it hands nothing back.
    std::function<void()> aoFechar;

protected:
    void closeEvent(QCloseEvent* evento) override {
        QWidget::closeEvent(evento);
        // An ignored close leaves the window open, so nothing is handed back then.
        if (evento->isAccepted() && aoFechar) aoFechar();
    }
    // Movable by its background: labels pass their presses on to here.
    void mousePressEvent(QMouseEvent* evento) override {
        // windowHandle() is null until the native window exists. The move itself is carried out by
        // the window system.
        if (evento->button() == Qt::LeftButton && windowHandle() != nullptr) windowHandle()->startSystemMove();
    }
};

// The QPointer turns null by itself once the window is deleted. A closed window still exists,
// hence the visibility test in aberta().
QPointer<Janela>& janela() {
    static QPointer<Janela> j;
    return j;
}

// The application to reactivate on close; empty when none was in front or the focus has already
// been handed back.
std::optional<AppAtiva>& anterior() {
    static std::optional<AppAtiva> a;
    return a;
}

// Another window of ours with a title bar keeps the focus in the application.
bool outraJanelaComTitulo(const QWidget* exceto) {
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (w == exceto || !w->isVisible()) continue;
        const Qt::WindowType tipo = w->windowType();
        // Tool windows, popups and tooltips do not count, nor, by the next test, do windows whose
        // flags do away with the frame.
        if (tipo != Qt::Window && tipo != Qt::Dialog) continue;
        if (w->windowFlags() & (Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint)) continue;
        return true;
    }
    return false;
}

}  // namespace

BotaoDaMarca::BotaoDaMarca(const QString& titulo, const QColor& fundo, const QColor& letra, QWidget* pai)
    : QPushButton(titulo, pai), fundo_(fundo), letra_(letra) {
    setFlat(true);
    // Return and Enter reach it through the window's shortcuts; a focus ring would only
    // clutter the one control there is.
    setFocusPolicy(Qt::NoFocus);
    // Set before resize() below, because sizeHint() measures the title with font().
    setFont(sistema(13, QFont::DemiBold));
    setCursor(Qt::PointingHandCursor);
    resize(sizeHint());
}

QSize BotaoDaMarca::sizeHint() const {
    // 16 pixels on each side of the title: one 61.2 wide gives 62 + 32 = 94. Rounding up keeps the
    // last letter from being cut.
    return {int(std::ceil(QFontMetricsF(font()).horizontalAdvance(text()))) + 32, 30};
}

void BotaoDaMarca::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), isDown() ? comAlfa(fundo_, 0.8) : fundo_);
    p.setPen(letra_);
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, text());
}

QString rodape(const QString& versao, const QString& copyright) {
    return versao + QStringLiteral(" · ") + copyright;
}

QWidget* vista(const Conteudo& conteudo, QWidget* pai) {
    auto* v = new Fundo(osso(), pai);
    // The children are placed by fixed coordinates and not by a layout, so the view must not be
    // resized. They belong to v and are deleted with it.
    v->setFixedSize(largura, altura);

    auto* banda = new Fundo(conteudo.cor, v);
    banda->setObjectName(QStringLiteral("banda"));
    banda->setGeometry(0, 0, largura, 176);
    rotulo(banda, conteudo.codigo, mono(11), comAlfa(osso(), 0.8), 24, 118, 176)->setObjectName(QStringLiteral("codigo"));
    rotulo(banda, conteudo.nome, fonteDaMarca(46), osso(), 22, 64, 176)->setObjectName(QStringLiteral("nome"));
    rotulo(banda, conteudo.frase, sistema(14), osso(), 24, 26, 176)->setObjectName(QStringLiteral("frase"));
    auto* icone = new Icone(banda);
    icone->setObjectName(QStringLiteral("icone"));
    // The top is at 54, which leaves the icon's bottom 46 above the band's.
    icone->setGeometry(420, 176 - 46 - 76, 76, 76);

    // Fewer gestures give fewer cards, and the rest of the strip stays plain. The painted cards
    // and the labels below share this count so that they match.
    const int cartoes = int(std::min<std::size_t>(conteudo.gestos.size(), 3));
    auto* tira = new Faixa(cartoes, v);
    tira->setObjectName(QStringLiteral("cartoes"));
    tira->setGeometry(0, 176, largura, 122);
    for (int i = 0; i < cartoes; ++i) {
        const Gesto& g = conteudo.gestos[std::size_t(i)];
        const qreal x = i * passoDoCartao + 14;
        // The spaces give the dark background some room on either side of the text.
        auto* tecla = new QLabel(QStringLiteral(" ") + g.tecla + QStringLiteral(" "), tira);
        tecla->setObjectName(QStringLiteral("tecla%1").arg(i));
        tecla->setFont(mono(11));
        tecla->setAutoFillBackground(true);
        QPalette p = tecla->palette();
        p.setColor(QPalette::Window, preto());
        p.setColor(QPalette::WindowText, osso());
        tecla->setPalette(p);
        tecla->adjustSize();
        // Card top at 1, label 14 below it.
        tecla->move(qRound(x), 1 + 120 - 106);
        const int alturaDaTecla = tecla->height();

        auto* descricao = new QLabel(g.descricao, tira);
        descricao->setObjectName(QStringLiteral("descricao%1").arg(i));
        descricao->setFont(sistema(12.5));
        descricao->setWordWrap(true);
        descricao->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        QPalette pd = descricao->palette();
        pd.setColor(QPalette::WindowText, preto());
        descricao->setPalette(pd);
        // The description takes what the key label leaves: below a label 17 high it is 71 high and
        // runs from 40 to 111, which is 8 below the label and 10 above the card's bottom at 121.
        const int alturaDaDescricao = 106 - alturaDaTecla - 18;
        descricao->setGeometry(qRound(x), 1 + 120 - 10 - alturaDaDescricao, qRound(434.0 / 3), alturaDaDescricao);
    }

    rotulo(v, conteudo.dica, sistema(12), campo(), 20, 37, altura)->setObjectName(QStringLiteral("dica"));
    auto* marca = new Marca(v);
    marca->setObjectName(QStringLiteral("marca"));
    marca->setAccessibleName(QStringLiteral("Sorvanta"));
    marca->setGeometry(20, altura - 15 - 13, 57, 13);
    rotulo(v, rodape(conteudo.versao), sistema(11), comAlfa(campo(), 0.8), 20 + 57 + 10, 14, altura)
        ->setObjectName(QStringLiteral("rodape"));

    auto* botao = new BotaoDaMarca(conteudo.botao, preto(), osso(), v);
    botao->setObjectName(QStringLiteral("comecar"));
    // The strip ends at 176 + 122 = 298, leaving 66 for the footer; a button 30 high is centred
    // there with its top at 364 - 18 - 30 = 316. Its right edge stays at 500 whatever the title's
    // width.
    botao->move(500 - botao->width(), altura - qRound((66 - botao->height()) * 0.5) - botao->height());
    // Return and the keypad's Enter are separate keys in Qt, so each gets a shortcut. Both use
    // click(), and so end in the same clicked signal as the mouse.
    for (const int tecla : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* atalho = new QShortcut(QKeySequence(tecla), v);
        QObject::connect(atalho, &QShortcut::activated, botao, &QPushButton::click);
    }
    // The start action: close the window this view sits in. Escape closes it as well, the
    // way any window that only informs closes.
    QObject::connect(botao, &QPushButton::clicked, v, [v] { v->window()->close(); });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), v);
    // window() is looked up when the key is pressed, so the view can be put into another window
    // after it was built.
    QObject::connect(escape, &QShortcut::activated, v, [v] { v->window()->close(); });
    return v;
}

void mostrar(const Conteudo& conteudo, AppDaFrente& frente) {
    if (Janela* velha = janela()) {
        // Replaced, not closed by the user: the focus stays for the new window.
        velha->aoFechar = nullptr;
        velha->close();
        // close() only hides the window, so it is deleted here. deleteLater() waits for the event
        // loop, so a call made from one of the old window's own handlers does not destroy it
        // underneath them.
        velha->deleteLater();
    }

    auto* nova = new Janela;
    nova->setWindowTitle(conteudo.titulo);
    // The window must outlive its closing: the timer in aoFechar has it as context and would be
    // dropped with it. It goes when the next mostrar() replaces it.
    nova->setAttribute(Qt::WA_DeleteOnClose, false);
    QPalette p = nova->palette();
    p.setColor(QPalette::Window, osso());
    nova->setPalette(p);
    QWidget* conteudoVisto = vista(conteudo, nova);
    nova->setFixedSize(conteudoVisto->size());

    // The window opens on the screen the user is pointing at; screenAt() gives null where no
    // screen covers the point.
    QScreen* tela = QGuiApplication::screenAt(QCursor::pos());
    if (tela == nullptr) tela = QGuiApplication::primaryScreen();
    if (tela != nullptr) {
        QRect quadro(QPoint(), nova->size());
        quadro.moveCenter(tela->availableGeometry().center());
        nova->move(quadro.topLeft());
    }
    janela() = nova;

    // Whoever is in front now gets the focus back; our own window in front (the welcome
    // being replaced) keeps the earlier answer.
    const std::optional<AppAtiva> naFrente = frente.frente();
    // The front application is asked for before show(), which would put the new window there. No
    // answer also clears an older note, so that closing does not bring forward an application from
    // an earlier time.
    if (!naFrente)
        anterior().reset();
    else if (!ehEstaAplicacao(*naFrente))
        anterior() = naFrente;

    nova->aoFechar = [&frente, nova] {
        // The window being closed is still visible at this point, so it has to be left out of the
        // search.
        if (outraJanelaComTitulo(nova)) return;
        // After the close has gone through, so the window manager does not hand the focus
        // to whatever lies below first.
        QTimer::singleShot(0, nova, [&frente] {
            // exchange() empties the note, so it serves for one handover only. An application that
            // has ended meanwhile is not activated.
            const std::optional<AppAtiva> volta = std::exchange(anterior(), std::nullopt);
            if (volta && !frente.terminou(*volta)) frente.ativar(*volta);
        });
    };

    nova->show();
    nova->raise();
    nova->activateWindow();
}

QWidget* aberta() {
    QWidget* j = janela();
    return j != nullptr && j->isVisible() ? j : nullptr;
}

QFont fonteDaMarca(qreal tamanho) {
    QFont fonte;
    // Checked by name because QFont silently substitutes another family for a missing one, and the
    // weight and stretch of the fallback would then not be applied.
    if (QFontDatabase::families().contains(QStringLiteral("Barlow Condensed"))) {
        fonte = QFont(QStringLiteral("Barlow Condensed"));
        fonte.setWeight(QFont::ExtraBold);
    } else {
        fonte = QApplication::font();
        fonte.setWeight(QFont::Black);
        fonte.setStretch(QFont::Condensed);
    }
    return emPixels(fonte, tamanho);
}

}  // namespace tarvelo::BoasVindas
