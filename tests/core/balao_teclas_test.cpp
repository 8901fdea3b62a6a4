// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "core/balao_teclas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvelo {
namespace {

using M = Modificadores;

const PacoteSemTraducao semTraducao;

// A typed character: key code 0, no modifiers, and the same text with and without them. Only
// shiftA below has two different texts.
Tecla digitar(std::string s) { return {0, M{}, s, s, false}; }
// A key pressed with command unless mods says otherwise. An M{} with an empty text makes a special
// key, such as code 36, which is labelled ↩.
Tecla atalho(std::uint16_t codigo, std::string base, M mods = M::command) { return {codigo, mods, base, base, false}; }

const Tecla cmdC = atalho(8, "c");
const Tecla cmdS = atalho(1, "s");
const Tecla cmdZ = atalho(6, "z");
const Tecla cmdX = atalho(7, "x");
const Tecla shiftA{0, M::shift, "a", "A", false};

// Feeds the keys one by one, each `passo` seconds after the previous, all in mode `tudo`.
BalaoTeclas teclar(const std::vector<Tecla>& teclas, double passo = 0.1, BalaoTeclas balao = {}) {
    // The keys get rising times but no tick is ever sent, so nothing expires during a long run:
    // fifty letters take 4.9 s although a chunk lives 1.5 s. The balloon is a copy, so the
    // caller's own stays as it was.
    double t = 100;
    for (const auto& tk : teclas) {
        balao.tecla(tk, Modo::tudo, Instante{t}, semTraducao);
        t += passo;
    }
    return balao;
}

// Splits by byte, so it suits ASCII only. Characters of several bytes go through digitar whole.
std::vector<Tecla> letras(const std::string& texto) {
    std::vector<Tecla> r;
    for (const char c : texto) r.push_back(digitar(std::string(1, c)));
    return r;
}

// The fields are the text, the count, the expiry, whether it is typed text, and whether its front
// was cut. The count appears only from 2 up, and the cut mark goes in front in both kinds.
TEST(Pedaco, LabelShowsCutMarkAndCount) {
    EXPECT_EQ((Pedaco{"Super+Z", 3, {}, false, false}).rotulo(), "Super+Z ×3");
    EXPECT_EQ((Pedaco{"Super+Z", 1, {}, false, false}).rotulo(), "Super+Z");
    EXPECT_EQ((Pedaco{"bc", 1, {}, true, true}).rotulo(), "…bc");
    EXPECT_EQ((Pedaco{"Super+Z", 12, {}, false, true}).rotulo(), "…Super+Z ×12");
}

struct CasoJuntar {
    const char* nome;
    std::vector<Tecla> teclas;
    std::vector<std::string> rotulos;
};

// Only the last chunk can take a new key: typed text joins typed text, and a shortcut raises the
// count of the same shortcut. Anything else starts a chunk, and at most three are kept, oldest
// first. So Z, Z, X, Z with command gives "Super+Z ×2", "Super+X" and a new "Super+Z".
TEST(BalaoTeclas, MergesRepeatedShortcutsAndConsecutiveText) {
    const CasoJuntar casos[] = {
        {"same shortcut three times counts", {cmdC, cmdC, cmdC}, {"Super+C ×3"}},
        {"typed keys run together", {digitar("a"), digitar("b"), shiftA}, {"abA"}},
        {"text never merges across a shortcut", {digitar("a"), digitar("b"), digitar("c"), cmdS, digitar("d")},
         {"abc", "Super+S", "d"}},
        {"a shortcut between repeats breaks the count", {cmdZ, cmdZ, cmdX, cmdZ}, {"Super+Z ×2", "Super+X", "Super+Z"}},
        {"special keys count like shortcuts", {atalho(36, "", M{}), atalho(36, "", M{})}, {"↩ ×2"}},
        {"a shortcut does not merge into text", {digitar("x"), cmdC, cmdC}, {"x", "Super+C ×2"}},
        {"a fourth chunk drops the oldest", {cmdC, digitar("a"), cmdS, digitar("b")}, {"a", "Super+S", "b"}},
        {"keys that read nothing leave no gap", {digitar("a"), atalho(10, ""), digitar("b")}, {"ab"}},
    };
    for (const auto& caso : casos) EXPECT_EQ(teclar(caso.teclas).rotulos(), caso.rotulos) << caso.nome;
}

TEST(BalaoTeclas, RepeatedShortcutCountsUntilItExpires) {
    BalaoTeclas balao;
    EXPECT_TRUE(balao.vazio());
    EXPECT_TRUE(balao.tecla(cmdC, Modo::atalhos, Instante{10}, semTraducao));
    EXPECT_TRUE(balao.tecla(cmdC, Modo::atalhos, Instante{11}, semTraducao));
    EXPECT_TRUE(balao.tecla(cmdC, Modo::atalhos, Instante{12}, semTraducao));
    ASSERT_EQ(balao.pedacos().size(), 1u);
    // Each press moves the expiry to 1.5 s after itself, so the one at 12 sets 13.5. Counted from
    // the first press, the chunk would have ended at 11.5.
    EXPECT_EQ(balao.pedacos()[0], (Pedaco{"Super+C", 3, Instante{13.5}, false, false}));
    EXPECT_EQ(balao.rotulos(), std::vector<std::string>{"Super+C ×3"});

    EXPECT_TRUE(balao.tique(Instante{14}));
    EXPECT_TRUE(balao.vazio());
    // The tick has removed the old chunk, so the count starts again at 1 instead of going on to 4.
    balao.tecla(cmdC, Modo::atalhos, Instante{14}, semTraducao);
    EXPECT_EQ(balao.pedacos(), (std::vector<Pedaco>{{"Super+C", 1, Instante{15.5}, false, false}}));
}

// A held key: its press, then the repeats the listener hands on every 40 ms after 0.66 s, with
// the controller's tick every 0.1 s. Repeats count as presses and keep the chunk on screen.
TEST(BalaoTeclas, AHeldKeysRepeatsCountAsPressesAndKeepItsChunkUntilAfterTheLast) {
    struct Caso {
        const char* nome;
        Tecla tecla;
        std::string rotulo;
    };
    // Takes the key by value, so the case's own key stays a first press.
    const auto repetida = [](Tecla t) {
        t.repeticao = true;
        return t;
    };
    // One press and 34 repeats make 35. The letter's text stops at thirty characters, so five of
    // the 35 are gone and the cut mark shows.
    const Caso casos[] = {
        {"a shortcut counts", atalho(6, "z", M::control), "Ctrl+Z ×35"},
        {"Backspace counts", atalho(51, "", M{}), "⌫ ×35"},
        {"a letter's text grows, its front cut", digitar("x"), "…" + std::string(30, 'x')},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        BalaoTeclas balao;
        balao.tecla(c.tecla, Modo::tudo, Instante{0}, semTraducao);
        double proximoTique = 0.1;
        double ultima = 0;
        for (int i = 0; i < 34; ++i) {
            const double t = 0.66 + 0.04 * i;
            // Sends the ticks due before this repeat, as they would come between keys. Each has to
            // report no change, since the chunk's expiry keeps moving ahead of it. The last repeat
            // comes at 0.66 + 0.04 × 33 = 1.98 s.
            for (; proximoTique < t; proximoTique += 0.1) EXPECT_FALSE(balao.tique(Instante{proximoTique}));
            EXPECT_TRUE(balao.tecla(repetida(c.tecla), Modo::tudo, Instante{t}, semTraducao));
            ultima = t;
        }
        EXPECT_EQ(balao.rotulos(), std::vector<std::string>{c.rotulo});
        // A hundredth of a second before the expiry the chunk is still there; at exactly 1.5 s it
        // goes.
        EXPECT_FALSE(balao.tique(Instante{ultima + 1.49}));
        EXPECT_TRUE(balao.tique(Instante{ultima + 1.5}));
        EXPECT_TRUE(balao.vazio());
    }
}

TEST(BalaoTeclas, MergesIntoTheLastChunkEvenPastItsTimeUntilATickRemovesIt) {
    BalaoTeclas balao;
    balao.tecla(digitar("a"), Modo::tudo, Instante{0}, semTraducao);
    // The first chunk ran out at 1.5, but expiry acts only in tique. The "b" therefore joins it,
    // and the whole chunk now lasts until 6.5.
    balao.tecla(digitar("b"), Modo::tudo, Instante{5}, semTraducao);
    EXPECT_EQ(balao.pedacos(), (std::vector<Pedaco>{{"ab", 1, Instante{6.5}, true, false}}));
}

TEST(BalaoTeclas, TickRemovesChunksAtOrBeforeNow) {
    BalaoTeclas balao;
    balao.tecla(cmdC, Modo::tudo, Instante{0}, semTraducao);    // until 1.5
    balao.tecla(digitar("a"), Modo::tudo, Instante{1}, semTraducao);  // until 2.5
    // The newest chunk expires before the one ahead of it. A removal that stopped at the first
    // living chunk would leave this one behind at 2.0.
    balao.tecla(cmdS, Modo::tudo, Instante{0.5}, semTraducao);  // until 2.0, out of order on purpose

    const BalaoTeclas antes = balao;
    // The result says whether anything was removed, and a tick that removes nothing has to leave
    // the balloon equal to the copy.
    EXPECT_FALSE(balao.tique(Instante{1.4}));
    EXPECT_EQ(balao, antes);

    EXPECT_TRUE(balao.tique(Instante{1.5}));
    EXPECT_EQ(balao.rotulos(), (std::vector<std::string>{"a", "Super+S"}));
    EXPECT_TRUE(balao.tique(Instante{2.0}));
    EXPECT_EQ(balao.rotulos(), std::vector<std::string>{"a"});
    EXPECT_TRUE(balao.tique(Instante{9}));
    EXPECT_TRUE(balao.vazio());
    // On an empty balloon there is nothing to remove, so this reports no change.
    EXPECT_FALSE(balao.tique(Instante{10}));
}

TEST(BalaoTeclas, NothingToShowChangesNothing) {
    BalaoTeclas balao;
    balao.tecla(cmdC, Modo::atalhos, Instante{0}, semTraducao);
    const BalaoTeclas antes = balao;
    // Shift with a letter is typing, not a shortcut, so the atalhos mode leaves it out.
    EXPECT_FALSE(balao.tecla(shiftA, Modo::atalhos, Instante{1}, semTraducao));
    EXPECT_FALSE(balao.tecla(atalho(17, "t", M{M::control, M::option, M::command}), Modo::atalhos, Instante{1},
                             semTraducao));
    EXPECT_EQ(balao, antes);
    // A key that is not shown does not extend the chunk's life either: it still ends at 1.5, not
    // 2.5.
    EXPECT_EQ(balao.pedacos()[0].ate, Instante{1.5});
}

TEST(BalaoTeclas, ClearRemovesEverything) {
    BalaoTeclas balao = teclar({cmdC, digitar("a")});
    balao.limpar();
    EXPECT_TRUE(balao.vazio());
    // Equal to a new balloon, so no chunk, count or expiry survives the clearing.
    EXPECT_EQ(balao, BalaoTeclas{});
}

std::string repetir(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

// texto is compared without the cut mark, which rotulo adds; cortado tells whether the mark is
// due.
struct CasoCorte {
    const char* nome;
    std::vector<Tecla> teclas;
    std::string texto;
    bool cortado;
};

std::vector<Tecla> mais(std::vector<Tecla> a, const std::vector<Tecla>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The limit counts characters as a reader sees them, not bytes, code points or keys. Twenty-nine
// letters and a flag typed in halves are 31 keys but thirty characters, so nothing is cut. Joining
// has to come before counting, since a combining accent may arrive as a key of its own.
TEST(BalaoTeclas, TextKeepsTheLastThirtyUserPerceivedCharacters) {
    // Twenty-six letters and four digits, exactly the limit.
    const std::string abc30 = "abcdefghijklmnopqrstuvwxyz0123";
    const std::string bandeira = "\U0001F1E7\U0001F1F7";  // two regional indicators, one character
    const std::string eAgudo = "e\u0301";                  // e with a combining acute, one character
    const std::string familia = "\U0001F469\u200D\U0001F469\u200D\U0001F467";  // joined emoji, one character
    // A cut removes whole characters from the front: a flag followed by thirty letters loses the
    // flag, not half of it. Fifty digits keep the last thirty, three full rounds of 0 to 9. The
    // last case shows that the limit does not shorten what a single key reads as: its forty
    // characters stay.
    const CasoCorte casos[] = {
        {"thirty letters fit", letras(abc30), abc30, false},
        {"the thirty-first letter cuts the first", letras(abc30 + "!"), abc30.substr(1) + "!", true},
        {"a long run keeps the tail", letras(repetir("0123456789", 5)), repetir("0123456789", 3), true},
        {"a flag counts once", mais(letras(abc30.substr(0, 29)), {digitar(bandeira)}), abc30.substr(0, 29) + bandeira,
         false},
        {"a flag typed in halves counts once",
         mais(letras(abc30.substr(0, 29)), {digitar("\U0001F1E7"), digitar("\U0001F1F7")}), abc30.substr(0, 29) + bandeira, false},
        {"a cut never splits a flag", mais({digitar(bandeira)}, letras(abc30)), abc30, true},
        {"thirty-one flags keep thirty whole", std::vector<Tecla>(31, digitar(bandeira)), repetir(bandeira, 30), true},
        {"a combining accent joins its letter", mais(letras(abc30.substr(0, 29)), {digitar("e"), digitar("\u0301")}),
         abc30.substr(0, 29) + eAgudo, false},
        {"accented letters are cut whole", mais({digitar("x")}, std::vector<Tecla>(30, digitar(eAgudo))),
         repetir(eAgudo, 30), true},
        {"a joined emoji counts once", mais(letras(abc30.substr(0, 29)), {digitar(familia)}),
         abc30.substr(0, 29) + familia, false},
        {"one long reading is not cut", {digitar(repetir("ab", 20))}, repetir("ab", 20), false},
    };
    for (const auto& caso : casos) {
        const BalaoTeclas balao = teclar(caso.teclas);
        // Typed text has to form a single chunk, and the test stops here otherwise, since the
        // lines below read the first one.
        ASSERT_EQ(balao.pedacos().size(), 1u) << caso.nome;
        EXPECT_EQ(balao.pedacos()[0].texto, caso.texto) << caso.nome;
        EXPECT_EQ(balao.pedacos()[0].cortado, caso.cortado) << caso.nome;
    }
}

TEST(BalaoTeclas, ACutChunkStaysMarkedAndIsLabelledWithAnEllipsis) {
    const std::string abc30 = "abcdefghijklmnopqrstuvwxyz0123";
    BalaoTeclas balao = teclar(letras(abc30 + "!"));
    EXPECT_EQ(balao.rotulos(), std::vector<std::string>{"…" + abc30.substr(1) + "!"});
    // Cut once, marked for the rest of its life even while the new text would fit.
    balao = teclar(letras("?"), 0.1, balao);
    EXPECT_TRUE(balao.pedacos()[0].cortado);
    // Text that grows is not a repeat: the count stays 1 however many letters join.
    EXPECT_EQ(balao.pedacos()[0].vezes, 1);
}

}  // namespace
}  // namespace tarvelo
