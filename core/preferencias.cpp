// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "preferencias.h"

#include "cronometro.h"

#include <algorithm>
#include <cmath>

namespace tarvelo {

namespace {

// Reads the user's choices from a key-value store and writes them back under the same keys.
// Loading checks what it reads and puts a default in place of missing or unknown values, while
// saving writes the fields unchecked. Many defaults stand both here and in the struct's
// initializers, so the two must be changed together.
template <typename E>
E lerEnum(const Armazem& defaults, std::string_view chave, E fallback) {
    const auto texto = defaults.string(chave);
    if (!texto) return fallback;
    return deRawValue<E>(*texto).value_or(fallback);
}

// The presence test matters: two of the defaults are true, and a missing key must not read as false.
bool lerBool(const Armazem& defaults, std::string_view chave, bool fallback) {
    return defaults.object(chave) ? defaults.boolean(chave) : fallback;
}

// Not a number, or below 0, gives 0; above 1 gives 1.
double fracao(double v) {
    // NaN needs its own test: it is not below 0, and std::min(NaN, 1.0) would return NaN.
    if (std::isnan(v) || v < 0) return 0;
    return std::min(v, 1.0);
}

}  // namespace

Preferencias Preferencias::load(const Armazem& defaults) {
    Preferencias p;
    // The key strings must match those in save; a key renamed on one side only loads as its
    // default.
    p.estilo = lerEnum(defaults, "estilo", Estilo::anel);
    p.tamanho = lerEnum(defaults, "tamanho", Tamanho::medio);
    p.cor = lerEnum(defaults, "cor", CorClaranto::amarelo);
    p.mostrarCliques = lerBool(defaults, "mostrarCliques", true);
    p.sumirParado = lerBool(defaults, "sumirParado", false);
    p.ferramenta = lerEnum(defaults, "ferramenta", Ferramenta::caneta);
    // The eraser is never the tool at start.
    if (p.ferramenta == Ferramenta::borracha) p.ferramenta = Ferramenta::caneta;
    p.corDesenho = lerEnum(defaults, "corDesenho", CorClaranto::vermelho);
    p.apagarSozinho = lerBool(defaults, "apagarSozinho", true);
    const auto minutos = defaults.integer("minutosCronometro");
    const auto& prontas = Cronometro::duracoesProntas;
    // A stored number outside the ready-made list becomes 10.
    p.minutosCronometro = std::find(prontas.begin(), prontas.end(), minutos) != prontas.end() ? minutos : 10;
    p.cronometroNaTela = lerBool(defaults, "cronometroNaTela", true);
    // An absent string compares unequal, so it selects `atalhos`, as does any text other than
    // "tudo".
    p.modoTeclas = defaults.string("modoTeclas") == "tudo" ? Modo::tudo : Modo::atalhos;
    // Both halves must be present; a lone coordinate is ignored rather than paired with a default.
    if (defaults.object("teclasX") && defaults.object("teclasY")) {
        p.posicaoTeclas = {fracao(defaults.real("teclasX")), fracao(defaults.real("teclasY"))};
    }
    p.ampliacaoAoVivo = lerBool(defaults, "ampliacaoAoVivo", false);
    // Without the key, the struct's initial factor stays.
    if (defaults.object("fatorAmpliacao")) p.fatorAmpliacao = Ampliacao::fatorValido(defaults.real("fatorAmpliacao"));
    return p;
}

void Preferencias::save(Armazem& defaults) const {
    defaults.set("estilo", std::string(rawValue(estilo)));
    defaults.set("tamanho", std::string(rawValue(tamanho)));
    defaults.set("cor", std::string(rawValue(cor)));
    defaults.set("mostrarCliques", mostrarCliques);
    defaults.set("sumirParado", sumirParado);
    // The eraser may be stored here; load turns it back into the pen.
    defaults.set("ferramenta", std::string(rawValue(ferramenta)));
    defaults.set("corDesenho", std::string(rawValue(corDesenho)));
    defaults.set("apagarSozinho", apagarSozinho);
    defaults.set("minutosCronometro", minutosCronometro);
    defaults.set("cronometroNaTela", cronometroNaTela);
    defaults.set("modoTeclas", std::string(rawValue(modoTeclas)));
    defaults.set("teclasX", posicaoTeclas.fx);
    defaults.set("teclasY", posicaoTeclas.fy);
    defaults.set("fatorAmpliacao", fatorAmpliacao);
    defaults.set("ampliacaoAoVivo", ampliacaoAoVivo);
}

}  // namespace tarvelo
