// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "balao_teclas.h"

#include "tecla_texto.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace tarvelo {

namespace {

// Creating a character iterator loads rule data; one per thread is kept and reused.
icu::BreakIterator* iteradorDeCaracteres() {
    thread_local std::unique_ptr<icu::BreakIterator> iterador = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> novo(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) novo.reset();
        return novo;
    }();
    return iterador.get();
}

// Byte offset where the last `maximo` code points of `texto` begin; the fallback when ICU
// has no break rules, so a chunk still stays bounded.
std::int32_t inicioPorPontos(const std::string& texto, std::size_t maximo) {
    std::int32_t pos = static_cast<std::int32_t>(texto.size());
    for (std::size_t n = 0; n < maximo && pos > 0; ++n) U8_BACK_1(reinterpret_cast<const std::uint8_t*>(texto.data()), 0, pos);
    return pos;
}

// Byte offset where the last `maximo` user-perceived characters of `texto` begin (0 when it fits).
std::int32_t inicioDosUltimos(const std::string& texto, std::size_t maximo) {
    icu::BreakIterator* iterador = iteradorDeCaracteres();
    if (!iterador) return inicioPorPontos(texto, maximo);

    UErrorCode status = U_ZERO_ERROR;
    icu::LocalUTextPointer utexto(utext_openUTF8(nullptr, texto.data(), static_cast<std::int64_t>(texto.size()), &status));
    // The iterator keeps a shallow clone, so the UText may go; the string outlives its use here.
    iterador->setText(utexto.getAlias(), status);
    if (U_FAILURE(status)) return inicioPorPontos(texto, maximo);

    std::int32_t pos = iterador->last();
    for (std::size_t n = 0; n < maximo && pos > 0; ++n) pos = iterador->previous();
    return std::max(pos, 0);
}

}  // namespace

std::vector<std::string> BalaoTeclas::rotulos() const {
    std::vector<std::string> r;
    r.reserve(pedacos_.size());
    for (const auto& p : pedacos_) r.push_back(p.rotulo());
    return r;
}

bool BalaoTeclas::tecla(const Tecla& tecla, Modo modo, Instante agora, const Pacote& pacote) {
    const Instante ate = agora + naTela;
    Leitura leitura = TeclaTexto::ler(tecla, modo, pacote);

    switch (leitura.caso) {
    case Leitura::Caso::nada:
        return false;
    case Leitura::Caso::texto:
        if (!pedacos_.empty() && pedacos_.back().ehTexto) {
            Pedaco& ultimo = pedacos_.back();
            ultimo.texto += leitura.valor;
            // Counted on the joined text: an accent or a second flag half merges with what came
            // before. No more bytes than the limit are no more characters either.
            if (const auto inicio = ultimo.texto.size() > maxCaracteres ? inicioDosUltimos(ultimo.texto, maxCaracteres) : 0;
                inicio > 0) {
                ultimo.texto.erase(0, static_cast<std::size_t>(inicio));
                ultimo.cortado = true;
            }
            ultimo.ate = ate;
        } else {
            pedacos_.push_back({std::move(leitura.valor), 1, ate, true, false});
        }
        break;
    case Leitura::Caso::atalho:
        if (!pedacos_.empty() && !pedacos_.back().ehTexto && pedacos_.back().texto == leitura.valor) {
            pedacos_.back().vezes += 1;
            pedacos_.back().ate = ate;
        } else {
            pedacos_.push_back({std::move(leitura.valor), 1, ate, false, false});
        }
        break;
    }

    if (pedacos_.size() > maxPedacos) {
        pedacos_.erase(pedacos_.begin(), pedacos_.end() - static_cast<std::ptrdiff_t>(maxPedacos));
    }
    return true;
}

bool BalaoTeclas::tique(Instante agora) {
    return std::erase_if(pedacos_, [agora](const Pedaco& p) { return p.ate <= agora; }) > 0;
}

}  // namespace tarvelo
