// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The drawing properties of each tool: key letter, line width and opacity.

#include "enums.h"

#include <optional>
#include <string_view>

namespace tarvelo {

// The single lower-case letter that selects the tool on the canvas.
constexpr char tecla(Ferramenta ferramenta) {
    switch (ferramenta) {
    case Ferramenta::caneta: return 'p';
    case Ferramenta::marcaTexto: return 'm';
    case Ferramenta::seta: return 'a';
    case Ferramenta::retangulo: return 'r';
    case Ferramenta::elipse: return 'o';
    case Ferramenta::texto: return 't';
    case Ferramenta::borracha: return 'e';
    }
    return '\0';
}

// Line width in points; text and eraser paint no line.
constexpr double largura(Ferramenta ferramenta) {
    switch (ferramenta) {
    case Ferramenta::marcaTexto: return 18;
    case Ferramenta::texto:
    case Ferramenta::borracha: return 0;
    case Ferramenta::caneta:
    case Ferramenta::seta:
    case Ferramenta::retangulo:
    case Ferramenta::elipse: return 4;
    }
    return 0;
}

// Alpha multiplier of the stroke colour.
constexpr double opacidade(Ferramenta ferramenta) {
    return ferramenta == Ferramenta::marcaTexto ? 0.4 : 1.0;
}

// The first tool, in toolbar order, whose letter is the character lower-cased.
constexpr std::optional<Ferramenta> daTecla(char32_t caractere) {
    // Only ASCII capitals lower-case to a tool letter, so ASCII folding is the whole rule.
    if (caractere >= U'A' && caractere <= U'Z') caractere += U'a' - U'A';
    for (const Ferramenta f : allCases<Ferramenta>()) {
        if (static_cast<char32_t>(tecla(f)) == caractere) return f;
    }
    return std::nullopt;
}

// The same for a UTF-8 text that must hold exactly one character.
constexpr std::optional<Ferramenta> daTecla(std::string_view caractere) {
    // Every tool letter is one byte; a longer text is another character or several.
    if (caractere.size() != 1) return std::nullopt;
    return daTecla(static_cast<char32_t>(static_cast<unsigned char>(caractere[0])));
}

}  // namespace tarvelo
