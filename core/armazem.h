// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The user-defaults store: a flat map from keys to typed values. Readers convert
// the way the platform's store does, so a value of an unexpected type reads as
// missing or falls back instead of failing.

#include "instante.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tarvelo {

struct Data {
    Instante instante;
    friend bool operator==(const Data&, const Data&) = default;
};

using Valor = std::variant<std::string, bool, std::int64_t, double, std::vector<std::string>,
                           std::vector<double>, Data>;

class Armazem {
public:
    virtual ~Armazem() = default;

    // The raw value, or none when the key is missing.
    virtual std::optional<Valor> valor(std::string_view chave) const = 0;
    virtual void definir(std::string_view chave, Valor valor) = 0;
    virtual void remover(std::string_view chave) = 0;

    // Presence test (the platform's object(forKey:)).
    bool object(std::string_view chave) const { return valor(chave).has_value(); }

    // A string, or a number rendered as text; none for anything else.
    std::optional<std::string> string(std::string_view chave) const;
    // Numbers are true when non-zero; strings when they read as a true word or a non-zero number.
    bool boolean(std::string_view chave) const;
    // 0 when missing or unreadable; doubles are truncated, strings parsed.
    std::int64_t integer(std::string_view chave) const;
    // 0 when missing or unreadable; strings parsed.
    double real(std::string_view chave) const;
    std::optional<std::vector<std::string>> strings(std::string_view chave) const;
    std::optional<std::vector<double>> numeros(std::string_view chave) const;
    std::optional<Instante> data(std::string_view chave) const;

    void set(std::string_view chave, std::string texto) { definir(chave, Valor{std::move(texto)}); }
    void set(std::string_view chave, const char* texto) { definir(chave, Valor{std::string(texto)}); }
    void set(std::string_view chave, bool v) { definir(chave, Valor{v}); }
    void set(std::string_view chave, std::int64_t v) { definir(chave, Valor{v}); }
    void set(std::string_view chave, int v) { definir(chave, Valor{std::int64_t{v}}); }
    void set(std::string_view chave, double v) { definir(chave, Valor{v}); }
    void set(std::string_view chave, std::vector<std::string> v) { definir(chave, Valor{std::move(v)}); }
    void set(std::string_view chave, std::vector<double> v) { definir(chave, Valor{std::move(v)}); }
    void set(std::string_view chave, Instante v) { definir(chave, Valor{Data{v}}); }
};

// Kept in memory only: tests, and a fallback when no file can be written.
class ArmazemMemoria final : public Armazem {
public:
    std::optional<Valor> valor(std::string_view chave) const override;
    void definir(std::string_view chave, Valor valor) override;
    void remover(std::string_view chave) override;

    const std::map<std::string, Valor, std::less<>>& conteudo() const { return valores_; }

private:
    std::map<std::string, Valor, std::less<>> valores_;
};

}  // namespace tarvelo
