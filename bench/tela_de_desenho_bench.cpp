// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// The drawing canvas on a 1920 × 1080 screen, on Qt's offscreen platform: what one drag
// event costs (the move, and its share of the once-a-frame repaint), and what releasing a
// stroke costs, at several lengths of the stroke being drawn and numbers of finished
// strokes. None of these should grow with either.
#include "app/desenho/tela_de_desenho.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPointingDevice>

#include <benchmark/benchmark.h>

namespace tarvelo {
namespace {

constexpr QSize tamanho(1920, 1080);
// Moves that share one display frame: a mouse reporting every 2 ms over a 16 ms frame.
constexpr int movimentosPorQuadro = 8;

void enviar(TelaDeDesenho& tela, QEvent::Type tipo, QPointF ponto) {
    const Qt::MouseButtons botoes = tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent evento(tipo, ponto, ponto, tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, botoes,
                       Qt::NoModifier, QPointingDevice::primaryPointingDevice());
    QApplication::sendEvent(&tela, &evento);
}

// Points 5 pixels apart, row after row across the screen, as a presenter's long scribble;
// `linha` shifts the rows so that strokes laid one after another do not coincide.
QPointF ziguezague(int i, int linha = 0) {
    return {double(100 + (i * 5) % 1700), double(100 + (20 * ((i * 5) / 1700) + 7 * (i % 2) + linha) % 880)};
}

// What a frame of moves dirtied, as the canvas would be asked to repaint it.
QRect sujoEntre(int de, int ate) {
    QRectF area(ziguezague(de), QSizeF(0, 0));
    for (int i = de; i <= ate; ++i) area |= QRectF(ziguezague(i), QSizeF(0, 0));
    return area.adjusted(-12, -12, 12, 12).toAlignedRect();
}

class Tela {
public:
    Tela() : imagem_(tamanho, QImage::Format_ARGB32_Premultiplied) {
        tela.resize(tamanho);
        tela.agora = [] { return Instante{0}; };
        tela.render(&imagem_);
    }

    // `quantos` finished strokes of 60 points each, laid like the one being measured.
    void tracosProntos(int quantos) {
        for (int t = 0; t < quantos; ++t) {
            const int linha = (t * 13) % 880;
            enviar(tela, QEvent::MouseButtonPress, ziguezague(0, linha));
            for (int i = 1; i < 60; ++i) enviar(tela, QEvent::MouseMove, ziguezague(t + i, linha));
            enviar(tela, QEvent::MouseButtonRelease, ziguezague(t + 60, linha));
        }
        tela.render(&imagem_);
    }

    // Presses and drags through `pontos` points, each frame shown as it would be.
    void comecar(int pontos) {
        enviar(tela, QEvent::MouseButtonPress, ziguezague(0));
        proximo_ = 1;
        while (proximo_ < pontos) quadro(std::min(movimentosPorQuadro, pontos - proximo_));
    }

    // One frame: `movimentos` moves, then the repaint of what they dirtied.
    void quadro(int movimentos = movimentosPorQuadro) {
        const int de = proximo_ - 1;
        for (int k = 0; k < movimentos; ++k) enviar(tela, QEvent::MouseMove, ziguezague(proximo_++));
        tela.repintarPendente();
        const QRect sujo = sujoEntre(de, proximo_ - 1);
        tela.render(&imagem_, sujo.topLeft(), QRegion(sujo));
    }

    // The release and the repaint it asks for.
    void soltar() {
        enviar(tela, QEvent::MouseButtonRelease, ziguezague(proximo_));
        const QRect sujo = sujoEntre(proximo_ - 1, proximo_);
        tela.render(&imagem_, sujo.topLeft(), QRegion(sujo));
    }

    void desfazer() {
        tela.desfazer();
        tela.render(&imagem_);
    }

    int pontos() const { return proximo_; }

    TelaDeDesenho tela;

private:
    QImage imagem_;
    int proximo_ = 0;
};

// A frame of drag events on a stroke already `range(0)` points long, over `range(1)`
// finished strokes; reported per event.
void BM_PontoDoArrasto(benchmark::State& estado) {
    Tela tela;
    tela.tracosProntos(int(estado.range(1)));
    const int pontos = int(estado.range(0));
    tela.comecar(pontos);
    for (auto _ : estado) {
        tela.quadro();
        // Measured near the given length, not ever further past it.
        if (tela.pontos() > pontos + 400) {
            estado.PauseTiming();
            tela.soltar();
            tela.desfazer();
            tela.comecar(pontos);
            estado.ResumeTiming();
        }
    }
    tela.soltar();
    estado.SetItemsProcessed(estado.iterations() * movimentosPorQuadro);
}
BENCHMARK(BM_PontoDoArrasto)
    ->ArgsProduct({{250, 1000, 4000}, {0, 500}})
    ->ArgNames({"pontos", "tracos"})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(800);

// Releasing a stroke of `range(0)` points: what the release and its repaint cost.
void BM_TerminarTraco(benchmark::State& estado) {
    Tela tela;
    const int pontos = int(estado.range(0));
    for (auto _ : estado) {
        estado.PauseTiming();
        tela.comecar(pontos);
        estado.ResumeTiming();
        tela.soltar();
        estado.PauseTiming();
        tela.desfazer();
        estado.ResumeTiming();
    }
}
BENCHMARK(BM_TerminarTraco)
    ->Arg(250)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(5000)
    ->ArgName("pontos")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
}  // namespace tarvelo
