// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tecla_texto.h"

#include <gtest/gtest.h>
#include <unicode/locid.h>

#include <ostream>
#include <string>

namespace tarvelo {

// Checks how `TeclaTexto::ler` turns one key press into a `Leitura`: a shortcut label, typed text
// or nothing. The helper `tecla` builds the press, a parameterized table covers the rules one by
// one, and the loops after it run over whole groups of keys. The mode decides whether plain typing
// is shown, and the package supplies the name of the space bar. The `PrintTo` functions stand in
// the namespaces of their types, where GoogleTest finds them by argument-dependent lookup, so
// failures print readable values.
void PrintTo(const Leitura& l, std::ostream* os) {
    const char* caso = l.caso == Leitura::Caso::atalho ? "atalho" : l.caso == Leitura::Caso::texto ? "texto" : "nada";
    *os << caso << "(\"" << l.valor << "\")";
}

namespace {

using M = Modificadores;

// The codes stand for key positions, not for letters; what a key types on the current layout comes
// separately in `base`. `kLimpar` is not among the special keys, so cases that use it are decided
// by the typed text alone.
constexpr std::uint16_t kA = 0, kE = 14, kZ = 6, kC = 8, kT = 17, kK = 40, kEspaco = 49, kReturn = 36,
                        kEnter = 76, kTab = 48, kEscape = 53, kEsquerda = 123, kF5 = 96, kLimpar = 71;

// `base` is the character of the key without modifiers and `digitado` is what the press actually
// types; they differ for Option+E, which has "e" and "´". The final false marks a fresh press, not
// an automatic repeat.
Tecla tecla(std::uint16_t codigo, M mods, std::string base, std::string digitado) {
    return {codigo, mods, std::move(base), std::move(digitado), false};
}

// Holds everything one call needs besides the package, which is the same for all cases. `nome`
// becomes part of the test name, so it may hold only letters and digits.
struct CasoLer {
    std::string nome;
    Tecla tecla;
    Modo modo;
    Leitura esperado;
};

// Without this, GoogleTest would print the parameter as raw bytes.
void PrintTo(const CasoLer& c, std::ostream* os) { *os << c.nome; }

class Ler : public testing::TestWithParam<CasoLer> {};

// The package translates the space bar's name, so an expected "Space" proves that the name went
// through the lookup, while symbols such as "↩" have no entry in it and come out unchanged.
TEST_P(Ler, ReadsTheKeyPress) {
    const PacoteTabela ingles(std::map<std::string, std::string, std::less<>>{{"Espaço", "Space"}});
    const auto& c = GetParam();
    EXPECT_EQ(TeclaTexto::ler(c.tecla, c.modo, ingles), c.esperado);
}

// This is the exact combination of the program's own hotkeys. The set below adds Shift to it,
// which is enough to make the same key visible again.
const M ctrlOptCmd{M::control, M::option, M::command};
const M ctrlOptShiftCmd{M::control, M::option, M::shift, M::command};
const M shiftCmd{M::shift, M::command};

// Control, Option or Command makes a shortcut, labelled from `base`; Shift alone does not, nor
// does the Caps Lock flag 0x10000. Special keys show in both modes. Other presses count as typing,
// shown only in `Modo::tudo`. Typed text is refused whole if it holds a control character or
// malformed UTF-8: "a" followed by 0x7F gives nothing, not "a". U+200B passes, being a format
// character. The bytes ED A0 80 would encode a surrogate, which UTF-8 forbids. The NUL case passes
// its length because a plain literal would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    TeclaTexto, Ler,
    testing::Values(
        CasoLer{"OwnHotkeyShowsNothing", tecla(kT, ctrlOptCmd, "t", "†"), Modo::tudo, Leitura::nada()},
        CasoLer{"OwnHotkeyLShowsNothingInShortcutMode", tecla(37, ctrlOptCmd, "l", ""), Modo::atalhos, Leitura::nada()},
        CasoLer{"OwnHotkeyWithShiftShows", tecla(kT, ctrlOptShiftCmd, "t", ""), Modo::atalhos,
                Leitura::atalho("Ctrl+Alt+Shift+Super+T")},
        CasoLer{"OtherKeyWithOwnModifiersShows", tecla(kK, ctrlOptCmd, "k", ""), Modo::atalhos,
                Leitura::atalho("Ctrl+Alt+Super+K")},
        CasoLer{"OwnKeyWithCommandOnlyShows", tecla(kT, M::command, "t", "t"), Modo::atalhos, Leitura::atalho("Super+T")},
        CasoLer{"CommandLetter", tecla(kZ, M::command, "z", "z"), Modo::atalhos, Leitura::atalho("Super+Z")},
        CasoLer{"ShiftIsShownInAShortcut", tecla(kZ, shiftCmd, "z", "Z"), Modo::tudo, Leitura::atalho("Shift+Super+Z")},
        CasoLer{"OptionShowsTheBaseLetterNotTheAccent", tecla(kE, M::option, "e", "´"), Modo::tudo,
                Leitura::atalho("Alt+E")},
        CasoLer{"ControlThatTypesAControlCharacter", tecla(kC, M::control, "c", "\x03"), Modo::tudo,
                Leitura::atalho("Ctrl+C")},
        CasoLer{"ModifiersFromFlagsInDisplayOrder", tecla(kA, M::doFlags(0x20000 | 0x40000), "a", "\x01"),
                Modo::atalhos, Leitura::atalho("Ctrl+Shift+A")},
        CasoLer{"UpperCaseIsUnicodeAware", tecla(41, M::command, "ç", "ç"), Modo::atalhos, Leitura::atalho("Super+Ç")},
        CasoLer{"UpperCaseUsesFullMappings", tecla(27, M::command, "ß", "ß"), Modo::atalhos, Leitura::atalho("Super+SS")},
        CasoLer{"CommandSpecialKey", tecla(kEsquerda, M::command, "", ""), Modo::atalhos, Leitura::atalho("Super+←")},
        CasoLer{"SpecialKeyWinsOverItsBaseCharacter", tecla(kReturn, M::control, "\r", "\r"), Modo::atalhos,
                Leitura::atalho("Ctrl+↩")},
        CasoLer{"CommandSpaceIsLocalized", tecla(kEspaco, M::command, " ", " "), Modo::atalhos,
                Leitura::atalho("Super+Space")},
        CasoLer{"ControlSpaceIsLocalized", tecla(kEspaco, M::control, " ", ""), Modo::tudo,
                Leitura::atalho("Ctrl+Space")},
        CasoLer{"CommandWithEmptyBaseShowsNothing", tecla(10, M::command, "", "x"), Modo::tudo, Leitura::nada()},
        CasoLer{"CommandWithIllFormedBaseShowsNothing", tecla(10, M::command, "\xC3", ""), Modo::tudo,
                Leitura::nada()},
        CasoLer{"ReturnAlone", tecla(kReturn, M{}, "\r", "\r"), Modo::atalhos, Leitura::atalho("↩")},
        CasoLer{"KeypadEnterReadsLikeReturn", tecla(kEnter, M{}, "\x03", "\x03"), Modo::tudo, Leitura::atalho("↩")},
        CasoLer{"ShiftTab", tecla(kTab, M::shift, "\t", "\x19"), Modo::atalhos, Leitura::atalho("Shift+⇥")},
        CasoLer{"FunctionKeyInShortcutMode", tecla(kF5, M{}, "", ""), Modo::atalhos, Leitura::atalho("F5")},
        CasoLer{"EscapeInTypingMode", tecla(kEscape, M{}, "\x1b", "\x1b"), Modo::tudo, Leitura::atalho("Esc")},
        CasoLer{"SpaceTyped", tecla(kEspaco, M{}, " ", " "), Modo::tudo, Leitura::texto(" ")},
        CasoLer{"SpaceInShortcutModeShowsNothing", tecla(kEspaco, M{}, " ", " "), Modo::atalhos, Leitura::nada()},
        CasoLer{"ShiftLetterTyped", tecla(kA, M::shift, "a", "A"), Modo::tudo, Leitura::texto("A")},
        CasoLer{"ShiftLetterInShortcutModeShowsNothing", tecla(kA, M::shift, "a", "A"), Modo::atalhos,
                Leitura::nada()},
        CasoLer{"AccentedLetterTyped", tecla(kE, M{}, "e", "é"), Modo::tudo, Leitura::texto("é")},
        CasoLer{"FormatCharacterIsNotAControlCharacter", tecla(kA, M{}, "a", "a\u200B"), Modo::tudo,
                Leitura::texto("a\u200B")},
        CasoLer{"CapsLockAloneDoesNotMakeAShortcut", tecla(kA, M::doFlags(0x10000), "a", "A"), Modo::tudo,
                Leitura::texto("A")},
        CasoLer{"TypedAsciiControlShowsNothing", tecla(kLimpar, M{}, "", "\x1b"), Modo::tudo, Leitura::nada()},
        CasoLer{"TypedDeleteCharacterShowsNothing", tecla(kLimpar, M{}, "", "a\x7f"), Modo::tudo, Leitura::nada()},
        CasoLer{"TypedC1ControlShowsNothing", tecla(kLimpar, M{}, "", "x\u0085"), Modo::tudo, Leitura::nada()},
        CasoLer{"TypedNulShowsNothing", tecla(kLimpar, M{}, "", std::string("a\0b", 3)), Modo::tudo, Leitura::nada()},
        CasoLer{"TypedNothingShowsNothing", tecla(kLimpar, M{}, "", ""), Modo::tudo, Leitura::nada()},
        CasoLer{"IllFormedTypedTextShowsNothing", tecla(kA, M{}, "a", "a\xFF"), Modo::tudo, Leitura::nada()},
        CasoLer{"TruncatedSequenceShowsNothing", tecla(kA, M{}, "a", "\xE2\x8C"), Modo::tudo, Leitura::nada()},
        CasoLer{"EncodedSurrogateShowsNothing", tecla(kA, M{}, "a", "\xED\xA0\x80"), Modo::tudo, Leitura::nada()}),
    [](const testing::TestParamInfo<CasoLer>& info) { return info.param.nome; });

// Both `base` and `digitado` are empty here, so the printed name can come only from the key code.
// The same name must also follow the modifiers, hence the second check on each key.
TEST(TeclaTexto, KeysALinuxKeyboardLabelShowTheirPrintedName) {
    const struct {
        std::uint16_t codigo;
        const char* nome;
    } casos[] = {{53, "Esc"}, {117, "Del"}, {115, "Home"}, {119, "End"}, {116, "PgUp"}, {121, "PgDn"},
                 {36, "↩"},   {51, "⌫"},   {48, "⇥"},    {126, "↑"},   {122, "F1"},   {90, "F20"}};
    for (const auto& c : casos) {
        EXPECT_EQ(TeclaTexto::ler(tecla(c.codigo, M{}, "", ""), Modo::atalhos, PacoteSemTraducao{}),
                  Leitura::atalho(c.nome));
        EXPECT_EQ(TeclaTexto::ler(tecla(c.codigo, M{M::control, M::shift}, "", ""), Modo::atalhos, PacoteSemTraducao{}),
                  Leitura::atalho(std::string("Ctrl+Shift+") + c.nome));
    }
}

// With no translation the lookup returns the key itself, so the Portuguese name is what appears.
TEST(TeclaTexto, SpaceNameComesFromThePackage) {
    const Tecla espaco = tecla(kEspaco, M::control, " ", "");
    EXPECT_EQ(TeclaTexto::ler(espaco, Modo::atalhos, PacoteSemTraducao{}), Leitura::atalho("Ctrl+Espaço"));
}

// `base` is "x" for all five codes, so the position of the key must be enough to hide it, whatever
// the layout types there. Taking Option away leaves Control and Command, and the press must then
// be shown.
TEST(TeclaTexto, EveryOwnHotkeyIsHiddenOnlyWithExactlyItsModifiers) {
    for (const std::uint16_t codigo : {37, 15, 17, 16, 4}) {
        EXPECT_EQ(TeclaTexto::ler(tecla(codigo, ctrlOptCmd, "x", ""), Modo::tudo, PacoteSemTraducao{}), Leitura::nada())
            << codigo;
        EXPECT_NE(TeclaTexto::ler(tecla(codigo, M{M::control, M::command}, "x", ""), Modo::tudo, PacoteSemTraducao{}),
                  Leitura::nada())
            << codigo;
    }
}

TEST(TeclaTexto, OwnHotkeysAreHiddenByTheirLetterOnAnotherLayoutToo) {
    // Dvorak: the key at QWERTY's N (code 45) types "l", and is what the L hotkey grabs; the
    // key at QWERTY's L (37) types "n" and stays hidden too, being where L is elsewhere.
    EXPECT_EQ(TeclaTexto::ler(tecla(45, ctrlOptCmd, "l", ""), Modo::tudo, PacoteSemTraducao{}), Leitura::nada());
    // The letter is matched without regard to case, so a layout that reports a capital as the base
    // character hides the hotkey too.
    EXPECT_EQ(TeclaTexto::ler(tecla(45, ctrlOptCmd, "L", ""), Modo::tudo, PacoteSemTraducao{}), Leitura::nada());
    EXPECT_EQ(TeclaTexto::ler(tecla(37, ctrlOptCmd, "n", ""), Modo::tudo, PacoteSemTraducao{}), Leitura::nada());
    // Another letter with the same modifiers, and the letter with other modifiers, show.
    EXPECT_EQ(TeclaTexto::ler(tecla(45, ctrlOptCmd, "b", ""), Modo::tudo, PacoteSemTraducao{}),
              Leitura::atalho("Ctrl+Alt+Super+B"));
    // The letter alone is not enough: without Option this is somebody else's shortcut and is
    // shown.
    EXPECT_EQ(TeclaTexto::ler(tecla(45, M{M::control, M::command}, "l", ""), Modo::tudo, PacoteSemTraducao{}),
              Leitura::atalho("Ctrl+Super+L"));
}

// The table of special keys is its own source of expected values, so this proves that each entry
// is reached and not that its symbol is right; the fixed list of printed names checks some of
// those.
TEST(TeclaTexto, EverySpecialKeyShowsAloneInShortcutMode) {
    // Without the count, an empty or shortened table would let the loop pass with little or
    // nothing checked.
    EXPECT_EQ(TeclaTexto::especiais().size(), 34u);
    for (const auto& [codigo, simbolo] : TeclaTexto::especiais()) {
        EXPECT_EQ(TeclaTexto::ler(tecla(codigo, M{}, "", ""), Modo::atalhos, PacoteSemTraducao{}),
                  Leitura::atalho(simbolo))
            << codigo;
    }
}

// In Turkish, "i" upper-cases to a dotted "İ". Key labels must give "I" whatever the default
// locale of ICU is, so the test switches the default to Turkish for the one call.
TEST(TeclaTexto, KeyNamesDoNotFollowTheSessionLocale) {
    const icu::Locale antes = icu::Locale::getDefault();
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale("tr", "TR"), status);
    ASSERT_TRUE(U_SUCCESS(status));
    const Leitura lida = TeclaTexto::ler(tecla(34, M::command, "i", "i"), Modo::atalhos, PacoteSemTraducao{});
    // The default locale belongs to the whole process, so it is put back before the result is
    // checked and later tests do not run in Turkish.
    icu::Locale::setDefault(antes, status);
    EXPECT_EQ(lida, Leitura::atalho("Super+I"));
}

// The helper builds fresh presses only, so the flag is set afterwards. Holding a key down must not
// make its label vanish or change.
TEST(TeclaTexto, AutomaticRepeatReadsLikeAFreshPress) {
    Tecla repetida = tecla(kZ, M::command, "z", "z");
    repetida.repeticao = true;
    EXPECT_EQ(TeclaTexto::ler(repetida, Modo::atalhos, PacoteSemTraducao{}), Leitura::atalho("Super+Z"));
}

}  // namespace
}  // namespace tarvelo
