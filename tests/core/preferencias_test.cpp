// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "core/preferencias.h"

#include <gtest/gtest.h>

#include <functional>

namespace tarvelo {
namespace {

// Checks how settings travel between a `Preferencias` value and a key-value store. `save` writes
// the fields as they are, while `load` starts from the defaults and decides, key by key, whether a
// stored value is kept, converted, clamped or replaced. Most loading rules sit in one
// parameterized table, each case with a fresh in-memory store. The last tests cover the colour of
// clicks and the raw names of the enums, which are what the store holds.
TEST(Preferencias, EmptyStoreLoadsTheDefaults) {
    ArmazemMemoria vazio;
    EXPECT_EQ(Preferencias::load(vazio), Preferencias{});
    const Preferencias p;
    EXPECT_EQ(p.estilo, Estilo::anel);
    EXPECT_EQ(p.tamanho, Tamanho::medio);
    EXPECT_EQ(p.cor, CorClaranto::amarelo);
    EXPECT_TRUE(p.mostrarCliques);
    EXPECT_FALSE(p.sumirParado);
    EXPECT_EQ(p.ferramenta, Ferramenta::caneta);
    EXPECT_EQ(p.corDesenho, CorClaranto::vermelho);
    EXPECT_TRUE(p.apagarSozinho);
    EXPECT_EQ(p.minutosCronometro, 10);
    EXPECT_TRUE(p.cronometroNaTela);
    EXPECT_EQ(p.modoTeclas, Modo::atalhos);
    EXPECT_EQ(p.posicaoTeclas, (PosicaoBalao{0.5, 0.1}));
    EXPECT_EQ(p.fatorAmpliacao, 2.0);
    EXPECT_FALSE(p.ampliacaoAoVivo);
}

// One loading rule: `gravar` fills an empty store and `esperado` changes the defaults into the
// result wanted. An `esperado` that does nothing therefore means the stored value must be refused,
// or must read the same as the default.
struct CasoCarga {
    const char* nome;
    std::function<void(Armazem&)> gravar;
    std::function<void(Preferencias&)> esperado;  // applied to the defaults
};

// Needs no members, since the store and the expected value are built anew in each case.
class CargaDePreferencias : public testing::TestWithParam<CasoCarga> {};

// The whole value is compared, not just the field under test, so a case also fails if a bad key
// disturbs another setting.
TEST_P(CargaDePreferencias, LoadsAsTheRulesSay) {
    ArmazemMemoria defaults;
    GetParam().gravar(defaults);
    Preferencias esperado;
    GetParam().esperado(esperado);
    EXPECT_EQ(Preferencias::load(defaults), esperado);
}

// Names must match exactly in case, and the eraser is not restored as a tool. Minutes must be on
// the list: 45 is kept, while 7, 0, -5 and 90 become 10. A stored boolean is converted, so
// "talvez" gives false even though the default is true; only a missing key leaves the default.
// Numbers stored as text are read. A zoom factor outside the range is replaced by 2, not moved to
// the nearest limit, so 20 gives 2 and not 8.
INSTANTIATE_TEST_SUITE_P(
    Casos, CargaDePreferencias,
    testing::Values(
        CasoCarga{"EstiloInOtherCaseIsRing", [](Armazem& d) { d.set("estilo", "Holofote"); }, [](Preferencias&) {}},
        CasoCarga{"EstiloUnknownIsRing", [](Armazem& d) { d.set("estilo", "laser"); }, [](Preferencias&) {}},
        CasoCarga{"EstiloSpotlight", [](Armazem& d) { d.set("estilo", "holofote"); },
                  [](Preferencias& p) { p.estilo = Estilo::holofote; }},
        CasoCarga{"EstiloOfWrongTypeIsRing", [](Armazem& d) { d.set("estilo", true); }, [](Preferencias&) {}},
        CasoCarga{"TamanhoUnknownIsMedium", [](Armazem& d) { d.set("tamanho", "enorme"); }, [](Preferencias&) {}},
        CasoCarga{"TamanhoLarge", [](Armazem& d) { d.set("tamanho", "grande"); },
                  [](Preferencias& p) { p.tamanho = Tamanho::grande; }},
        CasoCarga{"CorUnknownIsYellow", [](Armazem& d) { d.set("cor", "roxo"); }, [](Preferencias&) {}},
        CasoCarga{"CorDesenhoEmptyIsRed", [](Armazem& d) { d.set("corDesenho", ""); }, [](Preferencias&) {}},
        CasoCarga{"CorDesenhoGreen", [](Armazem& d) { d.set("corDesenho", "verde"); },
                  [](Preferencias& p) { p.corDesenho = CorClaranto::verde; }},
        CasoCarga{"EraserLoadsAsPen", [](Armazem& d) { d.set("ferramenta", "borracha"); }, [](Preferencias&) {}},
        CasoCarga{"ArrowStaysArrow", [](Armazem& d) { d.set("ferramenta", "seta"); },
                  [](Preferencias& p) { p.ferramenta = Ferramenta::seta; }},
        CasoCarga{"MinutesFromTheList", [](Armazem& d) { d.set("minutosCronometro", 45); },
                  [](Preferencias& p) { p.minutosCronometro = 45; }},
        CasoCarga{"SevenMinutesAreTen", [](Armazem& d) { d.set("minutosCronometro", 7); }, [](Preferencias&) {}},
        CasoCarga{"ZeroMinutesAreTen", [](Armazem& d) { d.set("minutosCronometro", 0); }, [](Preferencias&) {}},
        CasoCarga{"NegativeMinutesAreTen", [](Armazem& d) { d.set("minutosCronometro", -5); }, [](Preferencias&) {}},
        CasoCarga{"NinetyMinutesAreTen", [](Armazem& d) { d.set("minutosCronometro", 90); }, [](Preferencias&) {}},
        CasoCarga{"MinutesStoredAsTextAreRead", [](Armazem& d) { d.set("minutosCronometro", "60"); },
                  [](Preferencias& p) { p.minutosCronometro = 60; }},
        CasoCarga{"ClicksPresentAndFalse", [](Armazem& d) { d.set("mostrarCliques", false); },
                  [](Preferencias& p) { p.mostrarCliques = false; }},
        CasoCarga{"ClicksAsZeroNumberAreFalse", [](Armazem& d) { d.set("mostrarCliques", 0); },
                  [](Preferencias& p) { p.mostrarCliques = false; }},
        CasoCarga{"IdleHidingAsTrueWord", [](Armazem& d) { d.set("sumirParado", "YES"); },
                  [](Preferencias& p) { p.sumirParado = true; }},
        CasoCarga{"AutoEraseAsUnreadableTextIsFalse", [](Armazem& d) { d.set("apagarSozinho", "talvez"); },
                  [](Preferencias& p) { p.apagarSozinho = false; }},
        CasoCarga{"CapsuleAsNonZeroNumber", [](Armazem& d) { d.set("cronometroNaTela", 2.5); }, [](Preferencias&) {}},
        CasoCarga{"KeysModeEverything", [](Armazem& d) { d.set("modoTeclas", "tudo"); },
                  [](Preferencias& p) { p.modoTeclas = Modo::tudo; }},
        CasoCarga{"KeysModeInCapitalsIsShortcuts", [](Armazem& d) { d.set("modoTeclas", "TUDO"); },
                  [](Preferencias&) {}},
        CasoCarga{"BalloonPositionClamped",
                  [](Armazem& d) {
                      // Each axis is clamped by itself to 0 through 1: 1.7 becomes 1 and -0.2
                      // becomes 0. This differs from the zoom factor, where a value out of range
                      // is discarded.
                      d.set("teclasX", 1.7);
                      d.set("teclasY", -0.2);
                  },
                  [](Preferencias& p) { p.posicaoTeclas = {1.0, 0.0}; }},
        CasoCarga{"BalloonPositionNeedsBothKeys", [](Armazem& d) { d.set("teclasX", 0.3); }, [](Preferencias&) {}},
        CasoCarga{"BalloonPositionOnlyYIsIgnored", [](Armazem& d) { d.set("teclasY", 0.3); }, [](Preferencias&) {}},
        CasoCarga{"BalloonPositionNotANumberIsZero",
                  [](Armazem& d) {
                      // Unreadable text counts as present and reads as 0, so the pair is complete
                      // and the 0.25 is used. With the key absent, both axes would fall back to
                      // the default position.
                      d.set("teclasX", "esquerda");
                      d.set("teclasY", 0.25);
                  },
                  [](Preferencias& p) { p.posicaoTeclas = {0.0, 0.25}; }},
        CasoCarga{"LiveZoomPresentAndTrue", [](Armazem& d) { d.set("ampliacaoAoVivo", true); },
                  [](Preferencias& p) { p.ampliacaoAoVivo = true; }},
        CasoCarga{"ZoomFactorInRangeIsKept", [](Armazem& d) { d.set("fatorAmpliacao", 4.0); },
                  [](Preferencias& p) { p.fatorAmpliacao = 4; }},
        CasoCarga{"ZoomFactorBetweenStepsIsKept", [](Armazem& d) { d.set("fatorAmpliacao", 3.5); },
                  [](Preferencias& p) { p.fatorAmpliacao = 3.5; }},
        CasoCarga{"ZoomFactorAtTheEdgesIsKept", [](Armazem& d) { d.set("fatorAmpliacao", 8); },
                  [](Preferencias& p) { p.fatorAmpliacao = 8; }},
        CasoCarga{"ZoomFactorBelowTheRangeIsTwo", [](Armazem& d) { d.set("fatorAmpliacao", 1.0); },
                  [](Preferencias&) {}},
        CasoCarga{"ZoomFactorAboveTheRangeIsTwo", [](Armazem& d) { d.set("fatorAmpliacao", 20.0); },
                  [](Preferencias&) {}},
        CasoCarga{"ZoomFactorAsTextIsRead", [](Armazem& d) { d.set("fatorAmpliacao", "5"); },
                  [](Preferencias& p) { p.fatorAmpliacao = 5; }},
        CasoCarga{"ZoomFactorUnreadableIsTwo", [](Armazem& d) { d.set("fatorAmpliacao", "grande"); },
                  [](Preferencias&) {}}),
    [](const testing::TestParamInfo<CasoCarga>& info) { return info.param.nome; });

// The values assigned here differ from the defaults, so a key that `save` skipped or `load` read
// under another name would come back as the default and break the comparison. They are also values
// `load` accepts; a 7 in the minutes would be corrected and the round trip would not hold.
TEST(Preferencias, SaveThenLoadGivesTheSameValue) {
    Preferencias p;
    p.estilo = Estilo::disco;
    p.tamanho = Tamanho::pequeno;
    p.cor = CorClaranto::rosa;
    p.mostrarCliques = false;
    p.sumirParado = true;
    p.ferramenta = Ferramenta::elipse;
    p.corDesenho = CorClaranto::azul;
    p.apagarSozinho = false;
    p.minutosCronometro = 30;
    p.cronometroNaTela = false;
    p.modoTeclas = Modo::tudo;
    p.posicaoTeclas = {0.25, 0.75};
    p.fatorAmpliacao = 6;
    ArmazemMemoria defaults;
    p.save(defaults);
    EXPECT_EQ(Preferencias::load(defaults), p);
}

// Correction happens on the way in only. Code that reads the store directly can therefore meet
// values that `load` would not return.
TEST(Preferencias, SaveWritesOddValuesAsTheyAreAndLoadCorrectsThem) {
    Preferencias p;
    p.ferramenta = Ferramenta::borracha;
    p.minutosCronometro = 7;
    ArmazemMemoria defaults;
    p.save(defaults);
    // These two read the store itself, before `load` has a chance to turn the eraser into the pen
    // and 7 into 10.
    EXPECT_EQ(defaults.string("ferramenta"), "borracha");
    EXPECT_EQ(defaults.integer("minutosCronometro"), 7);
    const auto lido = Preferencias::load(defaults);
    EXPECT_EQ(lido.ferramenta, Ferramenta::caneta);
    EXPECT_EQ(lido.minutosCronometro, 10);
}

// The stored kind is part of the format: names as text, switches as booleans, minutes as an
// integer, fractions and zoom as doubles.
TEST(Preferencias, SaveWritesEveryKeyWithItsKind) {
    ArmazemMemoria defaults;
    Preferencias{}.save(defaults);
    // There are fourteen settings, but the balloon position takes two keys, one for each axis,
    // which makes fifteen. A new setting changes this count.
    EXPECT_EQ(defaults.conteudo().size(), 15u);
    EXPECT_TRUE(std::holds_alternative<std::string>(*defaults.valor("estilo")));
    EXPECT_TRUE(std::holds_alternative<bool>(*defaults.valor("mostrarCliques")));
    EXPECT_TRUE(std::holds_alternative<std::int64_t>(*defaults.valor("minutosCronometro")));
    EXPECT_TRUE(std::holds_alternative<double>(*defaults.valor("teclasX")));
    EXPECT_TRUE(std::holds_alternative<double>(*defaults.valor("teclasY")));
    // The default factor is the whole number 2, which must still be written as a double and not as
    // an integer.
    EXPECT_TRUE(std::holds_alternative<double>(*defaults.valor("fatorAmpliacao")));
    EXPECT_TRUE(std::holds_alternative<bool>(*defaults.valor("ampliacaoAoVivo")));
}

// A right click must be told apart from a left one whatever colour is chosen. The left click keeps
// the chosen colour; yellow turns to blue for the right click, and blue itself has to turn to
// something else, yellow. The loop extends the check to the other colours.
TEST(CorClaranto, RightClicksAlwaysDifferFromLeftClicks) {
    EXPECT_EQ(corDoClique(CorClaranto::amarelo, Botao::direito), CorClaranto::azul);
    EXPECT_EQ(corDoClique(CorClaranto::azul, Botao::direito), CorClaranto::amarelo);
    for (const auto cor : allCases<CorClaranto>()) {
        EXPECT_EQ(corDoClique(cor, Botao::esquerdo), cor);
        EXPECT_NE(corDoClique(cor, Botao::direito), cor);
    }
}

// The lookup from a name is exact, so a wrong capital or an empty name gives no value instead of a
// guess. `load` builds its fallback to the defaults on names that are not recognised.
TEST(Enums, RawValuesRoundTripAndAreCaseSensitive) {
    for (const auto f : allCases<Ferramenta>()) EXPECT_EQ(deRawValue<Ferramenta>(rawValue(f)), f);
    EXPECT_EQ(deRawValue<Ferramenta>("marcaTexto"), Ferramenta::marcaTexto);
    EXPECT_EQ(deRawValue<Ferramenta>("marcatexto"), std::nullopt);
    EXPECT_EQ(deRawValue<Botao>("direito"), Botao::direito);
    EXPECT_EQ(deRawValue<Quadro>(""), std::nullopt);
    const auto cores = allCases<CorClaranto>();
    // Stops the test here if the count is wrong, because `front` and `back` on an empty list would
    // be undefined.
    ASSERT_EQ(cores.size(), 5u);
    EXPECT_EQ(cores.front(), CorClaranto::amarelo);
    EXPECT_EQ(cores.back(), CorClaranto::rosa);
    EXPECT_EQ(rgb(CorClaranto::azul), (Rgb{0.039, 0.518, 1.0}));
}

}  // namespace
}  // namespace tarvelo
