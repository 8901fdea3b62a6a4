// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// The zoom on a 1920 × 1080 screen, on Qt's offscreen platform: how long from the picture of
// the screen to the zoomed picture painted (opening must reach the screen within one
// display frame, 16.7 ms at 60 Hz), what one frame of the zoom costs after a move, and what
// one pointer move costs with the spotlight, the highlight that repaints the most per move
// (each move followed by the repaint it asks for, as the event loop would run it). The real
// binary's CPU per move, zoom against spotlight: bench/desempenho.sh BINARY ampliacao.
#include "app/ampliacao/janela_ampliacao.h"
#include "app/destaque/pintura.h"
#include "core/ampliacao.h"
#include "plataforma/falsa/niveis_falsos.h"

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace tarvelo {
namespace {

constexpr QSize tamanho(1920, 1080);
constexpr Retangulo tela{0, 0, 1920, 1080};

// A screen's worth of detail: thin lines and small blocks, as text and a table would be.
QImage fotoDaTela() {
    QImage imagem(tamanho, QImage::Format_RGB32);
    imagem.fill(QColor(245, 245, 245));
    QPainter pintor(&imagem);
    for (int y = 20; y < tamanho.height(); y += 18) {
        for (int x = 20; x < tamanho.width(); x += 60) pintor.fillRect(x, y, 40 + (x * y) % 17, 9, QColor(40, 40, 40));
    }
    return imagem;
}

// A pointer sweeping back and forth across the screen, a few points per move.
Ponto ponteiro(std::int64_t i) {
    const double x = double((i * 7) % 3800);
    return {x < 1900 ? x + 10 : 3810 - x, double(100 + (i * 3) % 880)};
}

void mostrarAmpliado(JanelaAmpliacao& janela, Ponto p, double fator) {
    const Retangulo r = Ampliacao::regiao(p, fator, tela);
    // y down in the window; the mapping is the same either way.
    janela.mostrarRegiao(QRectF(r.x, r.y, r.largura, r.altura));
}

void BM_AbrirAmpliacao(benchmark::State& estado) {
    const QImage foto = fotoDaTela();
    falsa::NiveisFalsos niveis;
    QImage saida(tamanho, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : estado) {
        JanelaAmpliacao janela(QRect(QPoint(0, 0), tamanho), foto, niveis);
        mostrarAmpliado(janela, {960, 540}, Ampliacao::fatorInicial);
        janela.render(&saida);
        benchmark::DoNotOptimize(saida.constBits());
    }
}
BENCHMARK(BM_AbrirAmpliacao)->Unit(benchmark::kMillisecond);

// One frame of the zoom after a move: the whole screen repainted. The window repaints at
// most once per display frame, so a move costs this only when moves come slower than frames.
void BM_QuadroAmpliado(benchmark::State& estado) {
    falsa::NiveisFalsos niveis;
    JanelaAmpliacao janela(QRect(QPoint(0, 0), tamanho), fotoDaTela(), niveis);
    QImage saida(tamanho, QImage::Format_RGB32);
    const double fator = double(estado.range(0)) / 100;
    std::int64_t i = 0;
    for (auto _ : estado) {
        mostrarAmpliado(janela, ponteiro(++i), fator);
        janela.render(&saida);
        benchmark::DoNotOptimize(saida.constBits());
    }
    estado.SetLabel("factor " + std::to_string(fator));
}
BENCHMARK(BM_QuadroAmpliado)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

// The overlay as the highlight's window paints it.
class Camada final : public QWidget {
public:
    Camada() : QWidget(nullptr, Qt::FramelessWindowHint), pintura(*this, {1920, 1080}, true) {
        setAttribute(Qt::WA_TranslucentBackground);
        resize(tamanho);
    }
    Pintura pintura;

protected:
    void paintEvent(QPaintEvent* evento) override {
        QPainter painter(this);
        pintura.pintar(painter, evento->rect());
    }
};

void BM_MoverHolofote(benchmark::State& estado) {
    Camada camada;
    camada.show();
    Preferencias prefs;
    prefs.estilo = Estilo::holofote;
    camada.pintura.desenhar({960, 540}, prefs);
    QApplication::processEvents();
    std::int64_t i = 0;
    for (auto _ : estado) {
        camada.pintura.desenhar(ponteiro(++i), prefs);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_MoverHolofote)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarvelo
