// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pacote.h"

#include <gtest/gtest.h>

namespace tarvelo {
namespace {

// Checks `localizado`, which looks a key up in a package and only then fills the placeholder of
// the text it found, `%lld` from an integer or `%@` from text. A key without an entry, even in a
// table that holds others, serves as its own text.
TEST(Pacote, MissingTranslationGivesTheKeyWithPlaceholdersFilled) {
    const PacoteSemTraducao sem;
    EXPECT_EQ(localizado(sem, "Desligado"), "Desligado");
    EXPECT_EQ(localizado(sem, "%lld minutos", std::int64_t{5}), "5 minutos");
    EXPECT_EQ(localizado(sem, "Faltam %@", "9:59"), "Faltam 9:59");
    const PacoteTabela tabela{{"Outro", "Other"}};
    EXPECT_EQ(localizado(tabela, "Faltam %@", "1:00"), "Faltam 1:00");
}

TEST(Pacote, FillsThePlaceholderOfTheTranslationAfterTheLookup) {
    const PacoteTabela ingles{{"%lld minutos", "%lld minutes"}, {"Passaram %@", "%@ elapsed"}};
    EXPECT_EQ(localizado(ingles, "%lld minutos", std::int64_t{-3}), "-3 minutes");
    EXPECT_EQ(localizado(ingles, "Passaram %@", "0:59"), "0:59 elapsed");
}

// An argument that is itself `%@` must come out verbatim, and one with no placeholder to go into
// is dropped.
TEST(Pacote, AFilledTextIsNeverReadAsAPlaceholder) {
    const PacoteSemTraducao sem;
    EXPECT_EQ(localizado(sem, "Faltam %@", "%@"), "Faltam %@");
    EXPECT_EQ(localizado(sem, "sem marca", "x"), "sem marca");
}

}  // namespace
}  // namespace tarvelo
