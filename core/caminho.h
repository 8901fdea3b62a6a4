// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ponto.h"

#include <variant>
#include <vector>

namespace tarvelo {

// An outline to be stroked, kept free of any painting library: the canvas replays
// the elements, in order, into its own path type.
struct Caminho {
    struct MoverPara {
        Ponto ponto;
        friend bool operator==(const MoverPara&, const MoverPara&) = default;
    };
    struct LinhaPara {
        Ponto ponto;
        friend bool operator==(const LinhaPara&, const LinhaPara&) = default;
    };
    // A closed rectangular subpath.
    struct Caixa {
        Retangulo caixa;
        friend bool operator==(const Caixa&, const Caixa&) = default;
    };
    // A closed ellipse inscribed in the rectangle.
    struct Elipse {
        Retangulo caixa;
        friend bool operator==(const Elipse&, const Elipse&) = default;
    };
    using Elemento = std::variant<MoverPara, LinhaPara, Caixa, Elipse>;

    std::vector<Elemento> elementos;

    friend bool operator==(const Caminho&, const Caminho&) = default;

    bool vazio() const { return elementos.empty(); }
    void moverPara(Ponto p) { elementos.emplace_back(MoverPara{p}); }
    void linhaPara(Ponto p) { elementos.emplace_back(LinhaPara{p}); }
    void retangulo(Retangulo r) { elementos.emplace_back(Caixa{r}); }
    void elipse(Retangulo r) { elementos.emplace_back(Elipse{r}); }
};

}  // namespace tarvelo
