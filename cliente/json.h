// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Just enough JSON for the command line, which must not load Qt: the running copy's reply
// line checked as one object, made compact, and the few members the client reads.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tarvelo::cliente {

struct ValorJson;
using ObjetoJson = std::map<std::string, ValorJson, std::less<>>;

struct ValorJson {
    struct Nulo {
        friend bool operator==(Nulo, Nulo) = default;
    };
    // Numbers keep their text: the client prints them as the copy wrote them.
    struct Numero {
        std::string texto;
        friend bool operator==(const Numero&, const Numero&) = default;
    };
    using Lista = std::vector<ValorJson>;
    std::variant<Nulo, bool, Numero, std::string, Lista, std::shared_ptr<ObjetoJson>> valor;

    const std::string* texto() const { return std::get_if<std::string>(&valor); }
    bool verdadeiro() const;
    std::optional<std::int64_t> inteiro() const;
    // A member of an object; none when this is no object or has no such member.
    const ValorJson* membro(std::string_view chave) const;
};

struct DocumentoJson {
    ObjetoJson objeto;
    // The same text without the blanks between its tokens.
    std::string compacto;
};

// A whole text that is one JSON object (RFC 8259, UTF-8, at most 1,024 levels deep); none
// when it is anything else. A member named twice keeps its last value.
std::optional<DocumentoJson> lerObjeto(std::string_view texto);

// A JSON string holding `texto`; bytes that are no UTF-8 become U+FFFD, as Qt reads them.
std::string textoJson(std::string_view texto);

}  // namespace tarvelo::cliente
