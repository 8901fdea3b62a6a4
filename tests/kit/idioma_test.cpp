// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/idioma.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarvelo {
namespace {

// Checks a language choice kept in a key-value store: how the stored list of codes maps to a
// choice, how a choice is written and read back, which translation it leads to, and how a menu
// offers it. The tests that need storage create their own in-memory store, so nothing carries over
// from one test to the next. The menu test ends at the callback, where a pick is recorded but not
// stored.
TEST(Idioma, TheChoiceInEffectReadsOnlyTheFirstStoredCode) {
    struct Caso {
        const char* nome;
        std::optional<Valor> guardado;
        Idioma esperado;
    };
    using Lista = std::vector<std::string>;
    const std::vector<Caso> casos{
        {"nothing stored follows the system", std::nullopt, Idioma::automatico},
        {"an empty list follows the system", Valor{Lista{}}, Idioma::automatico},
        {"Brazilian Portuguese", Valor{Lista{"pt-BR"}}, Idioma::portugues},
        {"only European Portuguese", Valor{Lista{"pt-PT"}}, Idioma::portugues},
        {"English", Valor{Lista{"en"}}, Idioma::ingles},
        {"British English before Portuguese", Valor{Lista{"en-GB", "pt-BR"}}, Idioma::ingles},
        {"only French follows the system", Valor{Lista{"fr"}}, Idioma::automatico},
        {"French first hides the Portuguese after it", Valor{Lista{"fr", "pt-BR"}}, Idioma::automatico},
        {"a text instead of a list", Valor{std::string("en")}, Idioma::automatico},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ArmazemMemoria defaults;
        // An absent optional leaves the key unset, which is a different state from storing an
        // empty list; both have to read as automatico.
        if (caso.guardado) defaults.definir(Idioma::chave, *caso.guardado);
        EXPECT_EQ(Idioma::atual(defaults), caso.esperado);
    }
}

TEST(Idioma, StoringAChoiceReadsItBackAndAutomaticRemovesTheKey) {
    ArmazemMemoria defaults;
    Idioma(Idioma::portugues).gravar(defaults);
    EXPECT_EQ(defaults.strings(Idioma::chave), (std::vector<std::string>{"pt-BR"}));
    EXPECT_EQ(Idioma::atual(defaults), Idioma::portugues);

    Idioma(Idioma::ingles).gravar(defaults);
    EXPECT_EQ(defaults.strings(Idioma::chave), (std::vector<std::string>{"en"}));
    EXPECT_EQ(Idioma::atual(defaults), Idioma::ingles);

    Idioma(Idioma::automatico).gravar(defaults);
    // The key itself has to be gone. Reading the choice back could not show this, since a stored
    // empty list also gives automatico.
    EXPECT_FALSE(defaults.object(Idioma::chave));
    EXPECT_EQ(Idioma::atual(defaults), Idioma::automatico);
}

TEST(Idioma, TheTranslationShownForEachChoiceAndSystem) {
    struct Caso {
        const char* nome;
        Idioma escolha;
        QStringList sistema;
        QString traducao;
    };
    // With an explicit choice the system list has no say. With automatico the first entry in a
    // shipped language decides: {"de-DE", "pt-PT"} passes over German and gives "pt", and a list
    // without a match falls back to "en".
    const std::vector<Caso> casos{
        {"Portuguese on an English system", Idioma::portugues, {"en-US"}, "pt"},
        {"English on a Portuguese system", Idioma::ingles, {"pt-BR"}, "en"},
        {"automatic on a Portuguese system", Idioma::automatico, {"pt-BR", "pt"}, "pt"},
        {"automatic on a British system", Idioma::automatico, {"en-GB"}, "en"},
        {"automatic skips unshipped languages", Idioma::automatico, {"de-DE", "pt-PT"}, "pt"},
        {"automatic with no shipped language is English", Idioma::automatico, {"fr-FR", "fr"}, "en"},
        {"automatic with no system language is English", Idioma::automatico, {}, "en"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(caso.escolha.traducao(caso.sistema), caso.traducao);
    }
}

TEST(Idioma, RawValuesRoundTripAndUnknownTextsGiveNothing) {
    for (const Idioma i : Idioma::casos()) EXPECT_EQ(Idioma::deRawValue(i.rawValue()), i);
    EXPECT_EQ(Idioma(Idioma::ingles).rawValue(), "ingles");
    // The match is case-sensitive: "ingles" is a raw value, "Ingles" is not.
    EXPECT_FALSE(Idioma::deRawValue("Ingles").has_value());
    EXPECT_FALSE(Idioma::deRawValue("").has_value());
}

TEST(Idioma, TheSubmenuChecksExactlyTheChoiceInEffectAndReportsPicks) {
    ArmazemMemoria defaults;
    Idioma(Idioma::ingles).gravar(defaults);
    // Declared before the menu, so it outlives the callback that holds a reference to it.
    std::vector<Idioma> escolhidos;
    const std::unique_ptr<QMenu> menu(Idioma::itemDeMenu(QStringLiteral("Idioma"), QStringLiteral("Automático"), defaults,
                                                         [&](Idioma i) { escolhidos.push_back(i); }));
    EXPECT_EQ(menu->title(), QStringLiteral("Idioma"));
    const QList<QAction*> acoes = menu->actions();
    ASSERT_EQ(acoes.size(), 3);
    EXPECT_EQ(acoes[0]->text(), QStringLiteral("Automático"));
    EXPECT_EQ(acoes[1]->text(), QStringLiteral("Português"));
    EXPECT_EQ(acoes[2]->text(), QStringLiteral("English"));
    // Comparing the three flags together also catches a second item left checked.
    EXPECT_EQ((std::vector<bool>{acoes[0]->isChecked(), acoes[1]->isChecked(), acoes[2]->isChecked()}),
              (std::vector<bool>{false, false, true}));

    // The picks are made out of menu order, so the recorded order shows that each item reports its
    // own choice.
    acoes[1]->trigger();
    acoes[0]->trigger();
    EXPECT_EQ(escolhidos, (std::vector<Idioma>{Idioma::portugues, Idioma::automatico}));
    // An item that does not carry one of the three raw values chooses nothing.
    menu->addAction(QStringLiteral("outro"))->trigger();
    EXPECT_EQ(escolhidos.size(), 2u);

    ArmazemMemoria vazio;
    const std::unique_ptr<QMenu> automatico(Idioma::itemDeMenu({}, {}, vazio, [](Idioma) {}));
    EXPECT_TRUE(automatico->actions()[0]->isChecked());
}

TEST(Idioma, TheRelaunchScriptWaitsForThisProcessAndTakesNothingFromThePath) {
    // Signal 0 tests that a process exists without disturbing it, so the loop ends once 4321 is
    // gone. The program path reaches the shell as $0 instead of being pasted in, so spaces or
    // quotes in it cannot change the script.
    EXPECT_EQ(Idioma::scriptDeReabrir(4321),
              QStringLiteral("while /bin/kill -0 4321 2>/dev/null; do /bin/sleep 0.1; done; exec \"$0\""));
}

}  // namespace
}  // namespace tarvelo
