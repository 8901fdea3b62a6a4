// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "armazem.h"

#include "iso8601.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

namespace tarvelo {

namespace {

// Joins several lambdas into one overload set for std::visit. The `const auto&` lambda takes the
// types without one of their own. It is an exact match, so it also wins over a converting one: a
// bool goes there rather than to the int64 or double lambda.
template <typename... F>
struct Visitante : F... {
    using F::operator()...;
};

// The result is a view into `texto`, valid only as long as its characters. Blank text gives an
// empty view.
std::string_view semEspacos(std::string_view texto) {
    constexpr std::string_view espacos = " \t\n\r\f\v";
    const auto inicio = texto.find_first_not_of(espacos);
    if (inicio == std::string_view::npos) return {};
    return texto.substr(inicio, texto.find_last_not_of(espacos) - inicio + 1);
}

// The whole text (spaces around it aside) must be the number; a leading "+" is allowed.
// Words such as "nan" or "inf", and numbers beyond the double range, are not numbers here.
template <typename T>
std::optional<T> numeroDeTexto(std::string_view texto) {
    texto = semEspacos(texto);
    // from_chars refuses a leading "+", so it is dropped: "+5" reads as 5. Before a "-" it stays,
    // which makes "+-5" fail, and a lone "+" fails as well.
    if (texto.size() > 1 && texto.front() == '+' && texto[1] != '-') texto.remove_prefix(1);
    T valor{};
    const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    // Comparing `fim` with the end refuses trailing characters: "12abc" is no number, and "1.5"
    // read as an integer stops at the point and gives none.
    if (texto.empty() || erro != std::errc{} || fim != texto.data() + texto.size()) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars itself accepts "inf" and "nan" for floating types, so they have to be turned
        // away here.
        if (!std::isfinite(valor)) return std::nullopt;
    }
    return valor;
}

// Folds only the ASCII letters, so the result does not depend on the locale.
bool igualSemCaixa(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto minuscula = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (minuscula(a[i]) != minuscula(b[i])) return false;
    }
    return true;
}

// Toward zero, held to the int64 range; not a number gives 0.
std::int64_t truncado(double v) {
    // The largest int64, 2^63 - 1, has no exact double, so the upper test is `>=` against 2^63.
    // -2^63 is exact and fits, so the lower one is `<`. Casting a value outside the range would be
    // undefined behaviour.
    constexpr double limite = 9223372036854775808.0;  // 2^63
    if (std::isnan(v)) return 0;
    if (v >= limite) return std::numeric_limits<std::int64_t>::max();
    if (v < -limite) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(v);
}

std::optional<double> realDeTexto(std::string_view texto) { return numeroDeTexto<double>(texto); }

std::int64_t inteiroDeTexto(std::string_view texto) {
    // Integer text first, so large values keep every digit.
    if (const auto inteiro = numeroDeTexto<std::int64_t>(texto)) return *inteiro;
    // Reached by text such as "12.9", which gives 12, "1e3", which gives 1000, and integers too
    // long for int64, which end at the limit of the range.
    if (const auto real = realDeTexto(texto)) return truncado(*real);
    return 0;
}

std::string textoDeReal(double v) {
    // Whole numbers read as integers, without a decimal point.
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15) {
        // Below 1e15 whole doubles are exact and fit int64, so the cast loses nothing: 3.0 gives
        // "3".
        return std::to_string(static_cast<std::int64_t>(v));
    }
    // to_chars writes the shortest text that reads back as the same double, at most 24 characters,
    // so 32 are enough: 0.1 gives "0.1".
    char buffer[32];
    const auto [fim, erro] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return erro == std::errc{} ? std::string(buffer, fim) : std::string{};
}

}  // namespace

// A bool is not rendered as text: like lists and dates it falls to the last lambda and gives none.
std::optional<std::string> Armazem::string(std::string_view chave) const {
    const auto v = valor(chave);
    if (!v) return std::nullopt;
    return std::visit(Visitante{
                          [](const std::string& s) -> std::optional<std::string> { return s; },
                          [](std::int64_t i) -> std::optional<std::string> { return std::to_string(i); },
                          [](double d) -> std::optional<std::string> { return textoDeReal(d); },
                          [](const auto&) -> std::optional<std::string> { return std::nullopt; },
                      },
                      *v);
}

