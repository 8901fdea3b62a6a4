// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// One tick of the running timer through the delegate, with capsule and tray icon: most
// ticks bring the same text (nothing to redraw), one in four a new second (the capsule and
// the tray's tooltip change, the capsule repaints).
#include "app/app_delegate.h"
#include "plataforma/falsa/plataforma_falsa.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace tarvelo {
namespace {

struct Montagem {
    falsa::PlataformaFalsa plataforma;
    ArmazemMemoria defaults;
    PacoteSemTraducao pacote;
    AppDelegate delegado{defaults, plataforma, pacote};
    Instante agora{1000};

    explicit Montagem(ModoCronometro modo) {
        plataforma.definirCursor({100, 100});
        delegado.criarItem();
        delegado.cronometro().agora = [this] { return agora; };
        delegado.cronometro().iniciar(modo, 60);
        QApplication::processEvents();
    }
};

// `passo` 0: the same second again; 1: a new second at every tick, back and forth, so that
// a count-down never runs out.
void tiques(benchmark::State& estado, double passo) {
    Montagem m(ModoCronometro(estado.range(0)));
    const Instante inicio = m.agora + 100;
    int i = 0;
    for (auto _ : estado) {
        const int k = i++;
        m.agora = inicio + passo * (k % 2) + 0.01 * (k % 3);
        m.delegado.cronometro().atualizar();
        // The capsule's repaint, when there is one, happens here.
        QApplication::processEvents();
    }
}

void BM_TiqueDoMesmoSegundo(benchmark::State& estado) { tiques(estado, 0); }
void BM_TiqueDeUmSegundoNovo(benchmark::State& estado) { tiques(estado, 1); }

// 0: a count-down, 1: a count-up.
BENCHMARK(BM_TiqueDoMesmoSegundo)->Arg(0)->Arg(1);
BENCHMARK(BM_TiqueDeUmSegundoNovo)->Arg(0)->Arg(1);

}  // namespace
}  // namespace tarvelo
