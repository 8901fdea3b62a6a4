// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The option enums. Their raw strings are stored in the preferences file and tag
// menu items: they never change.

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace tarvelo {

enum class Estilo { anel, disco, holofote };
enum class Tamanho { pequeno, medio, grande };
enum class CorClaranto { amarelo, vermelho, azul, verde, rosa };
enum class Botao { esquerdo, direito };
enum class Modo { atalhos, tudo };
enum class Ferramenta { caneta, marcaTexto, seta, retangulo, elipse, texto, borracha };
enum class Quadro { nenhum, branco, negro };
enum class ModoCronometro { regressivo, progressivo };

// Each enum's cases, in declaration order, with their raw strings.
template <typename E>
struct Casos;

#define TARVELO_CASOS(Enum, ...)                                                        \
    template <>                                                                         \
    struct Casos<Enum> {                                                                \
        static constexpr std::array tabela = std::to_array<std::pair<Enum, std::string_view>>({__VA_ARGS__}); \
    }

TARVELO_CASOS(Estilo, {Estilo::anel, "anel"}, {Estilo::disco, "disco"}, {Estilo::holofote, "holofote"});
TARVELO_CASOS(Tamanho, {Tamanho::pequeno, "pequeno"}, {Tamanho::medio, "medio"}, {Tamanho::grande, "grande"});
TARVELO_CASOS(CorClaranto, {CorClaranto::amarelo, "amarelo"}, {CorClaranto::vermelho, "vermelho"},
              {CorClaranto::azul, "azul"}, {CorClaranto::verde, "verde"}, {CorClaranto::rosa, "rosa"});
TARVELO_CASOS(Botao, {Botao::esquerdo, "esquerdo"}, {Botao::direito, "direito"});
TARVELO_CASOS(Modo, {Modo::atalhos, "atalhos"}, {Modo::tudo, "tudo"});
TARVELO_CASOS(Ferramenta, {Ferramenta::caneta, "caneta"}, {Ferramenta::marcaTexto, "marcaTexto"},
              {Ferramenta::seta, "seta"}, {Ferramenta::retangulo, "retangulo"}, {Ferramenta::elipse, "elipse"},
              {Ferramenta::texto, "texto"}, {Ferramenta::borracha, "borracha"});
TARVELO_CASOS(Quadro, {Quadro::nenhum, "nenhum"}, {Quadro::branco, "branco"}, {Quadro::negro, "negro"});
TARVELO_CASOS(ModoCronometro, {ModoCronometro::regressivo, "regressivo"},
              {ModoCronometro::progressivo, "progressivo"});

#undef TARVELO_CASOS

template <typename E>
constexpr std::string_view rawValue(E caso) {
    for (const auto& [c, texto] : Casos<E>::tabela) {
        if (c == caso) return texto;
    }
    return {};
}

// Exact and case-sensitive: any other text gives no value.
template <typename E>
constexpr std::optional<E> deRawValue(std::string_view texto) {
    for (const auto& [c, t] : Casos<E>::tabela) {
        if (t == texto) return c;
    }
    return std::nullopt;
}

// The cases in declaration order, which is also the order of menus and of the toolbar.
// Botao has no ordered list of its own.
template <typename E>
    requires(!std::is_same_v<E, Botao>)
constexpr auto allCases() {
    std::array<E, Casos<E>::tabela.size()> casos{};
    for (std::size_t i = 0; i < casos.size(); ++i) casos[i] = Casos<E>::tabela[i].first;
    return casos;
}

struct Rgb {
    double r = 0;
    double g = 0;
    double b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// sRGB, 0 to 1; every painter builds its colour from this triple.
constexpr Rgb rgb(CorClaranto cor) {
    switch (cor) {
    case CorClaranto::amarelo: return {1.0, 0.761, 0.239};
    case CorClaranto::vermelho: return {1.0, 0.271, 0.227};
    case CorClaranto::azul: return {0.039, 0.518, 1.0};
    case CorClaranto::verde: return {0.188, 0.82, 0.345};
    case CorClaranto::rosa: return {1.0, 0.176, 0.573};
    }
    return {};
}

// Right clicks always differ in colour from left clicks.
constexpr CorClaranto corDoClique(CorClaranto cor, Botao botao) {
    if (botao == Botao::esquerdo) return cor;
    return cor == CorClaranto::azul ? CorClaranto::amarelo : CorClaranto::azul;
}

}  // namespace tarvelo