// A missing key, a list and a date all read as false. NaN needs its own test because it compares
// unequal to 0.
bool Armazem::boolean(std::string_view chave) const {
    const auto v = valor(chave);
    if (!v) return false;
    return std::visit(Visitante{
                          [](bool b) { return b; },
                          [](std::int64_t i) { return i != 0; },
                          [](double d) { return d != 0 && !std::isnan(d); },
                          [](const std::string& s) {
                              // " YES " and "2" are true; "no", "0.0" and "" are false, since they
                              // are neither a true word nor a non-zero number.
                              const auto texto = semEspacos(s);
                              if (igualSemCaixa(texto, "yes") || igualSemCaixa(texto, "true")) return true;
                              const auto numero = realDeTexto(texto);
                              return numero && *numero != 0;
                          },
                          [](const auto&) { return false; },
                      },
                      *v);
}

std::int64_t Armazem::integer(std::string_view chave) const {
    const auto v = valor(chave);
    if (!v) return 0;
    return std::visit(Visitante{
                          [](bool b) -> std::int64_t { return b ? 1 : 0; },
                          [](std::int64_t i) { return i; },
                          [](double d) { return truncado(d); },
                          [](const std::string& s) { return inteiroDeTexto(s); },
                          [](const auto&) -> std::int64_t { return 0; },
                      },
                      *v);
}

// A stored double is returned as it is, NaN included, so callers that need a range check it
// themselves. An int64 beyond 2^53 may be rounded.
double Armazem::real(std::string_view chave) const {
    const auto v = valor(chave);
    if (!v) return 0;
    return std::visit(Visitante{
                          [](bool b) { return b ? 1.0 : 0.0; },
                          [](std::int64_t i) { return static_cast<double>(i); },
                          [](double d) { return d; },
                          [](const std::string& s) { return realDeTexto(s).value_or(0); },
                          [](const auto&) { return 0.0; },
                      },
                      *v);
}

// An empty list carries no kind, so it reads as either.
std::optional<std::vector<std::string>> Armazem::strings(std::string_view chave) const {
    const auto v = valor(chave);
    if (!v) return std::nullopt;
    // `v` holds this call's own copy of the value; the pointer looks into it and the list is
    // copied out before it goes.
    if (const auto* lista = std::get_if<std::vector<std::string>>(&*v)) return *lista;
    // Elements are not converted: a list of numbers that is not empty gives none here.
    if (const auto* numeros = std::get_if<std::vector<double>>(&*v); numeros && numeros->empty()) {
        return std::vector<std::string>{};
    }
    return std::nullopt;
}

std::optional<std::vector<double>> Armazem::numeros(std::string_view chave) const {
    const auto v = valor(chave);
    if (!v) return std::nullopt;
    if (const auto* lista = std::get_if<std::vector<double>>(&*v)) return *lista;
    if (const auto* textos = std::get_if<std::vector<std::string>>(&*v); textos && textos->empty()) {
        return std::vector<double>{};
    }
    return std::nullopt;
}

// Accepts a stored date or text that deIso8601 can read. A plain number gives none and is not
// taken as seconds.
std::optional<Instante> Armazem::data(std::string_view chave) const {
    const auto v = valor(chave);
    if (!v) return std::nullopt;
    if (const auto* d = std::get_if<Data>(&*v)) return d->instante;
    if (const auto* texto = std::get_if<std::string>(&*v)) return deIso8601(*texto);
    return std::nullopt;
}

// Returns a copy, so a later definir or remover does not touch what the caller holds. The map's
// std::less<> lets find take the view without building a string.
std::optional<Valor> ArmazemMemoria::valor(std::string_view chave) const {
    const auto achado = valores_.find(chave);
    if (achado == valores_.end()) return std::nullopt;
    return achado->second;
}

// Replaces the whole value, type included, so a key that held text may hold a number afterwards.
// The key is copied into a string only when it is new.
void ArmazemMemoria::definir(std::string_view chave, Valor valor) {
    const auto achado = valores_.find(chave);
    if (achado != valores_.end()) {
        achado->second = std::move(valor);
    } else {
        valores_.emplace(std::string(chave), std::move(valor));
    }
}

// Removing a missing key does nothing. Erasing through the iterator avoids building a string for
// the key.
void ArmazemMemoria::remover(std::string_view chave) {
    const auto achado = valores_.find(chave);
    if (achado != valores_.end()) valores_.erase(achado);
}

}  // namespace tarvelo
