// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/desenho/barra_de_ferramentas.h"

#include "core/ferramenta.h"
#include "core/menu_texto.h"
#include "app/desenho/icone_desenhado.h"
#include "app/desenho/pintor_de_tracos.h"

#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>

namespace tarvelo {

namespace {

// The heads-up look: a dark translucent plate with light symbols.
const QColor corDoFundo(30, 30, 30, 217);
const QColor corDoTexto(242, 242, 242);
constexpr double raioDaBarra = 12;
constexpr double raioDaDica = 6;
constexpr int larguraDoBotao = 30;
constexpr int alturaDoBotao = 28;
// Also the width of a colour button, which makes the colours sit closer together than the 30-wide
// tools.
constexpr QSize tamanhoDaImagem(20, 20);
constexpr int distanciaDaDica = 6;

// The # selectors match the object names given in separador() and in the constructor's colour
// loop; a name changed on one side only loses its rule without any error. Colour buttons stay
// transparent under the pointer, so only the dot shows.
const char* const estiloDaBarra = R"(
QToolButton { border: none; border-radius: 6px; background: transparent; padding: 0; }
QToolButton:hover { background: rgba(255, 255, 255, 26); }
QToolButton:pressed { background: rgba(255, 255, 255, 46); }
QToolButton:checked { background: rgba(255, 255, 255, 66); }
QToolButton#cor:hover, QToolButton#cor:pressed { background: transparent; }
QFrame#separador { border: none; background: rgba(255, 255, 255, 56); }
)";

const char* simboloDa(Ferramenta ferramenta) {
    switch (ferramenta) {
    case Ferramenta::caneta: return "pencil.tip";
    case Ferramenta::marcaTexto: return "highlighter";
    case Ferramenta::seta: return "arrow.up.right";
    case Ferramenta::retangulo: return "rectangle";
    case Ferramenta::elipse: return "circle";
    case Ferramenta::texto: return "textformat";
    case Ferramenta::borracha: return "eraser";
    }
    return "";
}

QString texto(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// The colour dot: a 14-point dot of the colour in a 20-point image, and for the selected
// colour a white ring around it.
QIcon bolinha(CorClaranto cor, bool marcada) {
    // The colour and the mark are captured by value, so the drawing does not depend on this call's
    // locals whenever it runs.
    return iconeDesenhado(QSizeF(tamanhoDaImagem), [cor, marcada](QPainter& painter) {
        const QRectF imagem{QPointF(), QSizeF(tamanhoDaImagem)};
        painter.setPen(Qt::NoPen);
        painter.setBrush(corQt(cor));
        painter.drawEllipse(imagem.adjusted(3, 3, -3, -3));
        if (marcada) {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(Qt::white, 2));
            painter.drawEllipse(imagem.adjusted(1, 1, -1, -1));
        }
    });
}

// Created without a parent; the layout it is added to hands it to the panel, which then deletes
// it.
QFrame* separador() {
    auto* linha = new QFrame;
    linha->setObjectName(QStringLiteral("separador"));
    linha->setFixedSize(1, 20);
    return linha;
}

}  // namespace

// The button has no parent yet: the caller must add it to the bar's layout, which gives it to the
// panel.
BotaoComDica* BarraDeFerramentas::botao(const QString& simbolo, const QString& dica) {
    auto* b = new BotaoComDica;
    // Qualified because the parameter of the same name hides the function.
    b->setIcon(tarvelo::simbolo(simbolo));
    b->setIconSize(tamanhoDaImagem);
    b->setToolTip(dica);
    // With no symbol the button has no image, so the tooltip is all a screen reader has.
    b->setAccessibleName(dica);
    b->setFixedSize(larguraDoBotao, alturaDoBotao);
    return b;
}

