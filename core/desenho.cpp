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
        // The eraser occupies atual too, which holds off desfazer and the idle erasing until
        // terminar. Its point list stays at this one, since continuar only erases.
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
    // Moving out of the optional leaves it engaged, and an engaged atual would keep blocking
    // desfazer.
    atual.reset();
    if (traco.ferramenta != Ferramenta::borracha) {
        acompanharTracos();
        historico.push_back(acrescimo());
        // Measured once here so that the first eraser pass does not walk every point.
        traco.limites();
        // Copied before the next line moves traco away. Both lists grow together to stay matched
        // index by index.
        versaoAtual.push_back(std::make_shared<const Traco>(traco));
        tracos.push_back(std::move(traco));
    }
    // An eraser drag counts too: the remaining strokes erase themselves after it.
    ultimoFim = agora;
}

void Desenho::escrever(std::string texto, CorClaranto cor, Retangulo caixa, Instante agora) {
    // Cleared before the blank check, so closing the box with nothing typed still lets the idle
    // wait resume, counted from the unchanged ultimoFim.
    escrevendo = false;
    if (emBranco(texto)) return;
    acompanharTracos();
    historico.push_back(acrescimo());
    tracos.push_back(Traco::escrito(std::move(texto), cor, caixa));
    versaoAtual.push_back(std::make_shared<const Traco>(tracos.back()));
    ultimoFim = agora;
}

void Desenho::desfazer() {
    if (atual || historico.empty()) return;
    // The step goes back from versaoAtual, the value it was recorded against; tracos is then
    // rebuilt from the result.
    versaoAtual = anterior(historico.back(), std::move(versaoAtual));
    historico.pop_back();
    tracos.clear();
    tracos.reserve(versaoAtual.size());
    for (const auto& traco : versaoAtual) tracos.push_back(*traco);
}

void Desenho::apagarTudo() {
    if (tracos.empty()) return;
    acompanharTracos();
    // The step takes over the whole list, so one undo brings all the strokes back. The moved-from
    // vector is then cleared to match the empty tracos.
    historico.push_back(inteiro(std::move(versaoAtual)));
    versaoAtual.clear();
    tracos.clear();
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
    // With the last stroke ended at 10 s, agora 12 gives 1, and 13 or later gives 0.
    return std::max(0.0, tempoParaApagar - (agora - *ultimoFim));
}

// Compacts tracos and versaoAtual in place and records one undo step per call that hits something,
// so a single drag can leave several steps. With strokes A B C D and hits on B and D, the step
// holds (1, B) and (3, D), C moves to index 1, and the tail from index 2 is cut.
void Desenho::apagar(Ponto ponto) {
    const auto tocado = [&](const Traco& t) { return t.toca(ponto, raioBorracha); };
    const auto primeiro = std::find_if(tracos.begin(), tracos.end(), tocado);
    if (primeiro == tracos.end()) return;
    acompanharTracos();
    Passo passo;
    // Strokes go whole, never split; the survivors keep their order.
    auto fica = static_cast<std::size_t>(primeiro - tracos.begin());
    passo.removidos.emplace_back(fica, std::move(versaoAtual[fica]));
    for (std::size_t i = fica + 1; i < tracos.size(); ++i) {
        if (tocado(tracos[i])) {
            passo.removidos.emplace_back(i, std::move(versaoAtual[i]));
            continue;
        }
        tracos[fica] = std::move(tracos[i]);
        versaoAtual[fica] = std::move(versaoAtual[i]);
        ++fica;
    }
    tracos.erase(tracos.begin() + static_cast<std::ptrdiff_t>(fica), tracos.end());
    versaoAtual.erase(versaoAtual.begin() + static_cast<std::ptrdiff_t>(fica), versaoAtual.end());
    historico.push_back(std::move(passo));
}

void Desenho::acompanharTracos() {
    const auto mesmo = [](const std::shared_ptr<const Traco>& p, const Traco& t) { return *p == t; };
    if (std::equal(versaoAtual.begin(), versaoAtual.end(), tracos.begin(), tracos.end(), mesmo)) return;
    // `tracos` is a public field and was changed from outside: the latest step cannot go
    // back from the new value, so it keeps its earlier value whole.
    if (!historico.empty() && !historico.back().inteira) {
        // Needs the old versaoAtual, so it runs before the loop below overwrites it. Older steps
        // stay valid, as they go back from this step's value.
        historico.back() = inteiro(anterior(historico.back(), versaoAtual));
    }
    versaoAtual.resize(tracos.size());
    for (std::size_t i = 0; i < tracos.size(); ++i) {
        // resize fills new places with null pointers, hence the first test. Strokes unchanged at
        // their index keep their shared object.
        if (!versaoAtual[i] || *versaoAtual[i] != tracos[i]) versaoAtual[i] = std::make_shared<const Traco>(tracos[i]);
    }
}

Desenho::Passo Desenho::acrescimo() {
    Passo passo;
    passo.acrescentados = 1;
    return passo;
}

Desenho::Passo Desenho::inteiro(Versao versao) {
    Passo passo;
    passo.inteira = std::move(versao);
    return passo;
}

// Takes appended strokes off the end first, then puts removed ones back in ascending order, which
// makes each recorded index right at its turn: B at 1 turns A C into A B C, then D at 3 gives A B
// C D.
Desenho::Versao Desenho::anterior(const Passo& passo, Versao depois) {
    if (passo.inteira) return *passo.inteira;
    depois.resize(depois.size() - std::min(passo.acrescentados, depois.size()));
    for (const auto& [indice, traco] : passo.removidos) {
        depois.insert(depois.begin() + static_cast<std::ptrdiff_t>(std::min(indice, depois.size())), traco);
    }
    return depois;
}

std::vector<Desenho::Versao> Desenho::versoes() const {
    std::vector<Versao> todas(historico.size());
    Versao versao = versaoAtual;
    // A step only makes sense against the value after it, so the walk starts at the newest;
    // todas[i] is the value before step i.
    for (std::size_t i = historico.size(); i-- > 0;) {
        versao = anterior(historico[i], std::move(versao));
        todas[i] = versao;
    }
    return todas;
}

bool operator==(const Desenho& a, const Desenho& b) {
    const auto mesmosTracos = [](const Desenho::Versao& x, const Desenho::Versao& y) {
        return std::equal(x.begin(), x.end(), y.begin(), y.end(),
                          [](const auto& p, const auto& q) { return p == q || *p == *q; });
    };
    if (!(a.tracos == b.tracos && a.atual == b.atual && a.quadro == b.quadro && a.ultimoFim == b.ultimoFim &&
          a.escrevendo == b.escrevendo && a.historico.size() == b.historico.size())) {
        return false;
    }
    // Rebuilt only once the cheaper fields match. Values are compared rather than steps, since
    // equal histories may be stored whole in one drawing and as differences in the other.
    const std::vector<Desenho::Versao> va = a.versoes();
    const std::vector<Desenho::Versao> vb = b.versoes();
    return std::equal(va.begin(), va.end(), vb.begin(), vb.end(), mesmosTracos);
}

}  // namespace tarvelo
