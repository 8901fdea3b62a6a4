// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "core/armazem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tarvelo {
namespace {

// The limits at which integer() stops when a number is too large for 64 bits: 1e300 reads as
// maximo and -1e300 as minimo.
constexpr auto maximo = std::numeric_limits<std::int64_t>::max();
constexpr auto minimo = std::numeric_limits<std::int64_t>::min();
const double nan = std::nan("");

// One stored value and what each of the four readers has to make of it. No reader fails: a value
// it cannot convert reads as false, 0 or no string.
struct Conversao {
    const char* nome;
    std::optional<Valor> guardado;  // none: the key is missing
    // Text comes back untouched, blanks included. Numbers are written in their shortest form, so
    // 2.0 gives "2" and -0.0 gives "0". Booleans, lists and dates have no string.
    std::optional<std::string> string;
    // "yes" and "true" count in whatever case and with blanks around them, but "y" does not. Other
    // text counts if it is a number other than zero: "0.5" is true although its integer is 0. A
    // stored NaN is false and a stored infinity true.
    bool boolean;
    // Fractions are cut towards zero, so -2.7 gives -2 and "-7.9" gives -7. Too large a value
    // stops at the limit instead of wrapping around.
    std::int64_t integer;
    // Text has to be a number as a whole: "12abc" gives 0, not 12. The texts "nan", "inf" and
    // "1e400" give 0 too, while a stored NaN or infinity comes back as it is.
    double real;
};

// clang-format off
const Conversao conversoes[] = {
    {"ausente",                    std::nullopt,                       std::nullopt,  false, 0,      0},
    {"texto_comum",                Valor{std::string("olá")},          "olá",         false, 0,      0},
    {"texto_vazio",                Valor{std::string()},               "",            false, 0,      0},
    {"yes_maiusculo",              Valor{std::string("YES")},          "YES",         true,  0,      0},
    {"true_misturado",             Valor{std::string("True")},         "True",        true,  0,      0},
    {"yes_com_espacos",            Valor{std::string(" yes ")},        " yes ",       true,  0,      0},
    {"y_nao_e_palavra_verdadeira", Valor{std::string("y")},            "y",           false, 0,      0},
    {"no_e_falso",                 Valor{std::string("no")},           "no",          false, 0,      0},
    {"texto_zero",                 Valor{std::string("0")},            "0",           false, 0,      0},
    {"texto_zero_real",            Valor{std::string("0.0")},          "0.0",         false, 0,      0},
    {"texto_inteiro_com_espacos",  Valor{std::string(" 42 ")},         " 42 ",        true,  42,     42},
    {"texto_com_mais",             Valor{std::string("+3")},           "+3",          true,  3,      3},
    {"texto_real_negativo",        Valor{std::string("-7.9")},         "-7.9",        true,  -7,     -7.9},
    {"texto_fracao_nao_nula",      Valor{std::string("0.5")},          "0.5",         true,  0,      0.5},
    {"texto_expoente",             Valor{std::string("1e3")},          "1e3",         true,  1000,   1000},
    {"texto_inteiro_maximo",       Valor{std::string("9223372036854775807")}, "9223372036854775807", true, maximo, 9223372036854775807.0},
    {"texto_alem_do_int64",        Valor{std::string("1e30")},         "1e30",        true,  maximo, 1e30},
    {"texto_com_lixo",             Valor{std::string("12abc")},        "12abc",       false, 0,      0},
    {"texto_nan",                  Valor{std::string("nan")},          "nan",         false, 0,      0},
    {"texto_inf",                  Valor{std::string("inf")},          "inf",         false, 0,      0},
    {"texto_alem_do_double",       Valor{std::string("1e400")},        "1e400",       false, 0,      0},
    {"texto_so_sinal",             Valor{std::string("+")},            "+",           false, 0,      0},
    {"verdadeiro",                 Valor{true},                        std::nullopt,  true,  1,      1},
    {"falso",                      Valor{false},                       std::nullopt,  false, 0,      0},
    {"inteiro_zero",               Valor{std::int64_t{0}},             "0",           false, 0,      0},
    {"inteiro_negativo",           Valor{std::int64_t{-5}},            "-5",          true,  -5,     -5},
    {"inteiro_minimo",             Valor{minimo},                      "-9223372036854775808", true, minimo, -9223372036854775808.0},
    {"real_inteiro_sem_decimais",  Valor{2.0},                         "2",           true,  2,      2},
    {"real_zero_negativo",         Valor{-0.0},                        "0",           false, 0,      -0.0},
    {"real_com_fracao",            Valor{2.5},                         "2.5",         true,  2,      2.5},
    {"real_negativo_trunca",       Valor{-2.7},                        "-2.7",        true,  -2,     -2.7},
    {"real_enorme",                Valor{1e300},                       "1e+300",      true,  maximo, 1e300},
    {"real_enorme_negativo",       Valor{-1e300},                      "-1e+300",     true,  minimo, -1e300},
    {"real_nan",                   Valor{nan},                         "nan",         false, 0,      nan},
    {"real_infinito",              Valor{INFINITY},                    "inf",         true,  maximo, INFINITY},
    {"lista_de_textos",            Valor{std::vector<std::string>{"1"}}, std::nullopt, false, 0,      0},
    {"lista_de_numeros",           Valor{std::vector<double>{1}},      std::nullopt,  false, 0,      0},
    {"data",                       Valor{Data{{1e9}}},                 std::nullopt,  false, 0,      0},
};
// clang-format on

void PrintTo(const Conversao& linha, std::ostream* saida) { *saida << linha.nome; }

class ConversaoTest : public testing::TestWithParam<Conversao> {};

TEST_P(ConversaoTest, readersConvertLikeThePlatformStore) {
    const auto& linha = GetParam();
    ArmazemMemoria armazem;
    // The row without a value leaves the store empty, which is how the missing key is tested.
    if (linha.guardado) armazem.definir("chave", *linha.guardado);

    // object tells only whether the key is there, so a stored false or an empty text still counts.
    EXPECT_EQ(armazem.object("chave"), linha.guardado.has_value());
    EXPECT_EQ(armazem.string("chave"), linha.string);
    EXPECT_EQ(armazem.boolean("chave"), linha.boolean);
    EXPECT_EQ(armazem.integer("chave"), linha.integer);
    const double real = armazem.real("chave");
    // NaN differs from itself, so an equality check would fail even on the right answer.
    if (std::isnan(linha.real)) {
        EXPECT_TRUE(std::isnan(real));
    } else {
        // Exact on purpose, with no tolerance. Since -0.0 equals 0.0, the sign of a zero is not
        // checked here.
        EXPECT_EQ(real, linha.real);
    }
}

// GoogleTest builds test names from these, so the rows use plain letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Armazem, ConversaoTest, testing::ValuesIn(conversoes),
                         [](const auto& info) { return std::string(info.param.nome); });

