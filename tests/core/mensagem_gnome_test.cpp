// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "core/mensagem_gnome.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarvelo::gnome {
namespace {

// Checks the translation between GNOME-side values and the program's own types. A signal arrives
// as a member name and a list of integers, and must become one typed message or nullopt when the
// name, count or range is wrong. The second test goes the other way, turning a set of modifiers
// and a key into an accelerator string, or nullopt when the combination must not be taken.
TEST(MensagemGnome, SignalsBecomeNeutralMessagesAndAnythingMalformedIsDropped) {
    struct Caso {
        const char* nome;
        const char* membro;
        // Wider than the fields of the messages, so a value out of their range can arrive here and
        // has to be refused instead of wrapping.
        std::vector<std::int64_t> argumentos;
        std::optional<Mensagem> esperada;
    };
    // 2 to the power 40 does not fit a 32-bit int; cut to its low 32 bits it would pass as
    // coordinate 0.
    const std::int64_t grande = std::int64_t{1} << 40;
    // Buttons 1 and 3 are left and right. Flags must be exactly 0 or 1. Hotkey numbers end at
    // 4294967295, the largest 32-bit unsigned value, so one more is dropped. Tecla carries the key
    // symbol, the character, the modifier mask and the pressed flag. Its mask is translated bit by
    // bit: 1, 4, 8 and 1 << 26 become shift, control, option and command, 1 << 6 also becomes
    // command, and 2, 16 and 256 are ignored. Characters must be Unicode scalar values, so
    // 0x110000 and 0xD800 fail.
    const Caso casos[] = {
        {"a move", "Movimento", {640, 400}, Movimento{640, 400}},
        {"a move left of and above the primary screen", "Movimento", {-1280, -10}, Movimento{-1280, -10}},
        {"a move missing y", "Movimento", {640}, std::nullopt},
        {"a move with one number too many", "Movimento", {1, 2, 3}, std::nullopt},
        {"a move beyond int", "Movimento", {grande, 0}, std::nullopt},
        {"a primary click", "Clique", {10, 20, 1}, Clique{10, 20, Botao::esquerdo}},
        {"a secondary click", "Clique", {10, 20, 3}, Clique{10, 20, Botao::direito}},
        {"the middle button is no click", "Clique", {10, 20, 2}, std::nullopt},
        {"a scroll button is no click", "Clique", {10, 20, 4}, std::nullopt},
        {"a click without its button", "Clique", {10, 20}, std::nullopt},
        {"a hotkey", "Atalho", {3}, Atalho{3}},
        {"the largest hotkey number", "Atalho", {4294967295}, Atalho{4294967295u}},
        {"a hotkey number out of range", "Atalho", {4294967296}, std::nullopt},
        {"a negative hotkey number", "Atalho", {-1}, std::nullopt},
        {"a hotkey without its number", "Atalho", {}, std::nullopt},
        {"a left click on the icon", "Clicado", {1, 0}, Clicado{Botao::esquerdo, false}},
        {"a left click with Control", "Clicado", {1, 1}, Clicado{Botao::esquerdo, true}},
        {"a right click on the icon", "Clicado", {3, 0}, Clicado{Botao::direito, false}},
        {"a middle click on the icon is none", "Clicado", {2, 0}, std::nullopt},
        {"Control is true or false", "Clicado", {1, 2}, std::nullopt},
        {"an icon click without Control", "Clicado", {1}, std::nullopt},
        {"Escape pressed", "Tecla", {0xff1b, 27, 0, 1}, Tecla{0xff1b, 27, {}, true}},
        {"a letter let go", "Tecla", {0x77, 'w', 0, 0}, Tecla{0x77, U'w', {}, false}},
        {"Shift, Control, Alt and Super from Clutter's mask", "Tecla", {0x5a, 'Z', 1 | 4 | 8 | (1 << 26), 1},
         Tecla{0x5a, U'Z', Modificadores::shift | Modificadores::control | Modificadores::option |
                               Modificadores::command, true}},
        {"Super as Mod4", "Tecla", {0x7a, 'z', 1 << 6, 1}, Tecla{0x7a, U'z', Modificadores::command, true}},
        {"locks and buttons held are no modifiers", "Tecla", {0x61, 'a', 2 | 16 | 256, 1}, Tecla{0x61, U'a', {}, true}},
        {"a key past Unicode", "Tecla", {0x61, 0x110000, 0, 1}, std::nullopt},
        {"a lone surrogate", "Tecla", {0x61, 0xD800, 0, 1}, std::nullopt},
        {"pressed is true or false", "Tecla", {0x61, 'a', 0, 2}, std::nullopt},
        {"a key without its state", "Tecla", {0x61, 'a', 1}, std::nullopt},
        {"the keyboard taken back", "Solto", {}, Solto{}},
        {"the keyboard taken back carries nothing", "Solto", {1}, std::nullopt},
        {"an unknown member", "Outro", {1}, std::nullopt},
        {"member names are exact", "movimento", {1, 2}, std::nullopt},
    };
    for (const Caso& c : casos) EXPECT_EQ(lerMensagem(c.membro, c.argumentos), c.esperada) << c.nome;
}

TEST(MensagemGnome, AcceleratorsNameTheModifiersInMuttersSpelling) {
    using M = Modificadores;
    const M nossos{M::control, M::option, M::command};
    struct Caso {
        const char* nome;
        M modificadores;
        char32_t tecla;
        std::optional<std::string> esperado;
    };
    // Letters come out in lower case whichever case is passed, and Shift is written only when it
    // is in the set. Shift alone does not count as enough, since Shift with a letter is ordinary
    // typing. Code 27 is the one control character listed, and it is written by name.
    const Caso casos[] = {
        {"our hotkeys", nossos, U'L', "<Control><Alt><Super>l"},
        {"a lower-case letter", nossos, U'h', "<Control><Alt><Super>h"},
        {"a digit", M::control, U'5', "<Control>5"},
        {"shift among the others", {M::control, M::shift}, U'Y', "<Control><Shift>y"},
        {"Escape", M::command, 27, "<Super>Escape"},
        {"no modifier would take a typing key", M{}, U'l', std::nullopt},
        {"shift alone would take a typing key", M::shift, U'l', std::nullopt},
        {"a key we do not name", nossos, U',', std::nullopt},
        {"a letter outside ASCII", nossos, U'ç', std::nullopt},
    };
    for (const Caso& c : casos) EXPECT_EQ(acelerador(c.modificadores, c.tecla), c.esperado) << c.nome;
}

}  // namespace
}  // namespace tarvelo::gnome
