// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "ampliacao.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::Ampliacao {

double fatorValido(double guardado) {
    if (std::isnan(guardado) || guardado < fatorMinimo || guardado > fatorMaximo) return fatorInicial;
    return guardado;
}

double passar(double atual, int n) {
    // A little slack: an eased factor read mid-way is never exactly on a step.
    constexpr double folga = 1e-9;
    if (n > 0) {
        auto it = std::upper_bound(passos.begin(), passos.end(), atual + folga);
        const auto restantes = std::distance(it, passos.end());
        if (restantes == 0) return passos.back();
        return *(it + std::min<std::ptrdiff_t>(n - 1, restantes - 1));
    }
    if (n < 0) {
        auto it = std::lower_bound(passos.begin(), passos.end(), atual - folga);
        const auto antes = std::distance(passos.begin(), it);
        if (antes == 0) return passos.front();
        return *(it - std::min<std::ptrdiff_t>(-n, antes));
    }
    return std::clamp(atual, fatorMinimo, fatorMaximo);
}

namespace {

// How far along, 0 to 1. Instants are seconds since the epoch, whose sums lose the last
// bits: an end asked for at exactly start + duration must count as the end.
double progresso(Instante inicio, Instante agora) {
    const double t = (agora - inicio) / duracaoDaTransicao;
    return t >= 1 - 1e-6 ? 1 : std::max(t, 0.0);
}

}  // namespace

bool Transicao::terminou(Instante agora) const { return progresso(inicio, agora) >= 1; }

double Transicao::fator(Instante agora) const {
    const double t = progresso(inicio, agora);
    if (t <= 0) return de;
    if (t >= 1) return para;
    const double suave = 1 - std::pow(1 - t, 3);
    return de * std::pow(para / de, suave);
}

Retangulo regiao(Ponto ponteiro, double fator, Retangulo tela) {
    const double f = std::max(fator, 1.0);
    const double px = std::clamp(ponteiro.x, tela.minX(), tela.maxX());
    const double py = std::clamp(ponteiro.y, tela.minY(), tela.maxY());
    const double largura = tela.largura / f;
    const double altura = tela.altura / f;
    return {tela.x + (px - tela.x) * (1 - 1 / f), tela.y + (py - tela.y) * (1 - 1 / f), largura, altura};
}

Ponto naTela(Ponto ponto, Retangulo r, Retangulo tela) {
    return {tela.x + (ponto.x - r.x) * tela.largura / r.largura, tela.y + (ponto.y - r.y) * tela.altura / r.altura};
}

}  // namespace tarvelo::Ampliacao
