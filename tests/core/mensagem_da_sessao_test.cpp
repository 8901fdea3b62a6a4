// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "core/mensagem_da_sessao.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvelo {
namespace {

// Checks the reading of one-line pointer messages, a verb followed by two coordinates and, for
// clicks, a button word. Well-formed lines must give the matching move or click, negative and
// fractional coordinates included. The second test lists near misses that must give no value.
TEST(MensagemDaSessao, ReadsMovesAndClicks) {
    struct Caso {
        const char* nome;
        std::string_view texto;
        MensagemDaSessao esperada;
    };
    const Caso casos[] = {
        {"a move in whole points", "mexeu 640 400", PonteiroMexeu{640, 400}},
        {"a move in fractions of a point", "mexeu 12.5 0.25", PonteiroMexeu{12.5, 0.25}},
        {"a screen left of or above the primary", "mexeu -1280 -20", PonteiroMexeu{-1280, -20}},
        {"the origin", "mexeu 0 0", PonteiroMexeu{0, 0}},
        {"a left click", "clicou 10 20 esquerdo", PonteiroClicou{10, 20, Botao::esquerdo}},
        {"a right click", "clicou 10 20 direito", PonteiroClicou{10, 20, Botao::direito}},
        {"the largest coordinate", "mexeu 1000000 -1000000", PonteiroMexeu{1'000'000, -1'000'000}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const std::optional<MensagemDaSessao> lida = lerMensagemDaSessao(caso.texto);
        // ASSERT leaves the test here, because dereferencing an empty optional below would be
        // undefined.
        ASSERT_TRUE(lida.has_value());
        EXPECT_EQ(*lida, caso.esperada);
    }
}

TEST(MensagemDaSessao, AnythingElseIsNoMessage) {
    // The prefix has eight characters, so this text exceeds maximoDaMensagem by eight.
    const std::string longa = "mexeu 1 " + std::string(maximoDaMensagem, '1');
    // Numbers are plain decimals: a plus sign, an exponent, hex, nan and inf are refused. 1000001
    // is one past the largest accepted coordinate, and fields are split by exactly one space.
    const char* casos[] = {
        "",
        "mexeu",
        "mexeu 640",
        "mexeu 640 400 800",
        "mexeu 640 400 ",
        " mexeu 640 400",
        "mexeu  640 400",
        "mexeu 640x 400",
        "mexeu 0x10 400",
        "mexeu +640 400",
        "mexeu 1e3 400",
        "mexeu nan 400",
        "mexeu inf 400",
        "mexeu 1000001 0",
        "clicou 10 20",
        "clicou 10 20 meio",
        "clicou 10 20 esquerdo agora",
        "MEXEU 640 400",
        "rolou 640 400",
        "mexeu 640\n400",
        longa.c_str(),
    };
    for (const char* texto : casos) {
        SCOPED_TRACE(texto);
        EXPECT_FALSE(lerMensagemDaSessao(texto).has_value());
    }
}

}  // namespace
}  // namespace tarvelo