using Textos = std::vector<std::string>;
using Numeros = std::vector<double>;

// List readers convert nothing, unlike the four readers above: numbers do not become texts, and a
// single value does not become a list of one.
TEST(ArmazemListas, eachListReaderTakesOnlyItsKind) {
    ArmazemMemoria armazem;
    armazem.set("textos", Textos{"a", "b"});
    armazem.set("numeros", Numeros{1, 2.5});
    armazem.set("texto", "a");
    armazem.set("numero", 3);

    EXPECT_EQ(armazem.strings("textos"), (Textos{"a", "b"}));
    EXPECT_EQ(armazem.numeros("textos"), std::nullopt);
    EXPECT_EQ(armazem.numeros("numeros"), (Numeros{1, 2.5}));
    EXPECT_EQ(armazem.strings("numeros"), std::nullopt);
    EXPECT_EQ(armazem.strings("texto"), std::nullopt);
    EXPECT_EQ(armazem.numeros("numero"), std::nullopt);
    EXPECT_EQ(armazem.strings("ausente"), std::nullopt);
    EXPECT_EQ(armazem.numeros("ausente"), std::nullopt);
}

// With no elements there is nothing of the wrong kind, so the stored type of an empty list does
// not matter. An empty list also stays distinct from a missing key, which reads as no value.
TEST(ArmazemListas, anEmptyListReadsAsEitherKind) {
    ArmazemMemoria armazem;
    armazem.set("vaziaDeTextos", Textos{});
    armazem.set("vaziaDeNumeros", Numeros{});
    EXPECT_EQ(armazem.numeros("vaziaDeTextos"), Numeros{});
    EXPECT_EQ(armazem.strings("vaziaDeNumeros"), Textos{});
}

TEST(ArmazemData, readsDatesAndIsoTextOnly) {
    ArmazemMemoria armazem;
    armazem.set("data", Instante{1797414904.5});
    // 11:55:04 at two hours ahead of UTC is 09:55:04 UTC, which is second 1797414904. Ignoring the
    // offset would give a result 7200 seconds later.
    armazem.set("iso", "2026-12-16T11:55:04+02:00");
    armazem.set("texto", "ontem");
    armazem.set("numero", std::int64_t{1797414904});

    EXPECT_EQ(armazem.data("data"), Instante{1797414904.5});
    EXPECT_EQ(armazem.data("iso"), Instante{1797414904});
    EXPECT_EQ(armazem.data("texto"), std::nullopt);
    // The same seconds as a bare integer are not taken for a date; the kind stored decides.
    EXPECT_EQ(armazem.data("numero"), std::nullopt);
    EXPECT_EQ(armazem.data("ausente"), std::nullopt);
}

TEST(ArmazemMemoria, setReplacesAndRemoveForgets) {
    ArmazemMemoria armazem;
    armazem.set("chave", "um");
    armazem.set("chave", 2);
    // The second set changes the kind as well as the value, and the int 2 is kept as a 64-bit
    // integer.
    EXPECT_EQ(armazem.valor("chave"), Valor{std::int64_t{2}});
    EXPECT_EQ(armazem.conteudo().size(), 1U);

    armazem.remover("chave");
    // Removing a key that was never set does nothing.
    armazem.remover("nunca");
    EXPECT_FALSE(armazem.object("chave"));
    EXPECT_TRUE(armazem.conteudo().empty());
}

}  // namespace
}  // namespace tarvelo
