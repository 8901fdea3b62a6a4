// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/posicao_na_barra.h"

#include <gtest/gtest.h>

namespace tarvelo {
namespace {

// Pins the key format and the first-run rule for a status item's position kept in a settings
// store: preparar writes the position and the marker once, and after that the marker alone is
// enough for it to write nothing.
TEST(PosicaoNaBarra, KeyIsThePrefixWithOneSpaceBeforeTheName) {
    EXPECT_EQ(PosicaoNaBarra::chave("X"), "NSStatusItem Preferred Position X");
    EXPECT_EQ(PosicaoNaBarra::chave("Claranto.item"), "NSStatusItem Preferred Position Claranto.item");
}

TEST(PosicaoNaBarra, FirstRunPlacesTheItemNextToTheClockOnce) {
    ArmazemMemoria defaults;
    PosicaoNaBarra::preparar("Claranto.item", "itemPosicionado", defaults);
    const std::string chave = PosicaoNaBarra::chave("Claranto.item");
    EXPECT_EQ(defaults.valor(chave), Valor(1.0));
    EXPECT_EQ(defaults.valor("itemPosicionado"), Valor(true));

    // The user dragged it elsewhere: a later launch keeps that place.
    defaults.set(chave, 0.25);
    // The marker stored by the first call is still there, so this call must leave 0.25 alone.
    PosicaoNaBarra::preparar("Claranto.item", "itemPosicionado", defaults);
    EXPECT_EQ(defaults.valor(chave), Valor(0.25));
}

TEST(PosicaoNaBarra, AStoredMarkerLeavesTheStoreUntouched) {
    ArmazemMemoria defaults;
    defaults.set("itemPosicionado", true);
    PosicaoNaBarra::preparar("Claranto.item", "itemPosicionado", defaults);
    // The one entry is the marker itself; a position written here would raise the count to 2.
    EXPECT_EQ(defaults.conteudo().size(), 1u);
}

}  // namespace
}  // namespace tarvelo
