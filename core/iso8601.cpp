// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "iso8601.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace tarvelo {

namespace {

// Converts between seconds since the epoch and UTC date text with its own integer calendar
// arithmetic, so the system's time zone plays no part. The writer clamps the instant, splits it
// into whole seconds and a fraction, and tries zero to nine fractional digits, passing each
// candidate to the reader until one gives the same double back. What the reader accepts therefore
// decides how many digits the writer emits. The reader walks the text once from left to right
// through a shared position, which its helpers move only when they match.
constexpr std::int64_t segundosPorDia = 86400;

// Days since 1970-01-01 of a proleptic Gregorian date (Hinnant's days_from_civil).
constexpr std::int64_t diasDeCivil(std::int64_t ano, unsigned mes, unsigned dia) {
    // January and February count as the end of the previous year, which puts the leap day last:
    // 2024-02-29 belongs to 2023 here.
    ano -= mes <= 2;
    // Integer division truncates toward zero, so negative years are shifted first to round down:
    // year -1 falls in era -1, not 0.
    const std::int64_t era = (ano >= 0 ? ano : ano - 399) / 400;
    const auto anoDaEra = static_cast<unsigned>(ano - era * 400);
    // Days since 1 March: that day gives 0 and 1 January gives 306.
    const unsigned diaDoAno = (153 * (mes > 2 ? mes - 3 : mes + 9) + 2) / 5 + dia - 1;
    const unsigned diaDaEra = anoDaEra * 365 + anoDaEra / 4 - anoDaEra / 100 + diaDoAno;
    // For 1970-01-01 the era is 4 and the day within it 135080: 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(diaDaEra) - 719468;
}

struct Civil {
    std::int64_t ano;
    unsigned mes;
    unsigned dia;
};

// The inverse of `diasDeCivil`, with the same eras and years starting in March; the two must
// change together.
constexpr Civil civilDeDias(std::int64_t dias) {
    dias += 719468;
    const std::int64_t era = (dias >= 0 ? dias : dias - 146096) / 146097;
    const auto diaDaEra = static_cast<unsigned>(dias - era * 146097);
    // Takes the leap days out before dividing. Day 1460 is the 29 February that closes year 3:
    // 1459 / 365 gives 3, while 1460 / 365 would give 4.
    const unsigned anoDaEra = (diaDaEra - diaDaEra / 1460 + diaDaEra / 36524 - diaDaEra / 146096) / 365;
    const unsigned diaDoAno = diaDaEra - (365 * anoDaEra + anoDaEra / 4 - anoDaEra / 100);
    const unsigned mp = (5 * diaDoAno + 2) / 153;
    const unsigned dia = diaDoAno - (153 * mp + 2) / 5 + 1;
    // `mp` counts from March as 0, so 9 is December and 10 wraps to January.
    const unsigned mes = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<std::int64_t>(anoDaEra) + era * 400 + (mes <= 2), mes, dia};
}

constexpr bool bissexto(std::int64_t ano) { return ano % 4 == 0 && (ano % 100 != 0 || ano % 400 == 0); }

// `mes` must be 1 to 12, since it indexes the table; the reader checks it before calling.
constexpr unsigned diasNoMes(std::int64_t ano, unsigned mes) {
    constexpr unsigned dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return mes == 2 && bissexto(ano) ? 29 : dias[mes - 1];
}

// The range is half-open: year 0 begins at the first bound and year 10000 at the second.
constexpr double primeiroSegundo = static_cast<double>(diasDeCivil(0, 1, 1) * segundosPorDia);
constexpr double depoisDoUltimo = static_cast<double>(diasDeCivil(10000, 1, 1) * segundosPorDia);

// Reads exactly `n` digits at `pos`, moving past them.
std::optional<unsigned> digitos(std::string_view texto, std::size_t& pos, std::size_t n) {
    // `pos` never exceeds the size, so the subtraction cannot wrap. On failure `pos` stays where
    // it was.
    if (texto.size() - pos < n) return std::nullopt;
    unsigned valor = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const char c = texto[pos + i];
        if (c < '0' || c > '9') return std::nullopt;
        valor = valor * 10 + static_cast<unsigned>(c - '0');
    }
    pos += n;
    return valor;
}

// Leaves `pos` alone on a mismatch, so the caller can test for another character at the same
// place.
bool literal(std::string_view texto, std::size_t& pos, char c) {
    if (pos >= texto.size() || texto[pos] != c) return false;
    ++pos;
    return true;
}

std::string formatar(std::int64_t segundos, std::int64_t fracao, int casas) {
    // Rounds down for negative seconds too: -1 gives day -1 and second 86399 of it,
    // 1969-12-31T23:59:59.
    const std::int64_t dias =
        segundos >= 0 ? segundos / segundosPorDia : (segundos - segundosPorDia + 1) / segundosPorDia;
    const std::int64_t noDia = segundos - dias * segundosPorDia;
    const auto [ano, mes, dia] = civilDeDias(dias);
    char buffer[48];
    int n = std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02uT%02lld:%02lld:%02lld",
                          static_cast<long long>(ano), mes, dia, static_cast<long long>(noDia / 3600),
                          static_cast<long long>(noDia / 60 % 60), static_cast<long long>(noDia % 60));
    if (casas > 0) {
        // Pads with leading zeros to `casas` digits: 5 with three digits is ".005", not ".5".
        n += std::snprintf(buffer + n, sizeof buffer - static_cast<std::size_t>(n), ".%0*lld", casas,
                           static_cast<long long>(fracao));
    }
    return std::string(buffer, static_cast<std::size_t>(n)) + 'Z';
}

}  // namespace

