// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/desenho/barra_de_ferramentas.h"
#include "app/desenho/icone_desenhado.h"
#include "app/desenho/pintor_de_tracos.h"
#include "auxiliares.h"
#include "core/enums.h"
#include "i18n/pacote_qt.h"
#include "i18n/traducao.h"
#include "plataforma/falsa/niveis_falsos.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEnterEvent>
#include <QFrame>
#include <QHelpEvent>
#include <QToolTip>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace tarvelo {
namespace {

// Checks the drawing toolbar from the outside: layout, texts, callbacks, marked state, painted
// pixels, the tip panel and the window flags. The bar reports a press through a callback and shows
// as selected what its owner passes to marcar, so tests press and mark in turn as an owner would.
// emOrdem flattens the button maps and the action buttons into one list, and the layout and text
// tests compare against that order. Tests that need the bar on screen put it at the point below,
// from which the tip's expected height on the screen is worked out.
constexpr QPoint ondeABarraFica(200, 40);

// Every button of the bar in the order it shows them.
std::vector<BotaoComDica*> emOrdem(BarraDeFerramentas& barra) {
    // The maps are walked in key order, which gives fixed indices: tools 0 to 6, colours 7 to 11,
    // boards 12 and 13, actions 14 to 18. The expected text lists depend on them.
    std::vector<BotaoComDica*> botoes;
    for (const auto& [f, b] : barra.botoesFerramenta()) botoes.push_back(b);
    for (const auto& [c, b] : barra.botoesCor()) botoes.push_back(b);
    for (const auto& [q, b] : barra.botoesQuadro()) botoes.push_back(b);
    botoes.push_back(&barra.botaoDesfazer());
    botoes.push_back(&barra.botaoApagarTudo());
    botoes.push_back(&barra.botaoSalvar());
    botoes.push_back(&barra.botaoCopiar());
    botoes.push_back(&barra.botaoSair());
    return botoes;
}

// Delivers the event straight to the button, so no real pointer has to move. The local and global
// positions name the same point, as in an event from Qt.
void entrar(QWidget& botao) {
    const QPointF meio(botao.width() / 2.0, botao.height() / 2.0);
    QEnterEvent evento(meio, meio, botao.mapToGlobal(meio));
    QApplication::sendEvent(&botao, &evento);
}

// Counterpart of entrar. A plain QEvent is enough, since leaving carries no position.
void sair(QWidget& botao) {
    QEvent evento(QEvent::Leave);
    QApplication::sendEvent(&botao, &evento);
}

// Allows one step per channel for rounding while painting and blending: 201 passes for 200, 202
// does not. Alpha gets no such margin, so a half-covered edge pixel fails even when its colour is
// right.
bool quaseIgual(QRgb pixel, QColor esperada) {
    return std::abs(qRed(pixel) - esperada.red()) <= 1 && std::abs(qGreen(pixel) - esperada.green()) <= 1 &&
           std::abs(qBlue(pixel) - esperada.blue()) <= 1 && qAlpha(pixel) == 255;
}

// One pixel that is both nearly opaque and nearly white is enough. A blank image fails on alpha
// and a dark symbol fails on grey.
bool temPixelClaro(const QImage& imagem) {
    for (int y = 0; y < imagem.height(); ++y) {
        for (int x = 0; x < imagem.width(); ++x) {
            const QRgb p = imagem.pixel(x, y);
            if (qAlpha(p) > 200 && qGray(p) > 200) return true;
        }
    }
    return false;
}

// pacote and niveis are declared before barra because it is built from them and must be destroyed
// first. Every test gets a new fixture, so no mark carries over from one to the next.
class BarraTest : public testing::Test {
protected:
    PacoteSemTraducao pacote;
    falsa::NiveisFalsos niveis;
    BarraDeFerramentas barra{pacote, niveis};
};

TEST_F(BarraTest, LaysOutToolsColoursBoardsAndActionsSeparatedInOrder) {
    ASSERT_EQ(barra.botoesFerramenta().size(), 7u);
    ASSERT_EQ(barra.botoesCor().size(), 5u);
    ASSERT_EQ(barra.botoesQuadro().size(), 2u);
    // Having no board is a state without a button of its own: it shows as both board buttons off.
    EXPECT_EQ(barra.botoesQuadro().count(Quadro::nenhum), 0u);

    // What the row holds, left to right: B a button (in the expected order), | a separator.
    const std::vector<BotaoComDica*> botoes = emOrdem(barra);
    // 19 buttons and 4 separators make 23 places. Undo and erase all form one group; save, copy
    // and leave form the last.
    const std::string forma = "BBBBBBB|BBBBB|BB|BB|BBB";
    auto* pilha = qobject_cast<QBoxLayout*>(barra.janela().layout());
    ASSERT_NE(pilha, nullptr);
    ASSERT_EQ(pilha->count(), int(forma.size()));
    // Moves on at buttons only, so separators do not shift the comparison with emOrdem.
    std::size_t proximo = 0;
    for (int i = 0; i < pilha->count(); ++i) {
        SCOPED_TRACE(i);
        QWidget* item = pilha->itemAt(i)->widget();
        // A layout item that is a spacer or a stretch has no widget and would stop the test here.
        ASSERT_NE(item, nullptr);
        if (forma[std::size_t(i)] == '|') {
            EXPECT_NE(qobject_cast<QFrame*>(item), nullptr);
            EXPECT_EQ(item->size(), QSize(1, 20));
        } else {
            EXPECT_EQ(item, botoes[proximo++]);
        }
    }
    EXPECT_EQ(pilha->direction(), QBoxLayout::LeftToRight);
    EXPECT_EQ(pilha->spacing(), 6);
    EXPECT_EQ(pilha->contentsMargins(), QMargins(10, 6, 10, 6));
    EXPECT_EQ(barra.janela().size(), pilha->sizeHint());
    for (BotaoComDica* b : botoes) {
        // Colour buttons carry the object name "cor" and are left out of the width check.
        if (b->objectName() != QStringLiteral("cor")) {
            EXPECT_EQ(b->width(), 30) << b->toolTip().toStdString();
        }
    }
}

struct Textos {
    std::string nome;
    // A factory and not a package, because gtest copies its parameters and a unique_ptr cannot be
    // copied. Each run of the test also gets a package of its own.
    std::function<std::unique_ptr<Pacote>()> pacote;
    std::vector<QString> dicas;
    std::vector<QString> nomesAcessiveis;
};

// gtest finds this function through the parameter's namespace and uses it in its messages; without
// it the struct would be printed as raw bytes.
void PrintTo(const Textos& textos, std::ostream* saida) {
    *saida << textos.nome;
}

class TextosDaBarra : public testing::TestWithParam<Textos> {};

TEST_P(TextosDaBarra, TooltipsNameTheChoiceAndItsKey) {
    const auto pacote = GetParam().pacote();
    falsa::NiveisFalsos niveis;
    BarraDeFerramentas barra(*pacote, niveis);
    const std::vector<BotaoComDica*> botoes = emOrdem(barra);
    // Checked before the loop because the expected lists are indexed by button. nomesAcessiveis is
    // derived from dicas and so has the same length.
    ASSERT_EQ(botoes.size(), GetParam().dicas.size());
    for (std::size_t i = 0; i < botoes.size(); ++i) {
        EXPECT_EQ(botoes[i]->toolTip(), GetParam().dicas[i]);
        EXPECT_EQ(botoes[i]->accessibleName(), GetParam().nomesAcessiveis[i]);
    }
}

// A colour's accessible name leaves out the key that its tip shows: index 7 turns from "Amarelo
// (1)" into "Amarelo", and so on up to index 11. Other buttons use the tip for both. dicas is
// taken by value, so the caller's list stays whole.
std::vector<QString> nomesAcessiveis(std::vector<QString> dicas, const std::vector<QString>& cores) {
    for (std::size_t i = 0; i < cores.size(); ++i) dicas[7 + i] = cores[i];
    return dicas;
}

// Must follow the order of emOrdem, since button i is compared with entry i.
const std::vector<QString> dicasEmPortugues = {
    "Caneta (P)",     "Marca-texto (M)", "Seta (A)",          "Retângulo (R)",    "Elipse (O)",
    "Texto (T)",      "Borracha (E)",    "Amarelo (1)",       "Vermelho (2)",     "Azul (3)",
    "Verde (4)",      "Rosa (5)",        "Quadro branco (W)", "Quadro negro (B)", "Desfazer (Ctrl+Z)",
    "Apagar tudo (⌫)", "Salvar a tela (Ctrl+S)", "Copiar a tela (Ctrl+C)", "Sair do desenho (Esc)"};
// Keys do not change with the language: Borracha and Eraser are both on E, Quadro negro and
// Blackboard both on B.
const std::vector<QString> dicasEmIngles = {
    "Pen (P)",   "Highlighter (M)", "Arrow (A)",         "Rectangle (R)",     "Ellipse (O)", "Text (T)",
    "Eraser (E)", "Yellow (1)",      "Red (2)",           "Blue (3)",          "Green (4)",   "Pink (5)",
    "Whiteboard (W)", "Blackboard (B)", "Undo (Ctrl+Z)", "Erase all (⌫)",
    "Save the screen (Ctrl+S)", "Copy the screen (Ctrl+C)", "Leave drawing (Esc)"};

INSTANTIATE_TEST_SUITE_P(
    Idiomas, TextosDaBarra,
    testing::Values(
        Textos{"PortugueseKeysWithoutTranslation", [] { return std::make_unique<PacoteSemTraducao>(); },
               dicasEmPortugues,
               nomesAcessiveis(dicasEmPortugues, {"Amarelo", "Vermelho", "Azul", "Verde", "Rosa"})},
        Textos{"EnglishFromATable",
               [] {
                   // The table holds bare names without keys. The bar looks up "Caneta", gets
                   // "Pen" and adds the key afterwards, which gives "Pen (P)"; an entry such as
                   // "Caneta (P)" would never be looked up.
                   return std::make_unique<PacoteTabela>(PacoteTabela{
                       {"Caneta", "Pen"},        {"Marca-texto", "Highlighter"},  {"Seta", "Arrow"},
                       {"Retângulo", "Rectangle"}, {"Elipse", "Ellipse"},           {"Texto", "Text"},
                       {"Borracha", "Eraser"},   {"Amarelo", "Yellow"},           {"Vermelho", "Red"},
                       {"Azul", "Blue"},         {"Verde", "Green"},              {"Rosa", "Pink"},
                       {"Quadro branco", "Whiteboard"}, {"Quadro negro", "Blackboard"}, {"Desfazer", "Undo"},
                       {"Apagar tudo", "Erase all"}, {"Salvar a tela", "Save the screen"},
                       {"Copiar a tela", "Copy the screen"}, {"Sair do desenho", "Leave drawing"}});
               },
               dicasEmIngles, nomesAcessiveis(dicasEmIngles, {"Yellow", "Red", "Blue", "Green", "Pink"})}),
    [](const testing::TestParamInfo<Textos>& info) { return info.param.nome; });

using teste::PacoteQueAnota;

// The bar is built once with a package that notes the keys it is asked for, one for each of the 19
// buttons. A key with no translation comes back unchanged, so a result equal to its key counts as
// missing. A word spelt alike in both languages would therefore fail too.
TEST(BarraDeFerramentas, EveryTextItLooksUpHasAShippedEnglishTranslation) {
    PacoteQueAnota anotador;
    falsa::NiveisFalsos niveis;
    { BarraDeFerramentas barra(anotador, niveis); }
    ASSERT_EQ(anotador.chaves.size(), 19u);
    ASSERT_TRUE(instalarTraducao(QStringLiteral("en")));
    const PacoteQt qt;
    for (const std::string& chave : anotador.chaves) EXPECT_NE(qt.traduzir(chave), chave) << chave;
    // The installed translation outlives this test, so Portuguese is put back for the ones that
    // follow.
    instalarTraducao(QStringLiteral("pt"));
}

TEST_F(BarraTest, EachButtonReportsItsOwnChoice) {
    // Each callback writes its kind and value here, so a press that reaches the wrong callback and
    // one that carries the wrong value both show up in the text.
    std::vector<std::string> ouvido;
    barra.aoEscolherFerramenta = [&](Ferramenta f) { ouvido.push_back("ferramenta " + std::string(rawValue(f))); };
    barra.aoEscolherCor = [&](CorClaranto c) { ouvido.push_back("cor " + std::string(rawValue(c))); };
    barra.aoEscolherQuadro = [&](Quadro q) { ouvido.push_back("quadro " + std::string(rawValue(q))); };
    barra.aoDesfazer = [&] { ouvido.push_back("desfazer"); };
    barra.aoApagarTudo = [&] { ouvido.push_back("apagarTudo"); };
    barra.aoSalvar = [&] { ouvido.push_back("salvar"); };
    barra.aoCopiar = [&] { ouvido.push_back("copiar"); };
    barra.aoSair = [&] { ouvido.push_back("sair"); };

    std::vector<std::pair<QAbstractButton*, std::string>> casos;
    for (const auto& [f, b] : barra.botoesFerramenta()) {
        casos.emplace_back(b, "ferramenta " + std::string(rawValue(f)));
    }
    for (const auto& [c, b] : barra.botoesCor()) casos.emplace_back(b, "cor " + std::string(rawValue(c)));
    casos.emplace_back(barra.botoesQuadro().at(Quadro::branco), "quadro branco");
    casos.emplace_back(barra.botoesQuadro().at(Quadro::negro), "quadro negro");
    casos.emplace_back(&barra.botaoDesfazer(), "desfazer");
    casos.emplace_back(&barra.botaoApagarTudo(), "apagarTudo");
    casos.emplace_back(&barra.botaoSalvar(), "salvar");
    casos.emplace_back(&barra.botaoCopiar(), "copiar");
    casos.emplace_back(&barra.botaoSair(), "sair");
    ASSERT_EQ(casos.size(), 19u);
    // The tool buttons' keys are the tools in order, so a wrong index would show here.
    EXPECT_EQ(casos[5].second, "ferramenta " + std::string(rawValue(Ferramenta::texto)));
    EXPECT_EQ(casos[5].first->toolTip(), QStringLiteral("Texto (T)"));

    for (const auto& [botao, esperado] : casos) {
        ouvido.clear();
        botao->click();
        // The whole list is compared, so a button that reports twice, or sets off a second
        // callback, fails as well as one that stays silent.
        EXPECT_EQ(ouvido, std::vector<std::string>{esperado}) << botao->toolTip().toStdString();
    }
}

TEST_F(BarraTest, MarcarSelectsExactlyTheGivenToolAndBoard) {
    struct Caso {
        const char* nome;
        Ferramenta ferramenta;
        Quadro quadro;
    };
    // The three cases run on the same bar, so each call must also clear what the one before it
    // selected. The last has to turn off the black board without turning another on.
    for (const Caso& caso : {Caso{"text tool, white board", Ferramenta::texto, Quadro::branco},
                             Caso{"pen, black board", Ferramenta::caneta, Quadro::negro},
                             Caso{"eraser, no board", Ferramenta::borracha, Quadro::nenhum}}) {
        SCOPED_TRACE(caso.nome);
        barra.marcar(caso.ferramenta, CorClaranto::azul, caso.quadro);
        for (const auto& [f, b] : barra.botoesFerramenta()) EXPECT_EQ(b->isChecked(), f == caso.ferramenta);
        for (const auto& [q, b] : barra.botoesQuadro()) EXPECT_EQ(b->isChecked(), q == caso.quadro);
    }
}

TEST_F(BarraTest, PressingTheSelectedBoardThenMarkingNoBoardLeavesBothOff) {
    barra.marcar(Ferramenta::caneta, CorClaranto::amarelo, Quadro::branco);
    QAbstractButton* branco = barra.botoesQuadro().at(Quadro::branco);
    // Qt changes a checkable button's state on a click by itself, before the owner has decided
    // anything. The call to marcar that follows must win whatever state the click left behind.
    branco->click();
    barra.marcar(Ferramenta::caneta, CorClaranto::amarelo, Quadro::nenhum);
    EXPECT_FALSE(branco->isChecked());
    EXPECT_FALSE(barra.botoesQuadro().at(Quadro::negro)->isChecked());
}

// Stands for an owner that refuses the change: the press may already have moved the selection to
// the ellipse, and marking the arrow again must bring it back with no other tool left on.
TEST_F(BarraTest, PressingAnotherToolIsUndoneWhenTheOwnerMarksTheOldOne) {
    barra.marcar(Ferramenta::seta, CorClaranto::amarelo, Quadro::nenhum);
    barra.botoesFerramenta().at(Ferramenta::elipse)->click();
    barra.marcar(Ferramenta::seta, CorClaranto::amarelo, Quadro::nenhum);
    for (const auto& [f, b] : barra.botoesFerramenta()) EXPECT_EQ(b->isChecked(), f == Ferramenta::seta);
}

TEST_F(BarraTest, ColourDotIsTheColourWithAWhiteRingOnlyWhenMarked) {
    barra.marcar(Ferramenta::caneta, CorClaranto::verde, Quadro::nenhum);
    for (const double escala : {1.0, 2.0}) {
        for (const auto& [cor, botao] : barra.botoesCor()) {
            SCOPED_TRACE(std::string(rawValue(cor)) + " at " + std::to_string(escala));
            const QImage imagem = botao->icon().pixmap(QSize(20, 20), escala).toImage();
            ASSERT_EQ(imagem.size(), QSize(20, 20) * escala);
            // Takes points and gives device pixels: (10, 1) is pixel (20, 2) at scale 2. The
            // fraction in 19.5 reaches the last pixel at both scales, 19 and 39.
            const auto em = [&](double x, double y) { return imagem.pixel(int(x * escala), int(y * escala)); };
            EXPECT_TRUE(quaseIgual(em(10, 10), corQt(cor)));
            EXPECT_TRUE(quaseIgual(em(6, 10), corQt(cor)));
            // The ring is 2 points wide around the image's edge, one point clear of the dot.
            const bool marcada = cor == CorClaranto::verde;
            if (marcada) {
                EXPECT_TRUE(quaseIgual(em(10, 1), Qt::white));
                EXPECT_TRUE(quaseIgual(em(1, 10), Qt::white));
            } else {
                EXPECT_EQ(qAlpha(em(10, 1)), 0);
                EXPECT_EQ(qAlpha(em(1, 10)), 0);
            }
            // Opposite corners lie outside the circle, so they stay transparent with or without
            // the ring.
            EXPECT_EQ(qAlpha(em(0, 0)), 0);
            EXPECT_EQ(qAlpha(em(19.5, 19.5)), 0);
        }
    }
    // Marking another colour has to redraw two icons, the one that loses the ring and the one that
    // gains it. They are fetched again because a QImage taken earlier would not change.
    barra.marcar(Ferramenta::caneta, CorClaranto::amarelo, Quadro::nenhum);
    const QImage verde = barra.botoesCor().at(CorClaranto::verde)->icon().pixmap(QSize(20, 20), 1.0).toImage();
    const QImage amarelo = barra.botoesCor().at(CorClaranto::amarelo)->icon().pixmap(QSize(20, 20), 1.0).toImage();
    EXPECT_EQ(qAlpha(verde.pixel(10, 1)), 0);
    EXPECT_TRUE(quaseIgual(amarelo.pixel(10, 1), Qt::white));
}

TEST_F(BarraTest, PaintsARoundedDarkPlateWithTheDotsOnIt) {
    barra.marcar(Ferramenta::caneta, CorClaranto::amarelo, Quadro::nenhum);
    // The image starts out transparent, so the alpha read below is that of the plate itself.
    const QImage imagem = teste::renderizar(barra.janela());
    // The corner is outside the radius, the plate is dark and translucent.
    EXPECT_EQ(qAlpha(imagem.pixel(0, 0)), 0);
    // Row 2 lies inside the layout's top margin of 6, above the buttons, so this pixel shows the
    // bare plate.
    const QRgb plate = imagem.pixel(imagem.width() / 2, 2);
    EXPECT_GT(qAlpha(plate), 180);
    EXPECT_LT(qAlpha(plate), 255);
    EXPECT_LT(qGray(plate), 60);
    QWidget* rosa = barra.botoesCor().at(CorClaranto::rosa);
    const QPoint meio = rosa->geometry().center();
    EXPECT_TRUE(quaseIgual(imagem.pixel(meio), corQt(CorClaranto::rosa)));
}

// An empty mask means the window is not cut at all, which is the state at the start and again
// after recortar(false). When cut, (1, 1) falls outside the rounded corner while (12, 1), on the
// same row, is already within the plate.
TEST_F(BarraTest, PanelCutsItselfToTheRoundedPlateOnlyWhenAsked) {
    PainelSemTeclado& janela = barra.janela();
    EXPECT_TRUE(janela.mask().isEmpty());
    janela.recortar(true);
    EXPECT_FALSE(janela.mask().contains(QPoint(1, 1)));
    EXPECT_FALSE(janela.mask().contains(QPoint(janela.width() - 2, janela.height() - 2)));
    EXPECT_TRUE(janela.mask().contains(janela.rect().center()));
    EXPECT_TRUE(janela.mask().contains(QPoint(12, 1)));
    janela.recortar(false);
    EXPECT_TRUE(janela.mask().isEmpty());
}

TEST_F(BarraTest, EverySymbolIsLightLineArtSharpAtEachScale) {
    std::vector<BotaoComDica*> comSimbolo;
    for (BotaoComDica* b : emOrdem(barra)) {
        if (b->objectName() != QStringLiteral("cor")) comSimbolo.push_back(b);
    }
    // The 19 buttons less the 5 colours, which paint a dot and are tested apart.
    ASSERT_EQ(comSimbolo.size(), 14u);
    for (BotaoComDica* b : comSimbolo) {
        SCOPED_TRACE(b->toolTip().toStdString());
        ASSERT_FALSE(b->icon().isNull());
        for (const double escala : {1.0, 2.0}) {
            const QPixmap imagem = b->icon().pixmap(QSize(20, 20), escala);
            // QIcon does not enlarge a pixmap, so an icon drawn only at 20 pixels would come back
            // too small at scale 2, where 40 are expected.
            EXPECT_EQ(imagem.size(), QSize(20, 20) * escala);
            EXPECT_DOUBLE_EQ(imagem.devicePixelRatio(), escala);
            EXPECT_TRUE(temPixelClaro(imagem.toImage()));
        }
    }
}

TEST(BarraDeFerramentas, MissingSymbolGivesAnEmptyImageButKeepsTheTexts) {
    // The button is made outside a bar and has no parent to delete it, so the test owns it.
    std::unique_ptr<BotaoComDica> botao(
        BarraDeFerramentas::botao(QStringLiteral("no.such.symbol"), QStringLiteral("Desfazer (Ctrl+Z)")));
    EXPECT_TRUE(botao->icon().isNull());
    EXPECT_TRUE(simbolo(QStringLiteral("no.such.symbol")).isNull());
    EXPECT_EQ(botao->toolTip(), QStringLiteral("Desfazer (Ctrl+Z)"));
    EXPECT_EQ(botao->accessibleName(), QStringLiteral("Desfazer (Ctrl+Z)"));
    EXPECT_EQ(botao->width(), 30);
}

// The bar is shown before each of these tests, as the tip is placed from the button's position on
// the screen.
class DicaTest : public BarraTest {
protected:
    void SetUp() override { barra.mostrarEm(ondeABarraFica); }

