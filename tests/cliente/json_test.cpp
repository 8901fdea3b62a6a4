// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "cliente/json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvelo::cliente {
namespace {

// Compacting drops the blanks between tokens and copies the rest. Numbers are not converted and
// written again: 12345678901234567890 is beyond int64 and would lose digits as a double.
TEST(LerObjeto, AReplyComesBackCompactWithItsTokensAsWritten) {
    struct Caso {
        const char* nome;
        std::string texto;
        std::string compacto;
    };
    const std::vector<Caso> casos{
        {"already compact", R"({"a":1,"b":[true,false,null],"c":{"d":"e"}})",
         R"({"a":1,"b":[true,false,null],"c":{"d":"e"}})"},
        {"blanks between tokens go", " {\t\"a\" :\r\n [ 1 , 2 ] , \"b\" : { } , \"c\":[ ]}\n ",
         R"({"a":[1,2],"b":{},"c":[]})"},
        {"blanks and escapes inside strings stay", R"({"a b":"x \" \\ \/ \u00e7 \ud83d\ude00 ç"})",
         R"({"a b":"x \" \\ \/ \u00e7 \ud83d\ude00 ç"})"},
        {"numbers keep their spelling", R"({"n":[-0,0.1,1e300,-2.5E-3,12345678901234567890]})",
         R"({"n":[-0,0.1,1e300,-2.5E-3,12345678901234567890]})"},
        {"empty object", "{}", "{}"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const auto documento = lerObjeto(caso.texto);
        // Fatal, because the next line reads through the result.
        ASSERT_TRUE(documento);
        EXPECT_EQ(documento->compacto, caso.compacto);
    }
}

TEST(LerObjeto, AnythingButOneWellFormedObjectIsRefused) {
    // Each text is refused for one reason. Among the bytes, C0 AF is a two-byte spelling of "/",
    // ED A0 80 encodes the surrogate U+D800, and E2 82 lacks the last of its three bytes. The
    // deepest one puts 1100 arrays inside the object.
    const std::vector<std::pair<const char*, std::string>> casos{
        {"empty", ""},
        {"an array", "[1]"},
        {"a string", "\"a\""},
        {"a number", "1"},
        {"garbage after the object", "{} x"},
        {"two objects", "{}{}"},
        {"unterminated", R"({"a":1)"},
        {"trailing comma", R"({"a":1,})"},
        {"key that is no string", R"({a:1})"},
        {"missing colon", R"({"a" 1})"},
        {"single quotes", "{'a':1}"},
        {"leading zero", R"({"a":01})"},
        {"bare minus", R"({"a":-})"},
        {"dot without digits", R"({"a":1.})"},
        {"exponent without digits", R"({"a":1e})"},
        {"plus sign", R"({"a":+1})"},
        {"unknown word", R"({"a":nul})"},
        {"raw newline in a string", "{\"a\":\"x\ny\"}"},
        {"unknown escape", R"({"a":"\x"})"},
        {"short \\u escape", R"({"a":"\u12"})"},
        {"invalid UTF-8", "{\"a\":\"\xff\"}"},
        {"overlong UTF-8", "{\"a\":\"\xc0\xaf\"}"},
        {"UTF-8 surrogate", "{\"a\":\"\xed\xa0\x80\"}"},
        {"cut UTF-8", "{\"a\":\"\xe2\x82\"}"},
        {"too deep", std::string(1100, '[').insert(0, "{\"a\":") + std::string(1100, ']') + "}"},
    };
    for (const auto& [nome, texto] : casos) {
        SCOPED_TRACE(nome);
        EXPECT_FALSE(lerObjeto(texto));
    }
    // Together with the 1100 arrays refused above, this places the nesting limit somewhere from
    // 1000 up to 1099 arrays.
    std::string fundo = "{\"a\":" + std::string(1000, '[') + std::string(1000, ']') + "}";
    EXPECT_TRUE(lerObjeto(fundo)) << "a thousand levels are still JSON";
}

TEST(LerObjeto, MembersReadAsTheClientNeedsThem) {
    const auto documento = lerObjeto(
        R"({"erro":"a \"b\"\n\u00e7\ud83d\ude00\ud800","uso":true,"falso":false,"pid":4242,"meio":1.5,)"
        R"("servicos":{"executavel":{"identidade":"1:2"}},"de novo":1,"de novo":2})");
    ASSERT_TRUE(documento);
    // A reference into documento, which has to stay alive as long as members are read.
    const ObjetoJson& o = documento->objeto;
    ASSERT_TRUE(o.at("erro").texto());
    EXPECT_EQ(*o.at("erro").texto(), "a \"b\"\nç\xf0\x9f\x98\x80\xef\xbf\xbd") << "a lone surrogate reads as U+FFFD";
    EXPECT_TRUE(o.at("uso").verdadeiro());
    EXPECT_FALSE(o.at("falso").verdadeiro());
    EXPECT_FALSE(o.at("pid").verdadeiro()) << "only true is true";
    EXPECT_EQ(o.at("pid").inteiro(), 4242);
    // A fraction is not rounded: 1.5 gives no integer at all.
    EXPECT_EQ(o.at("meio").inteiro(), std::nullopt);
    EXPECT_EQ(o.at("erro").inteiro(), std::nullopt);
    // A value of another kind gives a null pointer, so texto() has to be checked before it is read
    // through.
    EXPECT_EQ(o.at("uso").texto(), nullptr);
    const ValorJson* identidade = o.at("servicos").membro("executavel");
    ASSERT_NE(identidade, nullptr);
    identidade = identidade->membro("identidade");
    ASSERT_NE(identidade, nullptr);
    EXPECT_EQ(*identidade->texto(), "1:2");
    EXPECT_EQ(o.at("servicos").membro("nada"), nullptr);
    // Asking a number for a member gives null, the same answer as for a name an object lacks.
    EXPECT_EQ(o.at("pid").membro("x"), nullptr);
    EXPECT_EQ(o.at("de novo").inteiro(), 2) << "the last of a repeated member counts";
}

TEST(TextoJson, AnArgumentTravelsAsAStringQtReadsBack) {
    const std::vector<std::pair<std::string, std::string>> casos{
        {"15", R"("15")"},
        {"", R"("")"},
        {"a\"b\\c/d", R"("a\"b\\c/d")"},
        {"\b\f\n\r\t\x01\x1f", R"("\b\f\n\r\t\u0001\u001f")"},
        {"ç ✓ 😀", "\"ç ✓ 😀\""},
        {"a\xff" "b\xc3", "\"a\xef\xbf\xbd" "b\xef\xbf\xbd\""},
    };
    for (const auto& [texto, json] : casos) {
        SCOPED_TRACE(json);
        EXPECT_EQ(textoJson(texto), json);
        // Shows that the written form parses as a JSON string. The contents are not compared,
        // since invalid bytes have been replaced on the way.
        const auto lido = lerObjeto("{\"x\":" + json + "}");
        ASSERT_TRUE(lido);
        EXPECT_TRUE(lido->objeto.at("x").texto());
    }
}

}  // namespace
}  // namespace tarvelo::cliente