std::string paraIso8601(Instante instante) {
    // Clamping would let a NaN through, and converting it to an integer is undefined.
    double s = std::isnan(instante.segundos) ? 0 : instante.segundos;
    // The last representable instant is just before year 10000; a rounded fraction must not reach it.
    s = std::clamp(s, primeiroSegundo, depoisDoUltimo - 1);
    // Rounding down keeps the fraction from being negative: -0.25 is second -1 plus 0.75.
    const double inteiro = std::floor(s);
    std::string texto;
    // The fewest digits that read back as the same instant; nanoseconds when none does.
    for (int casas = 0; casas <= 9; ++casas) {
        const auto escala = static_cast<std::int64_t>(std::pow(10, casas));
        auto segundos = static_cast<std::int64_t>(inteiro);
        auto fracao = std::llround((s - inteiro) * static_cast<double>(escala));
        // Rounding can fill the whole second: 0.9996 at three digits gives 1000, which becomes 0
        // and carries one second.
        if (fracao >= escala) {
            fracao -= escala;
            ++segundos;
        }
        texto = formatar(segundos, fracao, casas);
        // Compares with the clamped `s`, not the argument, which may lie outside the range.
        if (deIso8601(texto) == Instante{s}) return texto;
    }
    // Near the epoch a double is finer than a nanosecond: keep nanoseconds, without trailing zeros.
    const auto ponto = texto.find('.');
    // Index of the final 'Z', which moves back to become the end of the digits kept.
    auto fim = texto.size() - 1;
    while (fim > ponto + 1 && texto[fim - 1] == '0') --fim;
    // With no digit left the point goes too, so 1e-10 is written as 1970-01-01T00:00:00Z.
    if (fim == ponto + 1) fim = ponto;
    return texto.erase(fim, texto.size() - 1 - fim);
}

std::optional<Instante> deIso8601(std::string_view texto) {
    std::size_t pos = 0;
    const auto ano = digitos(texto, pos, 4);
    if (!ano || !literal(texto, pos, '-')) return std::nullopt;
    const auto mes = digitos(texto, pos, 2);
    if (!mes || *mes < 1 || *mes > 12 || !literal(texto, pos, '-')) return std::nullopt;
    const auto dia = digitos(texto, pos, 2);
    // The month was checked above, so looking up its length is in bounds.
    if (!dia || *dia < 1 || *dia > diasNoMes(*ano, *mes) || !literal(texto, pos, 'T')) return std::nullopt;
    const auto hora = digitos(texto, pos, 2);
    if (!hora || *hora > 23 || !literal(texto, pos, ':')) return std::nullopt;
    const auto minuto = digitos(texto, pos, 2);
    if (!minuto || *minuto > 59 || !literal(texto, pos, ':')) return std::nullopt;
    const auto segundo = digitos(texto, pos, 2);
    // A leap second written as :60 is refused.
    if (!segundo || *segundo > 59) return std::nullopt;

    double fracao = 0;
    if (literal(texto, pos, '.')) {
        const std::size_t inicio = pos;
        while (pos < texto.size() && texto[pos] >= '0' && texto[pos] <= '9') ++pos;
        // A point needs at least one digit after it.
        if (pos == inicio) return std::nullopt;
        // Read with the point so the fraction is rounded once, correctly.
        const std::string digitosFracao = "0." + std::string(texto.substr(inicio, pos - inicio));
        std::from_chars(digitosFracao.data(), digitosFracao.data() + digitosFracao.size(), fracao);
    }

    std::int64_t deslocamento = 0;
    // Nothing to do for 'Z': the offset stays 0.
    if (literal(texto, pos, 'Z')) {
    } else if (pos < texto.size() && (texto[pos] == '+' || texto[pos] == '-')) {
        const int sinal = texto[pos++] == '-' ? -1 : 1;
        const auto horas = digitos(texto, pos, 2);
        if (!horas || *horas > 23 || !literal(texto, pos, ':')) return std::nullopt;
        const auto minutos = digitos(texto, pos, 2);
        if (!minutos || *minutos > 59) return std::nullopt;
        deslocamento = sinal * static_cast<std::int64_t>(*horas * 3600 + *minutos * 60);
    } else {
        return std::nullopt;
    }
    if (pos != texto.size()) return std::nullopt;

    // The offset is how far the local clock is ahead of UTC, so it is subtracted: 12:00:00+02:00
    // is 10:00:00Z.
    const std::int64_t segundos = diasDeCivil(*ano, *mes, *dia) * segundosPorDia + *hora * 3600 + *minuto * 60 +
                                  *segundo - deslocamento;
    return Instante{static_cast<double>(segundos) + fracao};
}

}  // namespace tarvelo
