// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "core/modificadores.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace tarvelo {
namespace {

using M = Modificadores;

TEST(Modificadores, MembersCarryTheirBits) {
    EXPECT_EQ(M::control.rawValue, 1);
    EXPECT_EQ(M::option.rawValue, 2);
    EXPECT_EQ(M::shift.rawValue, 4);
    EXPECT_EQ(M::command.rawValue, 8);
    // 1 + 2 + 8, the three modifiers without shift.
    EXPECT_EQ((M{M::control, M::option, M::command}), M::deAtalho);
    EXPECT_EQ(M{}.rawValue, 0);
}

TEST(Modificadores, DoFlagsKeepsOnlyTheFourModifierMasks) {
    struct Caso {
        const char* nome;
        std::uint64_t flags;
        M esperado;
    };
    // The two layouts order their bits differently, so a plain shift cannot convert them: 0x20000
    // is shift, bit 4 here, while 0x40000 is control, bit 1. 0x1E0000 is the sum of the four
    // masks, and bits outside it are dropped.
    const Caso casos[] = {
        {"nothing", 0, M{}},
        {"caps lock and function key", 0x10000 | 0x800000, M{}},
        {"shift and control", 0x20000 | 0x40000, M{M::control, M::shift}},
        {"option", 0x80000, M{M::option}},
        {"command with its left-side device bit", 0x100000 | 0x8, M{M::command}},
        {"all four plus numeric pad and help", 0x1E0000 | 0x200000 | 0x400000, M{M::control, M::option, M::shift, M::command}},
        {"every bit set", ~std::uint64_t{0}, M{M::control, M::option, M::shift, M::command}},
    };
    for (const auto& caso : casos) EXPECT_EQ(M::doFlags(caso.flags), caso.esperado) << caso.nome;
}

TEST(Modificadores, SetAlgebra) {
    const M cs{M::control, M::shift};
    EXPECT_EQ(cs | M::command, (M{M::control, M::shift, M::command}));
    EXPECT_EQ((cs & M{M::shift, M::option}), M::shift);
    EXPECT_TRUE((cs & M::command).vazio());

    EXPECT_TRUE(cs.contem(M::shift));
    // contem asks for every member of its argument, contemAlgum for at least one.
    EXPECT_FALSE(cs.contem(M{M::shift, M::option}));
    EXPECT_TRUE(cs.contem(M{}));
    EXPECT_TRUE(cs.contemAlgum(M{M::shift, M::option}));
    // The empty set is contained in any set but overlaps none, so the two questions differ for it.
    EXPECT_FALSE(cs.contemAlgum(M{}));

    EXPECT_TRUE(M::shift.ehSubconjuntoDe(cs));
    EXPECT_TRUE(cs.ehSubconjuntoDe(cs));
    EXPECT_FALSE(cs.ehSubconjuntoDe(M::shift));
    EXPECT_TRUE(cs.ehSuperconjuntoDe(M::control));

    M m;
    m.inserir(M::option);
    // Inserting a member twice changes nothing, and neither does removing the absent shift below.
    m.inserir(M::option);
    m |= M::command;
    EXPECT_EQ(m, (M{M::option, M::command}));
    m.remover(M::option);
    m.remover(M::shift);
    EXPECT_EQ(m, M::command);
    m &= M::shift;
    EXPECT_TRUE(m.vazio());
}

TEST(Modificadores, EqualSetsHashAlike) {
    const std::unordered_set<M> vistos{M{M::command, M::shift}, M{M::shift, M::command}, M::control};
    // The first two entries are the same set built in opposite orders, so they count once.
    EXPECT_EQ(vistos.size(), 2u);
    // 12 is shift, 4, plus command, 8.
    EXPECT_TRUE(vistos.contains(M(std::int64_t{12})));
    EXPECT_EQ(std::hash<M>{}(M{M::option}), std::hash<M>{}(M(std::int64_t{2})));
}

}  // namespace
}  // namespace tarvelo