// Builds the row from left to right: tools, colours, boards, then actions, with a separator
// between groups and another after undo and clear. `pacote` is read only here, so the texts keep
// the language the bar was built with.
BarraDeFerramentas::BarraDeFerramentas(const Pacote& pacote, Niveis& niveis)
    : janela_(std::make_unique<PainelSemTeclado>(niveis, Nivel::painel)),
      dica_(std::make_unique<PainelSemTeclado>(niveis, Nivel::dica, Qt::WindowTransparentForInput)) {
    janela_->definirFundo(corDoFundo, raioDaBarra);
    janela_->setStyleSheet(QString::fromLatin1(estiloDaBarra));
    auto* pilha = new QHBoxLayout(janela_.get());
    pilha->setSpacing(6);
    pilha->setContentsMargins(10, 6, 10, 6);
    // The panel takes exactly the size its buttons need and cannot be resized by other means.
    pilha->setSizeConstraint(QLayout::SetFixedSize);
    // Clicks are delivered in the panel's context: with the panel gone, nothing is called.
    const auto aoClicar = [&](BotaoComDica* b, auto acao) {
        QObject::connect(b, &QAbstractButton::clicked, janela_.get(), acao);
        // Adding the button also makes it a child of the panel, which the findChildren() calls
        // here and in the destructor rely on.
        pilha->addWidget(b);
    };

    for (const Ferramenta f : allCases<Ferramenta>()) {
        const QString dica = texto(MenuTexto::nome(f, pacote)) + QStringLiteral(" (") +
                             QChar::fromLatin1(tecla(f)).toUpper() + QStringLiteral(")");
        auto* b = botao(QString::fromLatin1(simboloDa(f)), dica);
        // A click toggles a checkable button by itself, even the one already chosen; marcar() is
        // what sets the marks from the actual state.
        b->setCheckable(true);
        botoesFerramenta_[f] = b;
        aoClicar(b, [this, f] { aoEscolherFerramenta(f); });
    }
    pilha->addWidget(separador(), 0, Qt::AlignVCenter);

    // The digit in the hint is the colour's place in allCases, counted from 1, so the third colour
    // shows "(3)" and reordering the enumeration renumbers the hints.
    int digito = 1;
    for (const CorClaranto c : allCases<CorClaranto>()) {
        const QString nome = texto(MenuTexto::nome(c, pacote));
        auto* b = new BotaoComDica;
        b->setObjectName(QStringLiteral("cor"));
        b->setIcon(bolinha(c, false));
        b->setIconSize(tamanhoDaImagem);
        b->setFixedSize(tamanhoDaImagem.width(), alturaDoBotao);
        b->setToolTip(QStringLiteral("%1 (%2)").arg(nome).arg(digito++));
        // The screen reader gets the name alone, without the digit that the tooltip adds.
        b->setAccessibleName(nome);
        botoesCor_[c] = b;
        aoClicar(b, [this, c] { aoEscolherCor(c); });
    }
    pilha->addWidget(separador(), 0, Qt::AlignVCenter);

    for (const auto& [quadro, simbolo, letra] : {std::tuple{Quadro::branco, "rectangle.fill", "W"},
                                                 std::tuple{Quadro::negro, "rectangle.inset.filled", "B"}}) {
        const QString dica = QStringLiteral("%1 (%2)").arg(texto(MenuTexto::nome(quadro, pacote)), letra);
        auto* b = botao(QString::fromLatin1(simbolo), dica);
        b->setCheckable(true);
        botoesQuadro_[quadro] = b;
        // The structured binding is copied into a capture of its own, because before C++20 a
        // lambda cannot capture a binding by name.
        aoClicar(b, [this, q = quadro] { aoEscolherQuadro(q); });
    }
    pilha->addWidget(separador(), 0, Qt::AlignVCenter);

    // Control plays the part of Command on Linux, and the canvas undoes on Ctrl+Z.
    botaoDesfazer_ = botao(QStringLiteral("arrow.uturn.backward"),
                           texto(pacote.traduzir("Desfazer")) + QStringLiteral(" (Ctrl+Z)"));
    aoClicar(botaoDesfazer_, [this] { aoDesfazer(); });
    botaoApagarTudo_ =
        botao(QStringLiteral("trash"), texto(pacote.traduzir("Apagar tudo")) + QStringLiteral(" (⌫)"));
    aoClicar(botaoApagarTudo_, [this] { aoApagarTudo(); });
    pilha->addWidget(separador(), 0, Qt::AlignVCenter);
    botaoSalvar_ = botao(QStringLiteral("square.and.arrow.down"),
                         texto(pacote.traduzir("Salvar a tela")) + QStringLiteral(" (Ctrl+S)"));
    aoClicar(botaoSalvar_, [this] { aoSalvar(); });
    botaoCopiar_ = botao(QStringLiteral("doc.on.doc"),
                         texto(pacote.traduzir("Copiar a tela")) + QStringLiteral(" (Ctrl+C)"));
    aoClicar(botaoCopiar_, [this] { aoCopiar(); });
    botaoSair_ = botao(QStringLiteral("xmark.circle.fill"),
                       texto(pacote.traduzir("Sair do desenho")) + QStringLiteral(" (Esc)"));
    aoClicar(botaoSair_, [this] { aoSair(); });

    // Runs after the last button is added, since a button added later would get no hint. The
    // separators are plain frames and are not matched.
    for (BotaoComDica* b : janela_->findChildren<BotaoComDica*>()) {
        b->aoEntrar = [this, b] { mostrarDica(*b); };
        b->aoSairDoBotao = [this] { esconderDica(); };
    }
    prepararDica();
    // Computes the layout now instead of at the first show, so the panel already has its final
    // size when it is placed.
    pilha->activate();
}

