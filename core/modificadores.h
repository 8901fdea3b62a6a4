// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>

namespace tarvelo {

// The modifier keys held at a key press, as a bit set. The bit values are part of the
// keystroke record that crosses from the listener, so they never change.
struct Modificadores {
    std::int64_t rawValue = 0;

    static const Modificadores control;
    static const Modificadores option;
    static const Modificadores shift;
    static const Modificadores command;
    // The members that make a keystroke a shortcut; shift alone never does.
    static const Modificadores deAtalho;

    constexpr Modificadores() = default;
    constexpr explicit Modificadores(std::int64_t raw) : rawValue(raw) {}
    constexpr Modificadores(std::initializer_list<Modificadores> membros) {
        for (const auto m : membros) rawValue |= m.rawValue;
    }

    // Core Graphics event flags as the listener receives them; lock, function and
    // side-specific bits are dropped.
    static constexpr Modificadores doFlags(std::uint64_t flags) {
        Modificadores m;
        if (flags & 0x20000) m.rawValue |= 4;
        if (flags & 0x40000) m.rawValue |= 1;
        if (flags & 0x80000) m.rawValue |= 2;
        if (flags & 0x100000) m.rawValue |= 8;
        return m;
    }

    friend constexpr bool operator==(Modificadores, Modificadores) = default;

    friend constexpr Modificadores operator|(Modificadores a, Modificadores b) {
        return Modificadores(a.rawValue | b.rawValue);
    }
    friend constexpr Modificadores operator&(Modificadores a, Modificadores b) {
        return Modificadores(a.rawValue & b.rawValue);
    }
    constexpr Modificadores& operator|=(Modificadores outro) {
        rawValue |= outro.rawValue;
        return *this;
    }
    constexpr Modificadores& operator&=(Modificadores outro) {
        rawValue &= outro.rawValue;
        return *this;
    }

    constexpr bool vazio() const { return rawValue == 0; }
    // Every member of `membros` is present (true for the empty set).
    constexpr bool contem(Modificadores membros) const { return (rawValue & membros.rawValue) == membros.rawValue; }
    // At least one member of `membros` is present.
    constexpr bool contemAlgum(Modificadores membros) const { return (rawValue & membros.rawValue) != 0; }
    constexpr bool ehSubconjuntoDe(Modificadores outro) const { return outro.contem(*this); }
    constexpr bool ehSuperconjuntoDe(Modificadores outro) const { return contem(outro); }
    constexpr void inserir(Modificadores membros) { rawValue |= membros.rawValue; }
    constexpr void remover(Modificadores membros) { rawValue &= ~membros.rawValue; }
};

inline constexpr Modificadores Modificadores::control{std::int64_t{1}};
inline constexpr Modificadores Modificadores::option{std::int64_t{2}};
inline constexpr Modificadores Modificadores::shift{std::int64_t{4}};
inline constexpr Modificadores Modificadores::command{std::int64_t{8}};
inline constexpr Modificadores Modificadores::deAtalho{std::int64_t{11}};

}  // namespace tarvelo

template <>
struct std::hash<tarvelo::Modificadores> {
    std::size_t operator()(tarvelo::Modificadores m) const noexcept { return std::hash<std::int64_t>{}(m.rawValue); }
};
