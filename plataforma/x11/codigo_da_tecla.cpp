// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/x11/codigo_da_tecla.h"

#include <array>
#include <utility>

namespace tarvelo::x11 {

namespace {

// evdev code → key code, by physical position on a 105-key keyboard (and the few extra keys
// of Japanese and Brazilian ones). Codes from linux/input-event-codes.h.
constexpr std::pair<std::uint16_t, std::uint16_t> pares[] = {
    // Escape, digit row
    {1, 53}, {2, 18}, {3, 19}, {4, 20}, {5, 21}, {6, 23}, {7, 22}, {8, 26}, {9, 28}, {10, 25}, {11, 29},
    {12, 27}, {13, 24}, {14, 51},
    // Tab row
    {15, 48}, {16, 12}, {17, 13}, {18, 14}, {19, 15}, {20, 17}, {21, 16}, {22, 32}, {23, 34}, {24, 31},
    {25, 35}, {26, 33}, {27, 30}, {28, 36},
    // Caps Lock row
    {29, 59}, {30, 0}, {31, 1}, {32, 2}, {33, 3}, {34, 5}, {35, 4}, {36, 38}, {37, 40}, {38, 37}, {39, 41},
    {40, 39}, {41, 50}, {43, 42},
    // Shift row, with the extra key beside left Shift (ISO) and the Brazilian /? key
    {42, 56}, {86, 10}, {44, 6}, {45, 7}, {46, 8}, {47, 9}, {48, 11}, {49, 45}, {50, 46}, {51, 43}, {52, 47},
    {53, 44}, {89, 94}, {54, 60},
    // bottom row
    {56, 58}, {57, 49}, {58, 57}, {97, 62}, {100, 61}, {125, 55}, {126, 54}, {127, 110},
    // function keys
    {59, 122}, {60, 120}, {61, 99}, {62, 118}, {63, 96}, {64, 97}, {65, 98}, {66, 100}, {67, 101}, {68, 109},
    {87, 103}, {88, 111}, {183, 105}, {184, 107}, {185, 113}, {186, 106}, {187, 64}, {188, 79}, {189, 80},
    {190, 90},
    // navigation and arrows; Insert sits where the Help key does
    {110, 114}, {111, 117}, {102, 115}, {107, 119}, {104, 116}, {109, 121}, {103, 126}, {108, 125}, {105, 123},
    {106, 124}, {138, 114},
    // keypad; Num Lock sits where Clear does
    {69, 71}, {98, 75}, {55, 67}, {74, 78}, {78, 69}, {96, 76}, {83, 65}, {117, 81}, {121, 95}, {95, 95},
    {82, 82}, {79, 83}, {80, 84}, {81, 85}, {75, 86}, {76, 87}, {77, 88}, {71, 89}, {72, 91}, {73, 92},
    // Japanese extras and the volume keys
    {124, 93}, {92, 104}, {94, 102}, {113, 74}, {114, 73}, {115, 72},
};

constexpr std::size_t maiorEvdev = 191;
constexpr std::uint16_t semCodigo = 0xFFFF;

constexpr std::array<std::uint16_t, maiorEvdev> tabela = [] {
    std::array<std::uint16_t, maiorEvdev> t{};
    t.fill(semCodigo);
    for (const auto& [evdev, codigo] : pares) t[evdev] = codigo;
    return t;
}();

}  // namespace

std::optional<std::uint16_t> codigoDaTecla(std::uint32_t evdev) {
    if (evdev >= tabela.size() || tabela[evdev] == semCodigo) return std::nullopt;
    return tabela[evdev];
}

}  // namespace tarvelo::x11
