// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// The eraser tests every stroke at every drag event, so its cost grows with the drawing.
// Each iteration is one eraser point; the time column is the cost per point.
#include "core/desenho.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <optional>
#include <random>
#include <vector>

namespace tarvelo {
namespace {

constexpr int quantosTracos = 1000;
constexpr int pontosPorTraco = 200;
constexpr Instante T{1'700'000'000.0};

// A thousand freehand scribbles of 200 points each, scattered over a 1920 x 1080 screen.
Desenho desenhoCheio() {
    std::mt19937 gerador(20240611);
    std::uniform_real_distribution<double> x(0, 1920);
    std::uniform_real_distribution<double> y(0, 1080);
    std::uniform_real_distribution<double> virada(-0.35, 0.35);
    Desenho d;
    for (int i = 0; i < quantosTracos; ++i) {
        Ponto p{x(gerador), y(gerador)};
        double rumo = virada(gerador) * 18;
        d.comecar(p, i % 5 == 0 ? Ferramenta::marcaTexto : Ferramenta::caneta, CorClaranto::vermelho, false);
        for (int k = 1; k < pontosPorTraco; ++k) {
            rumo += virada(gerador);
            p = {p.x + 2.5 * std::cos(rumo), p.y + 2.5 * std::sin(rumo)};
            d.continuar(p, false);
        }
        d.terminar(T);
    }
    return d;
}

struct Vao {
    Ponto ponto;
    int caixas = 0;  // strokes whose box, grown by the eraser's reach, holds the point
};

// The point of a coarse grid over the screen that no stroke touches and that lies inside
// the most stroke boxes, so the pre-check dismisses as few strokes as it can.
std::optional<Vao> vaoEntreTracos(const Desenho& d) {
    std::optional<Vao> melhor;
    for (double y = 20; y < 1080; y += 20) {
        for (double x = 20; x < 1920; x += 20) {
            int caixas = 0;
            bool toca = false;
            for (const Traco& t : d.tracos) {
                if (t.toca({x, y}, Desenho::raioBorracha)) {
                    toca = true;
                    break;
                }
                if (t.limites()->crescido(Desenho::raioBorracha + largura(t.ferramenta) / 2).contem({x, y})) {
                    ++caixas;
                }
            }
            if (!toca && (!melhor || caixas > melhor->caixas)) melhor = Vao{{x, y}, caixas};
        }
    }
    return melhor;
}

void apagarSemTocar(benchmark::State& state, Ponto ponto) {
    Desenho d = desenhoCheio();
    d.comecar({-1000, -1000}, Ferramenta::borracha, CorClaranto::vermelho, false);
    const std::size_t antes = d.tracos.size();
    for (auto _ : state) {
        d.continuar(ponto, false);
        benchmark::DoNotOptimize(d.tracos.data());
    }
    if (d.tracos.size() != antes) state.SkipWithError("the eraser point touched a stroke");
}

void borrachaLongeDeTudo(benchmark::State& state) { apagarSemTocar(state, {-500, -500}); }
BENCHMARK(borrachaLongeDeTudo)->Name("Desenho.continuar/borracha/1000x200/longe")->Unit(benchmark::kMicrosecond);

void borrachaEntreTracos(benchmark::State& state) {
    static const std::optional<Vao> vao = vaoEntreTracos(desenhoCheio());
    if (!vao) {
        state.SkipWithError("no untouched point on the screen");
        return;
    }
    apagarSemTocar(state, vao->ponto);
    state.counters["caixas"] = vao->caixas;
}
BENCHMARK(borrachaEntreTracos)->Name("Desenho.continuar/borracha/1000x200/entre")->Unit(benchmark::kMicrosecond);

// An eraser point that takes one stroke: the kept strokes close up and the one taken
// becomes the undo step.
void borrachaQueApaga(benchmark::State& state) {
    const Desenho cheio = desenhoCheio();
    const Ponto alvo = cheio.tracos[quantosTracos / 2].pontos[pontosPorTraco / 2];
    for (auto _ : state) {
        state.PauseTiming();
        Desenho d = cheio;
        d.comecar({-1000, -1000}, Ferramenta::borracha, CorClaranto::vermelho, false);
        state.ResumeTiming();
        d.continuar(alvo, false);
        benchmark::DoNotOptimize(d.tracos.data());
        state.PauseTiming();
        d = Desenho{};
        state.ResumeTiming();
    }
}
BENCHMARK(borrachaQueApaga)->Name("Desenho.continuar/borracha/1000x200/apaga")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarvelo
