// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ampliacao/controle_ampliacao.h"
#include "auxiliares.h"
#include "plataforma/falsa/plataforma_falsa.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QMouseEvent>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <unistd.h>

namespace tarvelo {
namespace {

constexpr QColor cinza(128, 128, 128);
constexpr QColor vermelho(255, 0, 0);

// The screens of telas_teste.json: LEFT (0, 0, 1280, 800) is the primary, RIGHT
// (1280, 0, 1024, 768) beside it; in core coordinates RIGHT is (1280, 32, 1024, 768).
class ControleAmpliacaoTest : public testing::Test {
protected:
    ControleAmpliacaoTest() {
        plataforma.definirCursor({1792, 416});  // the middle of RIGHT
        controle.prefs = [this] { return preferencias; };
        controle.guardar = [this](const std::function<void(Preferencias&)>& mudar) {
            mudar(preferencias);
            ++guardadas;
        };
        controle.aoPreparar = [this] {
            passos.push_back("preparar");
            return escondeu;
        };
        controle.aoEntrar = [this] { passos.push_back("entrar"); };
        controle.aoSair = [this] { passos.push_back("sair"); };
        controle.aoDesenhar = [this] { passos.push_back("desenhar"); };
        // A grey screen with one red 10 x 10 square, its top-left 20 points right of and 10
        // above the middle of RIGHT.
        controle.capturar = [this](const QRect& g) {
            passos.push_back("capturar " + std::to_string(plataforma.niveis().sincronizacoes()));
            capturada = g;
            QImage imagem(g.size(), QImage::Format_RGB32);
            imagem.fill(cinza);
            for (int y = 374; y < 384; ++y)
                for (int x = 532; x < 542; ++x) imagem.setPixelColor(x, y, vermelho);
            return imagem;
        };
        controle.agora = [this] { return relogio; };
    }
    ~ControleAmpliacaoTest() override {
        controle.aoSair = [] {};
        controle.sair();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QImage tela() { return teste::renderizar(*controle.janela()); }
    // A move of the pointer over the zoom, with no button down.
    void mexer(QPoint local) {
        QMouseEvent evento(QEvent::MouseMove, QPointF(local), QPointF(controle.janela()->mapToGlobal(local)),
                           Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(controle.janela(), &evento);
    }
    // The window's own point for a global Qt point on RIGHT.
    static QPoint local(int x, int y) { return {x - 1280, y}; }

    falsa::PlataformaFalsa plataforma;
    Preferencias preferencias;
    ControleAmpliacao controle{plataforma};
    Instante relogio{500};
    QRect capturada;
    std::vector<std::string> passos;
    int guardadas = 0;
    // What aoPreparar answers: whether something that showed hid for the picture.
    bool escondeu = false;
};

TEST_F(ControleAmpliacaoTest, OpensOnThePointersScreenAtTwiceTheSizeAroundThePointer) {
    controle.entrar();
    ASSERT_NE(controle.janela(), nullptr);
    EXPECT_EQ(controle.janela()->geometry(), QRect(1280, 0, 1024, 768));
    EXPECT_TRUE(controle.janela()->isVisible());
    EXPECT_EQ(capturada, QRect(1280, 0, 1024, 768));
    // The highlight hides, the server is caught up, then the picture is taken.
    EXPECT_EQ(passos, (std::vector<std::string>{"preparar", "capturar 1", "entrar"}));
    EXPECT_EQ(controle.fator(), 2);
    EXPECT_EQ(controle.tela(), (Retangulo{1280, 32, 1024, 768}));
    EXPECT_EQ(controle.regiao(), (Retangulo{1536, 224, 512, 384}));

    // The square, 20 right and 10 up from the pointer, shows twice as far and twice as big.
    const QImage imagem = tela();
    const QPoint ponteiro = local(1792, 384);
    EXPECT_EQ(imagem.pixelColor(ponteiro), cinza);
    EXPECT_EQ(imagem.pixelColor(ponteiro + QPoint(40, -20)), vermelho);
    EXPECT_EQ(imagem.pixelColor(ponteiro + QPoint(59, -1)), vermelho);
    EXPECT_EQ(imagem.pixelColor(ponteiro + QPoint(60, -20)), cinza);
    EXPECT_EQ(imagem.pixelColor(ponteiro + QPoint(39, -20)), cinza);
    EXPECT_EQ(imagem.pixelColor(ponteiro + QPoint(40, 0)), cinza);
    EXPECT_EQ(imagem.pixelColor(ponteiro + QPoint(40, -21)), cinza);
}

TEST_F(ControleAmpliacaoTest, WhatHidForThePictureIsGivenTheCompositorsNextFrameToGo) {
    escondeu = true;
    controle.entrar();
    EXPECT_TRUE(controle.abrindo());
    EXPECT_EQ(controle.janela(), nullptr);
    controle.entrar();
    EXPECT_EQ(passos, (std::vector<std::string>{"preparar"}));
    ASSERT_TRUE(QTest::qWaitFor([this] { return controle.janela() != nullptr; }, 2000));
    EXPECT_FALSE(controle.abrindo());
    EXPECT_EQ(passos, (std::vector<std::string>{"preparar", "capturar 1", "entrar"}));
    controle.sair();

    // Without a compositor the server alone takes it off the screen.
    plataforma.compositor().definir(false);
    controle.entrar();
    EXPECT_NE(controle.janela(), nullptr);
    controle.sair();

    // Leaving while it waits stops the wait: no picture is taken, nothing opens later.
    plataforma.compositor().definir(true);
    passos.clear();
    controle.entrar();
    controle.sair();
    EXPECT_FALSE(controle.abrindo());
    EXPECT_EQ(passos, (std::vector<std::string>{"preparar"}));
}

TEST_F(ControleAmpliacaoTest, AScreenThatCannotBeReadOpensNoZoomAndGivesBackWhatHid) {
    controle.capturar = [this](const QRect&) {
        passos.push_back("capturar");
        return QImage();
    };
    controle.entrar();
    EXPECT_EQ(controle.janela(), nullptr);
    EXPECT_EQ(passos, (std::vector<std::string>{"preparar", "capturar", "sair"}));
    EXPECT_EQ(plataforma.niveis().registradas(), 0u);
}

TEST_F(ControleAmpliacaoTest, OpensAtTheStoredFactorAndAnOddStoredOneIsReadAsTwo) {
    preferencias.fatorAmpliacao = 4;
    controle.entrar();
    EXPECT_EQ(controle.fator(), 4);
    EXPECT_EQ(controle.regiao()->largura, 256);
    controle.sair();

    preferencias.fatorAmpliacao = 30;
    controle.entrar();
    EXPECT_EQ(controle.fator(), 2);
}

TEST_F(ControleAmpliacaoTest, MovingThePointerPansAndReachesEachEdgeWithoutGoingPast) {
    controle.entrar();
    mexer(local(1280, 0));
    EXPECT_EQ(controle.regiao(), (Retangulo{1280, 416, 512, 384}));
    mexer(local(2303, 767));
    const Retangulo r = *controle.regiao();
    EXPECT_NEAR(r.maxX(), 2304, 0.5);
    EXPECT_NEAR(r.minY(), 32, 0.5);
    // Panning is drawing, not waiting: no clock runs for it.
    EXPECT_FALSE(controle.relogio()->isActive());
}

TEST_F(ControleAmpliacaoTest, AStepIsEasedOnTheClockStoredAndTheClockStopsWhenItEnds) {
    controle.entrar();
    ASSERT_NE(controle.relogio(), nullptr);
    EXPECT_FALSE(controle.relogio()->isActive());

    controle.passar(1);
    EXPECT_EQ(controle.fator(), 2.5);
    EXPECT_EQ(controle.fatorNaTela(), 2);
    EXPECT_EQ(preferencias.fatorAmpliacao, 2.5);
    EXPECT_TRUE(controle.relogio()->isActive());

    controle.avancar(relogio + 0.05);
    EXPECT_GT(controle.fatorNaTela(), 2);
    EXPECT_LT(controle.fatorNaTela(), 2.5);
    EXPECT_TRUE(controle.relogio()->isActive());

    // Another step on the way goes on from what shows, towards the next step of the target.
    relogio = relogio + 0.05;
    const double aMeio = controle.fatorNaTela();
    controle.passar(1);
    EXPECT_EQ(controle.fator(), 3);
    controle.avancar(relogio);
    EXPECT_DOUBLE_EQ(controle.fatorNaTela(), aMeio);

    controle.avancar(relogio + 0.15);
    EXPECT_EQ(controle.fatorNaTela(), 3);
    EXPECT_FALSE(controle.relogio()->isActive());
    EXPECT_EQ(controle.regiao()->largura, 1024 / 3.0);
}

TEST_F(ControleAmpliacaoTest, AtTheEndsAStepChangesNothingAndStartsNoClock) {
    preferencias.fatorAmpliacao = 8;
    controle.entrar();
    controle.passar(1);
    EXPECT_EQ(controle.fator(), 8);
    EXPECT_FALSE(controle.relogio()->isActive());
    EXPECT_EQ(guardadas, 0);
}

TEST_F(ControleAmpliacaoTest, TheWheelStepsByNotchesAndAddsUpPartsOfOne) {
    controle.entrar();
    const auto rolar = [this](int angulo) {
        const QPointF p(100, 100);
        QWheelEvent evento(p, QPointF(controle.janela()->mapToGlobal(p)), {}, QPoint(0, angulo), Qt::NoButton,
                           Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(controle.janela(), &evento);
    };
    rolar(120);
    EXPECT_EQ(controle.fator(), 2.5);
    rolar(60);
    EXPECT_EQ(controle.fator(), 2.5);
    rolar(60);
    EXPECT_EQ(controle.fator(), 3);
    rolar(-240);
    EXPECT_EQ(controle.fator(), 2);
}

TEST_F(ControleAmpliacaoTest, KeysOfTheZoom) {
    controle.entrar();
    QTest::keyClick(controle.janela(), Qt::Key_Plus);
    EXPECT_EQ(controle.fator(), 2.5);
    QTest::keyClick(controle.janela(), Qt::Key_Equal);
    EXPECT_EQ(controle.fator(), 3);
    QTest::keyClick(controle.janela(), Qt::Key_Minus);
    EXPECT_EQ(controle.fator(), 2.5);
    QTest::keyClick(controle.janela(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(passos.back(), "entrar");
    QTest::keyClick(controle.janela(), Qt::Key_D);
    EXPECT_EQ(passos.back(), "desenhar");
    QTest::keyClick(controle.janela(), Qt::Key_Escape);
    EXPECT_EQ(controle.janela(), nullptr);
    EXPECT_EQ(passos.back(), "sair");
}

TEST_F(ControleAmpliacaoTest, ARightClickLeavesAndALeftClickDoesNot) {
    controle.entrar();
    QTest::mouseClick(controle.janela(), Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_NE(controle.janela(), nullptr);
    QTest::mouseClick(controle.janela(), Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_EQ(controle.janela(), nullptr);
    EXPECT_EQ(controle.tela(), std::nullopt);
    EXPECT_EQ(controle.relogio(), nullptr);
    // Closed, it reports the factor it would open at.
    EXPECT_EQ(controle.fator(), 2);
}

TEST_F(ControleAmpliacaoTest, LeavingGivesTheKeyboardBackToTheApplicationThatHadIt) {
    const AppAtiva editor{0x400007, 4242};
    plataforma.appDaFrente().definirFrente(editor);
    controle.entrar();
    // Ours in front meanwhile (the zoom itself): not what is handed back.
    plataforma.appDaFrente().definirFrente(AppAtiva{0x600003, ::getpid()});
    controle.sair();
    EXPECT_EQ(plataforma.appDaFrente().ativacoes(), (std::vector<AppAtiva>{editor}));

    // One that quit meanwhile, and our own, are left alone.
    plataforma.appDaFrente().definirFrente(editor);
    controle.entrar();
    plataforma.appDaFrente().terminar(editor);
    controle.sair();
    plataforma.appDaFrente().definirFrente(AppAtiva{0x600003, ::getpid()});
    controle.entrar();
    controle.sair();
    EXPECT_EQ(plataforma.appDaFrente().ativacoes().size(), 1u);
}

TEST_F(ControleAmpliacaoTest, EnteringTwiceKeepsOneWindowAndLeavingWhileClosedSaysNothing) {
    controle.sair();
    controle.entrar();
    JanelaAmpliacao* primeira = controle.janela();
    controle.entrar();
    EXPECT_EQ(controle.janela(), primeira);
    EXPECT_EQ(passos, (std::vector<std::string>{"preparar", "capturar 1", "entrar"}));
    controle.alternar();
    controle.alternar();
    EXPECT_NE(controle.janela(), nullptr);
    EXPECT_EQ(std::count(passos.begin(), passos.end(), "sair"), 1);
}

// Once the window is on the screen its picture goes to the server, and every frame after is the
// server's to scale: the region in the picture's pixels, nothing painted here. A frame the server
// refuses is painted Qt's way, and so is every one after it; the picture goes with the window.
TEST_F(ControleAmpliacaoTest, AfterTheFirstPaintTheServerScalesTheFramesAndQtPaintsWhatItRefuses) {
    falsa::AmpliacaoDiretaFalsa& direta = plataforma.ampliacaoDireta();
    direta.aceitar = true;
    controle.entrar();
    JanelaAmpliacao* janela = controle.janela();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(janela));
    ASSERT_TRUE(QTest::qWaitFor([&] { return direta.carregamentos() == 1; }));
    EXPECT_EQ(direta.imagem(), janela->imagem());
    EXPECT_TRUE(janela->peloServidor());

    mexer(local(1280, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !direta.mostradas().empty(); }));
    EXPECT_EQ(direta.mostradas().back(), QRectF(0, 0, 512, 384)) << "the top-left quarter of RIGHT, in its pixels";
    EXPECT_FALSE(janela->quadroPendente());
    EXPECT_EQ(direta.carregamentos(), 1) << "the picture is handed over once";

    direta.aceitar = false;
    const std::size_t mostradas = direta.mostradas().size();
    mexer(local(2303, 767));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !janela->peloServidor() && !janela->quadroPendente(); }));
    EXPECT_EQ(direta.mostradas().size(), mostradas);
    direta.aceitar = true;
    mexer(local(1792, 384));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !janela->quadroPendente(); }));
    EXPECT_EQ(direta.mostradas().size(), mostradas) << "once refused, the frames stay Qt's";
    EXPECT_EQ(direta.carregamentos(), 1);

