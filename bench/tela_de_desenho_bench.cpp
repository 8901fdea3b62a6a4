// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// One drag event on the canvas: the mouse move and the repaint of the area it dirtied.
// The first argument is how many finished strokes lie on the canvas, the second how many
// points the stroke being drawn already has; neither should make a drag event dearer
// beyond the walk over the current stroke's points.
#include "app/desenho/tela_de_desenho.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPointingDevice>

#include <benchmark/benchmark.h>

#include <cmath>

namespace tarvelo {
namespace {

void enviar(TelaDeDesenho& tela, QEvent::Type tipo, QPointF ponto) {
    const Qt::MouseButtons botoes = tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent evento(tipo, ponto, ponto, tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, botoes,
                       Qt::NoModifier, QPointingDevice::primaryPointingDevice());
    QApplication::sendEvent(&tela, &evento);
}

// A zigzag across the canvas, one point every few pixels, a row lower at every pass.
QPointF ziguezague(int i, double linha) {
    return {double(20 + (i * 7) % 1240), 20 + std::fmod(linha + 8 * (i / 177), 760) + (i % 2) * 6};
}

void BM_ArrastarSobreODesenho(benchmark::State& estado) {
    TelaDeDesenho tela;
    tela.resize(1280, 800);
    tela.agora = [] { return Instante{0}; };
    const int tracos = int(estado.range(0));
    for (int t = 0; t < tracos; ++t) {
        const double linha = (t * 13) % 760;
        enviar(tela, QEvent::MouseButtonPress, ziguezague(0, linha));
        for (int i = 1; i < 60; ++i) enviar(tela, QEvent::MouseMove, ziguezague(t + i, linha));
        enviar(tela, QEvent::MouseButtonRelease, ziguezague(t + 60, linha));
    }
    QImage imagem(tela.size(), QImage::Format_ARGB32_Premultiplied);
    tela.render(&imagem);

    const int pontos = int(estado.range(1));
    enviar(tela, QEvent::MouseButtonPress, ziguezague(0, 0));
    for (int i = 1; i < pontos; ++i) enviar(tela, QEvent::MouseMove, ziguezague(i, 0));
    int i = pontos;
    for (auto _ : estado) {
        const QPointF ponto = ziguezague(i++, 0);
        enviar(tela, QEvent::MouseMove, ponto);
        // What the move dirtied: the new segment with the pen's width.
        const QRect sujo = QRectF(ponto - QPointF(12, 12), QSizeF(24, 24)).toAlignedRect();
        tela.render(&imagem, sujo.topLeft(), QRegion(sujo));
    }
    enviar(tela, QEvent::MouseButtonRelease, ziguezague(i, 0));
}
// A fixed count keeps the stroke being drawn near the length the argument gives.
BENCHMARK(BM_ArrastarSobreODesenho)->ArgsProduct({{0, 100, 1000}, {2, 1000, 10000}})->Iterations(2000);

}  // namespace
}  // namespace tarvelo

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
