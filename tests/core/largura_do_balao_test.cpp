// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "core/largura_do_balao.h"

#include <gtest/gtest.h>

namespace tarvelo {
namespace {

using Rotulos = std::vector<std::string>;

// 10 per character plus 20 of padding, like a row of labels in a balloon.
double medirPorLetras(const Rotulos& rotulos) {
    // The padding counts once per row, not per label: three labels of two letters measure 20 + 60
    // = 80. size() counts bytes, so the labels measured here stay ASCII.
    double largura = 20;
    for (const auto& r : rotulos) largura += 10 * static_cast<double>(r.size());
    return largura;
}

TEST(LarguraDoBalao, DropsTheOldestLabelsUntilTheRowFits) {
    struct Caso {
        const char* nome;
        Rotulos rotulos;
        double largura;
        Rotulos esperado;
    };
    // In "two go" the row measures 100, then 80 without the first label, both over 50, so only
    // "cc" is left. A row exactly as wide as the limit is kept.
    const Caso casos[] = {
        {"everything fits", {"aa", "bb", "cc"}, 80, {"aa", "bb", "cc"}},
        {"oldest goes first", {"aaaa", "bb", "cc"}, 79, {"bb", "cc"}},
        {"two go", {"aa", "bbbb", "cc"}, 50, {"cc"}},
        {"a too-wide newest label still stays", {"aa", "bb", "cccccccccc"}, 50, {"cccccccccc"}},
        {"exact width fits", {"aa", "bb"}, 60, {"aa", "bb"}},
    };
    for (const auto& c : casos) EXPECT_EQ(LarguraDoBalao::caber(c.rotulos, c.largura, medirPorLetras), c.esperado) << c.nome;
}

TEST(LarguraDoBalao, AlwaysTooWideLeavesOnlyTheNewest) {
    int medidas = 0;
    // Captured by reference so that the count survives if the callable is copied.
    const auto largo = [&medidas](const Rotulos&) {
        ++medidas;
        return 1e9;
    };
    EXPECT_EQ(LarguraDoBalao::caber({"a", "b", "c"}, 100, largo), Rotulos{"c"});
    // Three labels are measured, then two. The last one stays whatever its width, so it needs no
    // measuring.
    EXPECT_EQ(medidas, 2);
}

TEST(LarguraDoBalao, NoneOrOneLabelIsNotMeasured) {
    int medidas = 0;
    const auto contar = [&medidas](const Rotulos&) {
        ++medidas;
        return 1e9;
    };
    // An empty row stays empty and must not call the measurer.
    EXPECT_EQ(LarguraDoBalao::caber({}, 10, contar), Rotulos{});
    EXPECT_EQ(LarguraDoBalao::caber({"só"}, 10, contar), Rotulos{"só"});
    EXPECT_EQ(medidas, 0);
}

}  // namespace
}  // namespace tarvelo
