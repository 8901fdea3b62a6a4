// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "desenho.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace tarvelo {

namespace {

// White space and line breaks, as Unicode defines them (no-break and ideographic spaces too).
// A malformed byte counts as content, so broken text is never taken for blank.
bool emBranco(std::string_view texto) {
    const auto tamanho = static_cast<int32_t>(texto.size());
    for (int32_t i = 0; i < tamanho;) {
        UChar32 c = 0;
        U8_NEXT(texto.data(), i, tamanho, c);
        if (c < 0 || !u_isUWhiteSpace(c)) return false;
    }
    return true;
}

}  // namespace

void Desenho::comecar(Ponto ponto, Ferramenta ferramenta, CorClaranto cor, bool reto) {
    switch (ferramenta) {
    case Ferramenta::texto:
        // Text goes through the canvas's text box and `escrever`.
        return;
    case Ferramenta::borracha:
        atual = Traco(ferramenta, cor, {ponto});
        apagar(ponto);
        return;
    default: atual = Traco(ferramenta, cor, {ponto}, reto); return;
    }
}

void Desenho::continuar(Ponto ponto, bool reto) {
    if (!atual) return;
    if (atual->ferramenta == Ferramenta::borracha) {
        apagar(ponto);
        return;
    }
    if (atual->pontos.empty() || atual->pontos.back() != ponto) atual->pontos.push_back(ponto);
    // The modifier is read at every drag event; its state at mouse-up is what stays.
    atual->reto = reto;
}

void Desenho::terminar(Instante agora) {
    if (!atual) return;
    Traco traco = std::move(*atual);
    atual.reset();
    if (traco.ferramenta != Ferramenta::borracha) {
        guardarPasso();
        // Measured once here so that the first eraser pass does not walk every point.
        traco.limites();
        versaoAtual.push_back(std::make_shared<const Traco>(traco));
        tracos.push_back(std::move(traco));
    }
    // An eraser drag counts too: the remaining strokes erase themselves after it.
    ultimoFim = agora;
}

void Desenho::escrever(std::string texto, CorClaranto cor, Retangulo caixa, Instante agora) {
    escrevendo = false;
    if (emBranco(texto)) return;
    guardarPasso();
    tracos.push_back(Traco::escrito(std::move(texto), cor, caixa));
    versaoAtual.push_back(std::make_shared<const Traco>(tracos.back()));
    ultimoFim = agora;
}

void Desenho::desfazer() {
    if (atual || historico.empty()) return;
    versaoAtual = std::move(historico.back());
    historico.pop_back();
    tracos.clear();
    tracos.reserve(versaoAtual.size());
    for (const auto& traco : versaoAtual) tracos.push_back(*traco);
}

void Desenho::apagarTudo() {
    if (tracos.empty()) return;
    guardarPasso();
    tracos.clear();
    versaoAtual.clear();
    atual.reset();
}

void Desenho::limpar() {
    tracos.clear();
    atual.reset();
    historico.clear();
    versaoAtual.clear();
    ultimoFim.reset();
    escrevendo = false;
}

bool Desenho::deveApagarSozinho(Instante agora) const {
    const std::optional<double> espera = esperaParaApagar(agora);
    return espera && *espera <= 0;
}

std::optional<double> Desenho::esperaParaApagar(Instante agora) const {
    if (tracos.empty() || atual || escrevendo || !ultimoFim) return std::nullopt;
    return std::max(0.0, tempoParaApagar - (agora - *ultimoFim));
}

void Desenho::apagar(Ponto ponto) {
    const auto tocado = [&](const Traco& t) { return t.toca(ponto, raioBorracha); };
    const auto primeiro = std::find_if(tracos.begin(), tracos.end(), tocado);
    if (primeiro == tracos.end()) return;
    guardarPasso();
    // Strokes go whole, never split; the survivors keep their order.
    auto fica = static_cast<std::size_t>(primeiro - tracos.begin());
    for (std::size_t i = fica + 1; i < tracos.size(); ++i) {
        if (tocado(tracos[i])) continue;
        tracos[fica] = std::move(tracos[i]);
        versaoAtual[fica] = std::move(versaoAtual[i]);
        ++fica;
    }
    tracos.erase(tracos.begin() + static_cast<std::ptrdiff_t>(fica), tracos.end());
    versaoAtual.erase(versaoAtual.begin() + static_cast<std::ptrdiff_t>(fica), versaoAtual.end());
}

void Desenho::guardarPasso() {
    // `tracos` is a public field: a stroke changed from outside gets a fresh shared copy, so
    // the step always holds exactly what `tracos` held.
    versaoAtual.resize(tracos.size());
    for (std::size_t i = 0; i < tracos.size(); ++i) {
        if (!versaoAtual[i] || *versaoAtual[i] != tracos[i]) versaoAtual[i] = std::make_shared<const Traco>(tracos[i]);
    }
    historico.push_back(versaoAtual);
}

bool operator==(const Desenho& a, const Desenho& b) {
    const auto mesmosTracos = [](const Desenho::Versao& x, const Desenho::Versao& y) {
        return std::equal(x.begin(), x.end(), y.begin(), y.end(),
                          [](const auto& p, const auto& q) { return p == q || *p == *q; });
    };
    return a.tracos == b.tracos && a.atual == b.atual && a.quadro == b.quadro && a.ultimoFim == b.ultimoFim &&
           std::equal(a.historico.begin(), a.historico.end(), b.historico.begin(), b.historico.end(),
                      mesmosTracos) &&
           a.escrevendo == b.escrevendo;
}

}  // namespace tarvelo
