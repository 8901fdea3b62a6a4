// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// Cost of one keystroke on its way to the balloon: the reading alone, and the reading folded
// into the balloon content (which reads it again inside).
#include "core/balao_teclas.h"
#include "core/tecla_texto.h"

#include <benchmark/benchmark.h>

#include <array>

namespace tarvelo {
namespace {

using M = Modificadores;

const PacoteTabela ingles(std::map<std::string, std::string, std::less<>>{{"Espaço", "Space"}});
const Tecla letraE{14, M{}, "e", "é", false};
const Tecla desfazer{6, M{M::shift, M::command}, "z", "Z", false};
const Tecla comandoEspaco{49, M::command, " ", " ", false};

void lerTextoTudo(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(TeclaTexto::ler(letraE, Modo::tudo, ingles));
}
BENCHMARK(lerTextoTudo)->Name("TeclaTexto.ler/texto tudo");

void lerAtalho(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(TeclaTexto::ler(desfazer, Modo::atalhos, ingles));
}
BENCHMARK(lerAtalho)->Name("TeclaTexto.ler/atalho");

void lerAtalhoEspaco(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(TeclaTexto::ler(comandoEspaco, Modo::atalhos, ingles));
}
BENCHMARK(lerAtalhoEspaco)->Name("TeclaTexto.ler/atalho espaco");

// Steady typing: the text chunk sits at its limit, so every key also cuts it.
void balaoDigitandoTudo(benchmark::State& state) {
    const std::array<Tecla, 4> teclas{Tecla{0, M{}, "a", "a", false}, Tecla{11, M{}, "b", "b", false}, letraE,
                                      Tecla{2, M{}, "d", "d", false}};
    BalaoTeclas balao;
    double agora = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        agora += 0.05;
        benchmark::DoNotOptimize(balao.tecla(teclas[i++ % teclas.size()], Modo::tudo, Instante{agora}, ingles));
    }
}
BENCHMARK(balaoDigitandoTudo)->Name("BalaoTeclas.tecla/texto tudo");

// The same shortcut held down: the last chunk counts up.
void balaoAtalhoRepetido(benchmark::State& state) {
    BalaoTeclas balao;
    double agora = 0;
    for (auto _ : state) {
        agora += 0.05;
        benchmark::DoNotOptimize(balao.tecla(desfazer, Modo::atalhos, Instante{agora}, ingles));
    }
}
BENCHMARK(balaoAtalhoRepetido)->Name("BalaoTeclas.tecla/atalho repetido");

// Alternating shortcuts: a new chunk each time and the oldest dropped.
void balaoAtalhosAlternados(benchmark::State& state) {
    const std::array<Tecla, 2> teclas{desfazer, comandoEspaco};
    BalaoTeclas balao;
    double agora = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        agora += 0.05;
        benchmark::DoNotOptimize(balao.tecla(teclas[i++ % teclas.size()], Modo::atalhos, Instante{agora}, ingles));
    }
}
BENCHMARK(balaoAtalhosAlternados)->Name("BalaoTeclas.tecla/atalhos alternados");

}  // namespace
}  // namespace tarvelo
