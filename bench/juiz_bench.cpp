// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// The highlight path runs on every mouse move: reducer step and screen lookup.
#include "core/geometria.h"
#include "core/juiz.h"

#include <benchmark/benchmark.h>

#include <array>

namespace tarvelo {
namespace {

void juizAplicarMexeu(benchmark::State& state) {
    const Preferencias prefs{};
    Estado estado{true, true, Instante{1'700'000'000.0}};
    Instante agora = *estado.ultimoMovimento;
    double x = 0;
    for (auto _ : state) {
        agora = agora + 0.001;
        x += 1;
        auto r = Juiz::aplicar(Mexeu{x, 300}, estado, prefs, agora);
        estado = r.estado;
        benchmark::DoNotOptimize(r.ordens.data());
    }
}
BENCHMARK(juizAplicarMexeu)->Name("Juiz.aplicar/mexeu");

// Four screens in a row of different heights, one at negative x.
constexpr std::array<Retangulo, 4> quatroTelas{{
    {-1920, 0, 1920, 1080},
    {0, 0, 2560, 1440},
    {2560, 0, 1920, 1200},
    {4480, -200, 1080, 1920},
}};

void telaDentroDaUltima(benchmark::State& state) {
    Ponto p{5000, 800};
    for (auto _ : state) {
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(Geometria::tela(p, quatroTelas));
    }
}
BENCHMARK(telaDentroDaUltima)->Name("Geometria.tela/4telas/dentroDaUltima");

void telaForaDeTodas(benchmark::State& state) {
    Ponto p{3000, 1500};
    for (auto _ : state) {
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(Geometria::tela(p, quatroTelas));
    }
}
BENCHMARK(telaForaDeTodas)->Name("Geometria.tela/4telas/foraDeTodas");

}  // namespace
}  // namespace tarvelo
