// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "core/iso8601.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvelo {
namespace {

// Checks the conversion between ISO 8601 text and seconds since 1970, in both directions. One
// table lists texts that must read as a given instant, another lists texts that must give nullopt,
// and each row runs as its own parameterized test. The writing tests check UTC output, rounding
// and clamping, and the last one sends written text back through deIso8601 to compare the doubles
// exactly.
constexpr double exemplo = 1797414904;  // 2026-12-16T09:55:04Z
// ISO 8601 has a year 0000. Its first day lies 719,528 days before 1970, and 719,528 * 86,400
// gives this number.
constexpr double anoZero = -62167219200;
constexpr double ultimoSegundo = 253402300799;

struct Leitura {
    // Becomes the suffix of the test's name, so it must be unique within its table and hold only
    // ASCII letters, digits and underscores.
    const char* nome;
    const char* texto;
    double segundos;
};

// An offset is subtracted to reach UTC: 11:55:04+02:00 is 09:55:04Z, and 23:25:04-10:30 becomes
// 33:55:04, which is 09:55:04 on the next day. The fraction .25 is exact in binary, so those rows
// can demand equality.
const Leitura leituras[] = {
    {"epoca", "1970-01-01T00:00:00Z", 0},
    {"utc", "2026-12-16T09:55:04Z", exemplo},
    {"deslocamento_positivo", "2026-12-16T11:55:04+02:00", exemplo},
    {"deslocamento_negativo_muda_o_dia", "2026-12-15T23:25:04-10:30", exemplo},
    {"fracao", "2026-12-16T09:55:04.25Z", exemplo + 0.25},
    {"fracao_longa", "2026-12-16T09:55:04.250000000000Z", exemplo + 0.25},
    {"dia_bissexto", "2000-02-29T00:00:00Z", 951782400},
    {"antes_da_epoca", "1969-12-31T23:59:59Z", -1},
    {"ano_zero", "0000-01-01T00:00:00Z", anoZero},
    {"ultimo_segundo", "9999-12-31T23:59:59Z", ultimoSegundo},
};

// GoogleTest finds this by argument-dependent lookup and shows the text in failures; without it
// the row would print as raw bytes.
void PrintTo(const Leitura& linha, std::ostream* saida) { *saida << linha.texto; }

class LeituraTest : public testing::TestWithParam<Leitura> {};

TEST_P(LeituraTest, readsTheInstant) {
    EXPECT_EQ(deIso8601(GetParam().texto), Instante{GetParam().segundos});
}

INSTANTIATE_TEST_SUITE_P(Iso8601, LeituraTest, testing::ValuesIn(leituras),
                         [](const auto& info) { return std::string(info.param.nome); });

struct Rejeicao {
    const char* nome;
    const char* texto;
};

// The century row pairs with dia_bissexto above: 1900 is divisible by 100 but not by 400, so it
// has no 29 February, while 2000 has one.
const Rejeicao rejeicoes[] = {
    {"vazio", ""},
    {"sem_fuso", "2026-12-16T09:55:04"},
    {"z_minusculo", "2026-12-16T09:55:04z"},
    {"espaco_no_lugar_do_t", "2026-12-16 09:55:04Z"},
    {"espaco_antes", " 2026-12-16T09:55:04Z"},
    {"lixo_depois", "2026-12-16T09:55:04Zx"},
    {"ano_curto", "26-12-16T09:55:04Z"},
    {"mes_treze", "2026-13-01T00:00:00Z"},
    {"mes_zero", "2026-00-01T00:00:00Z"},
    {"dia_zero", "2026-12-00T00:00:00Z"},
    {"trinta_e_um_de_abril", "2026-04-31T00:00:00Z"},
    {"vinte_e_nove_de_fevereiro_sem_bissexto", "2026-02-29T00:00:00Z"},
    {"seculo_nao_bissexto", "1900-02-29T00:00:00Z"},
    {"hora_24", "2026-12-16T24:00:00Z"},
    {"minuto_60", "2026-12-16T09:60:00Z"},
    {"segundo_60", "2026-12-16T09:55:60Z"},
    {"ponto_sem_digitos", "2026-12-16T09:55:04.Z"},
    {"deslocamento_sem_minutos", "2026-12-16T09:55:04+02"},
    {"deslocamento_sem_dois_pontos", "2026-12-16T09:55:04+0200"},
    {"deslocamento_de_24_horas", "2026-12-16T09:55:04+24:00"},
    {"sinal_no_ano", "+2026-12-16T09:55:04Z"},
    {"sem_segundos", "2026-12-16T09:55Z"},
};

void PrintTo(const Rejeicao& linha, std::ostream* saida) { *saida << linha.texto; }

class RejeicaoTest : public testing::TestWithParam<Rejeicao> {};

TEST_P(RejeicaoTest, givesNone) { EXPECT_EQ(deIso8601(GetParam().texto), std::nullopt); }

INSTANTIATE_TEST_SUITE_P(Iso8601, RejeicaoTest, testing::ValuesIn(rejeicoes),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(Iso8601Escrita, writesUtcWithTheFewestFractionalDigits) {
    EXPECT_EQ(paraIso8601({0}), "1970-01-01T00:00:00Z");
    EXPECT_EQ(paraIso8601({exemplo}), "2026-12-16T09:55:04Z");
    EXPECT_EQ(paraIso8601({exemplo + 0.25}), "2026-12-16T09:55:04.25Z");
    // The whole second is rounded down, not towards zero: -0.5 is second -1 plus 0.5, hence
    // 23:59:59.5 on the day before.
    EXPECT_EQ(paraIso8601({-0.5}), "1969-12-31T23:59:59.5Z");
    EXPECT_EQ(paraIso8601({0.1}), "1970-01-01T00:00:00.1Z");
}

TEST(Iso8601Escrita, roundsAFractionUpIntoTheNextSecond) {
    // The fraction rounds up to a full second and must carry into the minute, since a seconds
    // field of 60 is refused on reading.
    EXPECT_EQ(paraIso8601({59.9999999999}), "1970-01-01T00:01:00Z");
}

TEST(Iso8601Escrita, clampsToTheYearsItCanWrite) {
    EXPECT_EQ(paraIso8601({1e20}), "9999-12-31T23:59:59Z");
    EXPECT_EQ(paraIso8601({-1e20}), "0000-01-01T00:00:00Z");
    EXPECT_EQ(paraIso8601({INFINITY}), "9999-12-31T23:59:59Z");
    // NaN compares false with both limits, so clamping by comparison alone would not settle it;
    // the expected result is the epoch.
    EXPECT_EQ(paraIso8601({std::nan("")}), "1970-01-01T00:00:00Z");
}

TEST(Iso8601Escrita, readsBackTheSameInstant) {
    // Both ends of the writable range, a small fraction, the last millisecond before a leap day
    // and a nine-digit fraction.
    std::vector<double> instantes{anoZero, ultimoSegundo, 1e-3, 951782399.999, exemplo + 0.123456789};
    // Present-day instants, where a double's step is far coarser than a nanosecond, all come back exactly.
    for (int i = 0; i < 200; ++i) instantes.push_back(exemplo + i * 12345.678912345);
    for (int i = 0; i < 50; ++i) instantes.push_back(-86400.0 * 365 * 30 + i * 0.001);
    for (const double s : instantes) {
        const auto texto = paraIso8601({s});
        EXPECT_EQ(deIso8601(texto), Instante{s}) << texto;
    }
}

}  // namespace
}  // namespace tarvelo
