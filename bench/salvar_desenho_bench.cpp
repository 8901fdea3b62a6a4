// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// Saving the drawn-on screen of a 1920 × 1080 monitor (and of one twice as dense), on Qt's
// offscreen platform. What the main thread pays (copying the drawing and handing it over) is
// measured apart from composing, encoding and writing, which run on a worker thread; the whole
// save is measured too, from the key to the file being there.
#include "app/desenho/salvar_desenho.h"
#include "plataforma/falsa/niveis_falsos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>

namespace tarvelo {
namespace {

constexpr QSize tamanho(1920, 1080);

// Something like a slide or an editor beneath the drawing: a gradient and lines of text, so
// that the encoder has real work and not a flat fill.
QImage telaDeApresentacao(double escala) {
    QImage imagem(tamanho * escala, QImage::Format_RGB32);
    imagem.setDevicePixelRatio(escala);
    QPainter p(&imagem);
    QLinearGradient degrade(0, 0, tamanho.width(), tamanho.height());
    degrade.setColorAt(0, QColor(32, 48, 80));
    degrade.setColorAt(1, QColor(220, 225, 235));
    p.fillRect(QRect(QPoint(), tamanho), degrade);
    QFont fonte;
    fonte.setPixelSize(18);
    p.setFont(fonte);
    p.setPen(Qt::white);
    for (int linha = 0; linha < 45; ++linha) {
        p.drawText(60, 40 + linha * 23,
                   QStringLiteral("%1  for (const Traco& traco : desenho.tracos) pintor.pintar(painter, traco);")
                       .arg(linha + 1));
    }
    return imagem;
}

// Pen and highlighter scribbles of 200 points across the screen.
Desenho desenhoCom(int tracos) {
    Desenho d;
    for (int t = 0; t < tracos; ++t) {
        Ponto p{100.0 + (t * 97) % 1700, 100.0 + (t * 53) % 880};
        d.comecar(p, t % 4 == 0 ? Ferramenta::marcaTexto : Ferramenta::caneta, CorClaranto::vermelho, false);
        for (int k = 1; k < 200; ++k) {
            p = {p.x + 2.5 * std::cos(k * 0.07 + t), p.y + 2.5 * std::sin(k * 0.05 + t)};
            d.continuar(p, false);
        }
        d.terminar(Instante{1});
    }
    return d;
}

// A save into a temporary folder, as Ctrl+S starts it: composing, encoding and writing on a
// worker.
class Salvamento {
public:
    Salvamento(int tracos, double escala) : escala_(escala), fundo_(telaDeApresentacao(escala)), desenho_(desenhoCom(tracos)) {}

    // Composes and hands over.
    void comecar() {
        pronto_ = false;
        // As drawing mode hands it over: copies of the drawing and the screen's picture.
        salvar_.salvar([desenho = desenho_, fundo = fundo_, escala = escala_] {
            return salvamento::compor(desenho, fundo, tamanho, escala);
        }, caminho_, QRect(), [this](const SalvarDesenho::Resultado&) { pronto_ = true; });
    }
    void esperar() {
        while (!pronto_) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

private:
    double escala_;
    QImage fundo_;
    Desenho desenho_;
    falsa::NiveisFalsos niveis_;
    PacoteSemTraducao pacote_;
    SalvarDesenho salvar_{pacote_, niveis_};
    QTemporaryDir pasta_;
    QString caminho_ = QDir(pasta_.path()).filePath(QStringLiteral("tela.png"));
    bool pronto_ = false;
};

// Ctrl+S's share of the main thread. The worker is waited for outside the timing, so saves
// never pile up.
void BM_SalvarNaLinhaPrincipal(benchmark::State& state) {
    Salvamento s(int(state.range(0)), double(state.range(1)));
    for (auto _ : state) {
        s.comecar();
        state.PauseTiming();
        s.esperar();
        state.ResumeTiming();
    }
}
// A fixed count: the timed share is so small that the benchmark would otherwise run saves
// for minutes to gather enough of it.
BENCHMARK(BM_SalvarNaLinhaPrincipal)
    ->ArgsProduct({{0, 100}, {1, 2}})
    ->ArgNames({"tracos", "escala"})
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// From the key to the file being there: composing, encoding and writing.
void BM_SalvarAteOArquivo(benchmark::State& state) {
    Salvamento s(int(state.range(0)), double(state.range(1)));
    for (auto _ : state) {
        s.comecar();
        s.esperar();
    }
}
BENCHMARK(BM_SalvarAteOArquivo)
    ->ArgsProduct({{0, 100}, {1, 2}})
    ->ArgNames({"tracos", "escala"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace tarvelo
