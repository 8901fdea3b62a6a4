// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Localized text. Every user-visible text is its Portuguese key; a Pacote answers
// the translation for the current language, or the key itself when it has none.

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

namespace tarvelo {

class Pacote {
public:
    virtual ~Pacote() = default;
    virtual std::string traduzir(std::string_view chave) const = 0;
};

// No translations at all: every key reads as itself (the Portuguese text).
class PacoteSemTraducao final : public Pacote {
public:
    std::string traduzir(std::string_view chave) const override { return std::string(chave); }
};

// A plain table, for tests and for languages loaded by hand.
class PacoteTabela final : public Pacote {
public:
    PacoteTabela() = default;
    explicit PacoteTabela(std::map<std::string, std::string, std::less<>> tabela) : tabela_(std::move(tabela)) {}
    PacoteTabela(std::initializer_list<std::pair<const std::string, std::string>> pares) : tabela_(pares) {}
    std::string traduzir(std::string_view chave) const override;

private:
    std::map<std::string, std::string, std::less<>> tabela_;
};

// Looks the key up and fills its placeholder after the lookup: the first "%@" with a text,
// or the first "%lld" with a number.
std::string localizado(const Pacote& pacote, std::string_view chave);
std::string localizado(const Pacote& pacote, std::string_view chave, std::string_view texto);
std::string localizado(const Pacote& pacote, std::string_view chave, std::int64_t numero);

}  // namespace tarvelo
