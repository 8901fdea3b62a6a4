// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The update check's texts: localization keys (Portuguese), with their English in
// i18n/tarvelo_en.ts. "%@" is filled after the lookup.

#include <array>
#include <string_view>

namespace tarvelo::TextosDeAtualizacoes {

// Holds the wording of the update check as compile-time views of string literals, so they stay
// valid for the whole run and cost nothing to pass around. Each text doubles as its lookup key:
// rewording one here changes the key, and its translation entry has to change with it.
inline constexpr std::string_view item = "Procurar atualizações…";
// Adjacent literals are joined as they stand, so the space ending each piece keeps the words
// apart.
inline constexpr std::string_view dica =
    "O Tarvelo procura versões novas com um verificador próprio (GPL-3.0 ou posterior, como todo o programa): ele "
    "só avisa, nunca baixa nem instala nada.";
inline constexpr std::string_view semEndereco = "Não há onde procurar atualizações.";
inline constexpr std::string_view semEnderecoExplicacao =
    "Esta cópia do Tarvelo foi feita sem endereço de atualizações. Versões novas aparecem no gerenciador de "
    "pacotes do seu sistema ou na página do Tarvelo.";
inline constexpr std::string_view disponivel = "O Tarvelo %@ está disponível.";
inline constexpr std::string_view versaoAtual = "Você tem a versão %@.";
inline constexpr std::string_view abrirPagina = "Abrir a página";
// The permission dialog in app/teclas/permissao.cpp uses this same key as a literal, so the two
// share one translation.
inline constexpr std::string_view agoraNao = "Agora não";
inline constexpr std::string_view emDia = "O Tarvelo está atualizado.";
inline constexpr std::string_view emDiaExplicacao = "A versão %@ é a mais recente.";
inline constexpr std::string_view falhou = "Não deu para procurar atualizações.";
inline constexpr std::string_view inseguro = "O endereço de atualizações não é seguro: só endereços https são aceitos.";
inline constexpr std::string_view rede = "Não deu para falar com o servidor de atualizações: %@";
// Unlike the other texts with a gap, this one takes an integer through `%lld`, so replacing `%@`
// would leave it unfilled.
inline constexpr std::string_view http = "O servidor de atualizações respondeu com o erro %lld.";
inline constexpr std::string_view grandeDemais = "A lista de versões é grande demais; nada foi lido.";
inline constexpr std::string_view lento = "O servidor de atualizações demorou demais para responder.";
inline constexpr std::string_view redirecionado =
    "O endereço de atualizações mandou para outro lugar, e o Tarvelo só lê o endereço que conhece.";
inline constexpr std::string_view malformado = "A lista de versões veio com defeito.";

// The problem-report row of the menu sits beside the update row.
inline constexpr std::string_view relatarProblema = "Relatar um problema…";

// The array's size is deduced from this list, so a constant added above but left out here still
// compiles and is simply missing for whoever walks the array. The menu's problem-report text is
// included as well.
inline constexpr std::array todos{item,         dica,        semEndereco, semEnderecoExplicacao, disponivel,
                                  versaoAtual,  abrirPagina, agoraNao,    emDia,                 emDiaExplicacao,
                                  falhou,       inseguro,    rede,        http,                  grandeDemais,
                                  lento,        redirecionado, malformado, relatarProblema};

}  // namespace tarvelo::TextosDeAtualizacoes