BarraDeFerramentas::~BarraDeFerramentas() {
    // Hiding a panel under the pointer sends its buttons a leave event, and the bar is
    // half gone by the time its panel is destroyed.
    for (BotaoComDica* b : janela_->findChildren<BotaoComDica*>()) {
        // An empty lambda can still be called, whereas a null std::function throws when called.
        b->aoEntrar = [] {};
        b->aoSairDoBotao = [] {};
    }
}

// Turns a panel into a text plate that takes no mouse input. The layout gives the label to the
// panel, so the returned pointer is not the caller's to delete and is valid only as long as the
// panel. The panel must not have a layout yet.
QLabel* BarraDeFerramentas::placaDeTexto(PainelSemTeclado& painel, double raio, int pixels, QMargins margens) {
    painel.definirFundo(corDoFundo, raio);
    painel.setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* texto = new QLabel;
    QFont fonte = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // Points of the layout are pixels at scale 1, so the size is in pixels.
    fonte.setPixelSize(pixels);
    fonte.setWeight(QFont::Medium);
    texto->setFont(fonte);
    QPalette cores = texto->palette();
    // A label draws its text in the WindowText role; the bar's style sheet is set on another
    // window and does not reach this one.
    cores.setColor(QPalette::WindowText, corDoTexto);
    texto->setPalette(cores);
    auto* caixa = new QHBoxLayout(&painel);
    caixa->setContentsMargins(margens);
    // Makes the plate grow and shrink with its text, which mostrarDica() relies on when it centres
    // the hint.
    caixa->setSizeConstraint(QLayout::SetFixedSize);
    caixa->addWidget(texto);
    return texto;
}

void BarraDeFerramentas::prepararDica() { textoDica_ = placaDeTexto(*dica_, raioDaDica, 12, QMargins(8, 4, 8, 4)); }

// Shows the given state without reporting it back: setChecked() does not emit clicked, so no
// choice callback runs. Colour buttons are not checkable, so their icons are redrawn with or
// without the ring. A board value that has no button leaves both board buttons unmarked.
void BarraDeFerramentas::marcar(Ferramenta ferramenta, CorClaranto cor, Quadro quadro) {
    for (const auto& [f, b] : botoesFerramenta_) b->setChecked(f == ferramenta);
    for (const auto& [c, b] : botoesCor_) b->setIcon(bolinha(c, c == cor));
    for (const auto& [q, b] : botoesQuadro_) b->setChecked(q == quadro);
}

void BarraDeFerramentas::mostrarDica(const QAbstractButton& botao) {
    // A button that is its own window has not been placed in the bar, so there is no position to
    // hang a hint from.
    if (botao.toolTip().isEmpty() || botao.isWindow()) return;
    textoDica_->setText(botao.toolTip());
    dicaAtual_ = botao.toolTip();
    // The new text only marks the layout as outdated; without this the size read next could still
    // be that of the previous hint.
    dica_->layout()->activate();
    const QSize tamanho = dica_->size();
    const double meioDoBotao = botao.mapToGlobal(QPointF(botao.width() / 2.0, 0)).x();
    const QRect barra = janela_->geometry();
    // Centred under the button and just below the bar: with the button's middle at x 400 and a
    // hint 90 wide, the left edge is 355; a bar at y 20 and 40 high puts the top at 20 + 40 + 6 =
    // 66.
    dica_->move(qRound(meioDoBotao - 0.5 * tamanho.width()), barra.y() + barra.height() + distanciaDaDica);
    // Shown last, once text, size and place are set, so it does not appear at the previous button
    // first.
    dica_->mostrar();
}

// Takes the bar's top-left corner in global coordinates and moves the panel before showing it, so
// it does not flash at its old place.
void BarraDeFerramentas::mostrarEm(QPoint topoEsquerda) {
    janela_->move(topoEsquerda);
    janela_->mostrar();
}

void BarraDeFerramentas::esconder() {
    // The hint is a window of its own and would stay on screen after the bar is hidden.
    esconderDica();
    janela_->hide();
}

void BarraDeFerramentas::esconderDica() {
    // dicaAtual_ holds a text only between mostrarDica() and this call, so it is cleared together
    // with the window.
    dicaAtual_.reset();
    dica_->hide();
}

}  // namespace tarvelo