    controle.sair();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(direta.imagem().isNull()) << "the server's picture goes with the window";
}

// Live: the preference opens it so once the picture is on the server, `l` switches it, and
// every redraw of the server's picture is shown at once at the current region.
TEST_F(ControleAmpliacaoTest, LiveFollowsOnceThePictureIsOnTheServerAndLSwitchesIt) {
    falsa::AmpliacaoDiretaFalsa& direta = plataforma.ampliacaoDireta();
    direta.aceitar = true;
    preferencias.ampliacaoAoVivo = true;
    controle.entrar();
    JanelaAmpliacao* janela = controle.janela();
    EXPECT_FALSE(controle.aoVivo()) << "nothing to follow before the picture is on the server";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(janela));
    ASSERT_TRUE(QTest::qWaitFor([&] { return direta.carregamentos() == 1; }));
    EXPECT_TRUE(controle.aoVivo());
    EXPECT_TRUE(direta.acompanhando());

    mexer(local(1280, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !janela->quadroPendente() && !direta.mostradas().empty(); }));
    const std::size_t antes = direta.mostradas().size();
    QImage vermelha(janela->imagem().size(), QImage::Format_RGB32);
    vermelha.fill(vermelho);
    direta.mudar(vermelha, QRect(10, 20, 30, 40));
    ASSERT_EQ(direta.partes().size(), 1u) << "a redraw is shown when it comes, only its part";
    EXPECT_EQ(direta.partes().back().fonte, QRectF(0, 0, 512, 384));
    EXPECT_EQ(direta.partes().back().parte, QRect(10, 20, 30, 40));
    EXPECT_EQ(direta.mostradas().size(), antes);
    // Panned: that frame is whole, and a redraw after it is shown in part of the new region.
    mexer(local(1300, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !janela->quadroPendente(); }));
    ASSERT_EQ(direta.mostradas().size(), antes + 1);
    direta.mudar(vermelha, QRect(10, 20, 30, 40));
    ASSERT_EQ(direta.partes().size(), 2u);
    EXPECT_EQ(direta.partes().back().fonte, direta.mostradas().back());
    // Painted Qt's way (exposed): a part alone would leave the rest of the window showing the
    // still picture, so the next redraw is shown whole.
    janela->repaint();
    direta.mudar(vermelha, QRect(10, 20, 30, 40));
    EXPECT_EQ(direta.partes().size(), 2u);
    EXPECT_EQ(direta.mostradas().size(), antes + 2);
    // What is saved is what shows: the server's picture as following left it.
    EXPECT_EQ(controle.imagem().pixelColor(0, 0), vermelho);

    QTest::keyClick(janela, Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(controle.aoVivo()) << "Ctrl+L is some other program's";
    QTest::keyClick(janela, Qt::Key_L);
    EXPECT_FALSE(controle.aoVivo());
    EXPECT_FALSE(direta.acompanhando());
    direta.mudar(janela->imagem());
    EXPECT_EQ(direta.mostradas().size(), antes + 2) << "still, nothing is shown anew";
    EXPECT_EQ(direta.partes().size(), 2u);
    EXPECT_EQ(controle.imagem().pixelColor(0, 0), vermelho) << "still again, it keeps what following left";
    QTest::keyClick(janela, Qt::Key_L);
    EXPECT_TRUE(controle.aoVivo());
    EXPECT_EQ(guardadas, 0) << "the key changes this zoom, not the preference";

    controle.sair();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(direta.acompanhando()) << "following ends with the zoom";
    EXPECT_FALSE(controle.aoVivo());
}

// Where the server cannot keep the picture, there is nothing to follow: the zoom stays still.
TEST_F(ControleAmpliacaoTest, WithoutThePictureOnTheServerTheZoomStaysStill) {
    preferencias.ampliacaoAoVivo = true;
    controle.entrar();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(controle.janela()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return plataforma.ampliacaoDireta().carregamentos() == 1; }));
    EXPECT_FALSE(controle.aoVivo());
    QTest::keyClick(controle.janela(), Qt::Key_L);
    EXPECT_FALSE(controle.aoVivo());
}

// Where the platform cannot keep the picture, every frame is Qt's, as it always was.
TEST_F(ControleAmpliacaoTest, WithoutThePictureOnTheServerEveryFrameIsPaintedHere) {
    falsa::AmpliacaoDiretaFalsa& direta = plataforma.ampliacaoDireta();
    controle.entrar();
    JanelaAmpliacao* janela = controle.janela();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(janela));
    ASSERT_TRUE(QTest::qWaitFor([&] { return direta.carregamentos() == 1; }));
    EXPECT_FALSE(janela->peloServidor());
    mexer(local(1280, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !janela->quadroPendente(); }));
    EXPECT_TRUE(direta.mostradas().empty());
}

}  // namespace
}  // namespace tarvelo