    // The tip is centred under the button and its top is 6 below the bar's bottom edge.
    void esperarDicaSob(const QWidget& botao) {
        // A failed ASSERT here leaves only this helper; the test that called it carries on.
        const PainelSemTeclado& dica = barra.dica();
        ASSERT_TRUE(dica.isVisible());
        const double meioDoBotao = botao.mapToGlobal(QPointF(botao.width() / 2.0, 0)).x();
        // Half a point is the rounding of a whole-number position: under a button centred at 300,
        // a tip 81 wide would start at 259.5 and has to land on 259 or 260.
        EXPECT_LE(std::abs(dica.x() + dica.width() / 2.0 - meioDoBotao), 0.5);
        EXPECT_EQ(dica.y(), ondeABarraFica.y() + barra.janela().height() + 6);
        EXPECT_EQ(barra.dicaAtual(), botao.toolTip());
        EXPECT_EQ(barra.textoDica().text(), botao.toolTip());
    }
};

TEST_F(DicaTest, ShowsTheTooltipCentredUnderTheButtonBelowTheBar) {
    QWidget& desfazer = barra.botaoDesfazer();
    barra.mostrarDica(barra.botaoDesfazer());
    esperarDicaSob(desfazer);
    // Sized to its text with 8 points either side and 4 above and below.
    const QSize texto = barra.textoDica().sizeHint();
    EXPECT_EQ(barra.dica().size(), QSize(texto.width() + 16, texto.height() + 8));
    // The size is set in pixels, so it does not vary with the screen's dots per inch.
    EXPECT_EQ(barra.textoDica().font().pixelSize(), 12);
    EXPECT_EQ(barra.textoDica().font().weight(), QFont::Medium);
}

// Events come in the order Qt sends them, leaving one button before entering the next. The tip
// must follow to the second button, and after the last leave dicaAtual holds no value, which is
// not the same as an empty text.
TEST_F(DicaTest, FollowsThePointerFromButtonToButtonAndHidesOnLeaving) {
    QWidget& caneta = *barra.botoesFerramenta().at(Ferramenta::caneta);
    QWidget& sairBotao = barra.botaoSair();
    entrar(caneta);
    esperarDicaSob(caneta);
    EXPECT_EQ(barra.dicaAtual(), QStringLiteral("Caneta (P)"));
    sair(caneta);
    entrar(sairBotao);
    esperarDicaSob(sairBotao);
    EXPECT_EQ(barra.dicaAtual(), QStringLiteral("Sair do desenho (Esc)"));
    sair(sairBotao);
    EXPECT_FALSE(barra.dica().isVisible());
    EXPECT_EQ(barra.dicaAtual(), std::nullopt);
}

TEST_F(DicaTest, IgnoresButtonsWithoutTooltipOrWindow) {
    BotaoComDica semJanela;
    semJanela.setToolTip(QStringLiteral("Solta"));
    QAbstractButton* semDica = barra.botoesFerramenta().at(Ferramenta::seta);
    semDica->setToolTip({});
    // The two buttons lack one thing each: the first has a tip but stands outside any bar, the
    // second is in the bar with its tip emptied. The cast gives the list a single element type.
    for (QAbstractButton* botao : {static_cast<QAbstractButton*>(&semJanela), semDica}) {
        barra.mostrarDica(*botao);
        EXPECT_FALSE(barra.dica().isVisible());
        EXPECT_EQ(barra.dicaAtual(), std::nullopt);
    }
}

// The tip is a window of its own and does not vanish just because the bar does, so esconder has to
// deal with both.
TEST_F(DicaTest, HidingTheBarHidesTheTipAndForgetsIt) {
    barra.mostrarDica(barra.botaoApagarTudo());
    barra.esconder();
    EXPECT_FALSE(barra.janela().isVisible());
    EXPECT_FALSE(barra.dica().isVisible());
    EXPECT_EQ(barra.dicaAtual(), std::nullopt);
}

TEST_F(DicaTest, PanelsStackAtTheirLevelsTipOnTop) {
    barra.mostrarDica(barra.botaoApagarTudo());
    // One registration for the bar and one for the tip. The order is read from bottom to top, so
    // the tip must come last.
    EXPECT_EQ(niveis.registradas(), 2u);
    const std::vector<QWidget*> esperada{&barra.janela(), &barra.dica()};
    EXPECT_EQ(niveis.ordem(), esperada);
}

TEST_F(BarraTest, QtsOwnTooltipNeverShows) {
    barra.mostrarEm(ondeABarraFica);
    QWidget& botao = barra.botaoDesfazer();
    // The request Qt sends when the pointer rests on a widget. The button does have a tooltip
    // text, so by default QWidget would show it, next to the bar's own tip.
    QHelpEvent pedido(QEvent::ToolTip, QPoint(5, 5), botao.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&botao, &pedido);
    EXPECT_FALSE(QToolTip::isVisible());
}

TEST_F(BarraTest, NeitherPanelNorAnyButtonTakesTheKeyboard) {
    // Refusing focus on the panels alone would not do: a click could still move focus to a button
    // within the window.
    for (BotaoComDica* b : emOrdem(barra)) EXPECT_EQ(b->focusPolicy(), Qt::NoFocus) << b->toolTip().toStdString();
    for (QWidget* painel : {static_cast<QWidget*>(&barra.janela()), static_cast<QWidget*>(&barra.dica())}) {
        EXPECT_TRUE(painel->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
        EXPECT_TRUE(painel->windowFlags().testFlag(Qt::X11BypassWindowManagerHint));
        EXPECT_TRUE(painel->testAttribute(Qt::WA_ShowWithoutActivating));
        EXPECT_TRUE(painel->testAttribute(Qt::WA_TranslucentBackground));
    }
    // Clicks pass through the tip to whatever lies under it, while the bar has to receive them for
    // its buttons to work.
    EXPECT_TRUE(barra.dica().windowFlags().testFlag(Qt::WindowTransparentForInput));
    EXPECT_FALSE(barra.janela().windowFlags().testFlag(Qt::WindowTransparentForInput));
}

}  // namespace
}  // namespace tarvelo
