// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "core/mensagem_da_sessao.h"

#include <array>
#include <charconv>
#include <cmath>

namespace tarvelo {

namespace {

// Splits on single spaces; none when there are more than `N` words or an empty one.
template <std::size_t N>
std::optional<std::pair<std::array<std::string_view, N>, std::size_t>> palavras(std::string_view texto) {
    // The words are views into the caller's text and live only as long as it does; unused slots
    // stay empty.
    std::array<std::string_view, N> saida{};
    std::size_t n = 0;
    while (true) {
        const std::size_t fim = texto.find(' ');
        const std::string_view palavra = texto.substr(0, fim);
        // Also catches empty text and leading, trailing or doubled spaces. The count is tested
        // before the write below, so `n` stays in bounds.
        if (palavra.empty() || n == N) return std::nullopt;
        saida[n++] = palavra;
        if (fim == std::string_view::npos) break;
        texto.remove_prefix(fim + 1);
    }
    return std::pair{saida, n};
}

std::optional<double> coordenada(std::string_view texto) {
    // from_chars takes "inf", "nan" and hexadecimal only when asked; a leading '+' never.
    double valor = 0;
    const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), valor,
                                             std::chars_format::fixed);
    // The whole word must be consumed: "12px" stops at 'p', and "1e3" at 'e' because the format is
    // fixed.
    if (erro != std::errc{} || fim != texto.data() + texto.size()) return std::nullopt;
    // A NaN would slip through the magnitude test alone, since its comparisons are false.
    if (!std::isfinite(valor) || std::abs(valor) > maximoDaCoordenada) return std::nullopt;
    return valor;
}

}  // namespace

std::optional<MensagemDaSessao> lerMensagemDaSessao(std::string_view texto) {
    if (texto.size() > maximoDaMensagem) return std::nullopt;
    const auto lidas = palavras<4>(texto);
    if (!lidas) return std::nullopt;
    const auto& [p, n] = *lidas;
    // Slots 1 and 2 hold words only from three words up.
    if (n < 3) return std::nullopt;
    const std::optional<double> x = coordenada(p[1]);
    const std::optional<double> y = coordenada(p[2]);
    if (!x || !y) return std::nullopt;
    // The exact count refuses "mexeu 1 2 esquerdo".
    if (p[0] == "mexeu" && n == 3) return PonteiroMexeu{*x, *y};
    if (p[0] == "clicou" && n == 4) {
        // Any other button word falls through to none.
        if (p[3] == "esquerdo") return PonteiroClicou{*x, *y, Botao::esquerdo};
        if (p[3] == "direito") return PonteiroClicou{*x, *y, Botao::direito};
    }
    return std::nullopt;
}

}  // namespace tarvelo
