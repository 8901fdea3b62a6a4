// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "core/menu_texto.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tarvelo {
namespace {

// Checks the texts shown in the menu: highlight state, option names, minutes and timer status.
// Each function takes a value and a translation package, looks up a Portuguese key and fills in
// its placeholder. One test runs a table of cases with a package that translates nothing, so the
// result is the key itself. The other uses a small English table to check placeholders and the
// fallback for a missing key. Timer cases share T0 as their start, so the texts depend only on the
// seconds added to it.
constexpr Instante T0{1'700'000'000.0};

// Starts at T0, so a caller's T0 + n means n seconds have passed.
Cronometro iniciado(ModoCronometro modo, std::int64_t minutos) {
    Cronometro c;
    c.iniciar(modo, minutos, T0);
    return c;
}

// The call toggles between running and paused. Made once on a running timer it pauses, freezing
// the time at passados seconds.
Cronometro pausadoEm(ModoCronometro modo, std::int64_t minutos, double passados) {
    auto c = iniciado(modo, minutos);
    c.pausarOuContinuar(T0 + passados);
    return c;
}

struct Caso {
    const char* nome;
    // Takes the package as an argument, so a case holds the call itself and runs only when a test
    // supplies the translation.
    std::function<std::string(const Pacote&)> texto;
    std::string esperado;
};

std::vector<Caso> casosSemTraducao() {
    using namespace MenuTexto;
    // As constants passed by value, these two can be used in the lambdas below without being
    // captured; esgotadoPausado is an ordinary variable and has to be.
    constexpr auto regressivo = ModoCronometro::regressivo;
    constexpr auto progressivo = ModoCronometro::progressivo;
    // Only reachable by building the value by hand: expired while paused.
    Cronometro esgotadoPausado;
    esgotadoPausado.ativo = true;
    // Ten minutes, in seconds. Mode and length are left at the defaults of Cronometro, and the
    // case relies on those making this time expired.
    esgotadoPausado.acumulado = 600;

    // Only exactly 1 is singular; 0, -1 and -3 take the plural. Ten minutes less one second gives
    // 9:59, and 65 seconds counted up give 1:05. The paused count-down stopped after 120 of 600
    // seconds, so it reads 8:00 even when asked at T0 + 900. A one-minute count-down is already
    // over at exactly 60 seconds, and expiry is reported ahead of a pause.
    return {
        {"off with a ring", [](auto& p) { return estado(false, Estilo::anel, p); }, "Desligado"},
        {"off with a disc", [](auto& p) { return estado(false, Estilo::disco, p); }, "Desligado"},
        {"off with a spotlight", [](auto& p) { return estado(false, Estilo::holofote, p); }, "Desligado"},
        {"on with a ring", [](auto& p) { return estado(true, Estilo::anel, p); }, "Ligado — anel no cursor"},
        {"on with a disc", [](auto& p) { return estado(true, Estilo::disco, p); }, "Ligado — disco no cursor"},
        {"on with a spotlight", [](auto& p) { return estado(true, Estilo::holofote, p); }, "Ligado — holofote"},

        {"ring", [](auto& p) { return nome(Estilo::anel, p); }, "Anel"},
        {"disc", [](auto& p) { return nome(Estilo::disco, p); }, "Disco"},
        {"spotlight", [](auto& p) { return nome(Estilo::holofote, p); }, "Holofote"},
        {"small", [](auto& p) { return nome(Tamanho::pequeno, p); }, "Pequeno"},
        {"medium", [](auto& p) { return nome(Tamanho::medio, p); }, "Médio"},
        {"large", [](auto& p) { return nome(Tamanho::grande, p); }, "Grande"},
        {"yellow", [](auto& p) { return nome(CorClaranto::amarelo, p); }, "Amarelo"},
        {"red", [](auto& p) { return nome(CorClaranto::vermelho, p); }, "Vermelho"},
        {"blue", [](auto& p) { return nome(CorClaranto::azul, p); }, "Azul"},
        {"green", [](auto& p) { return nome(CorClaranto::verde, p); }, "Verde"},
        {"pink", [](auto& p) { return nome(CorClaranto::rosa, p); }, "Rosa"},
        {"pen", [](auto& p) { return nome(Ferramenta::caneta, p); }, "Caneta"},
        {"highlighter", [](auto& p) { return nome(Ferramenta::marcaTexto, p); }, "Marca-texto"},
        {"arrow", [](auto& p) { return nome(Ferramenta::seta, p); }, "Seta"},
        {"rectangle", [](auto& p) { return nome(Ferramenta::retangulo, p); }, "Retângulo"},
        {"ellipse", [](auto& p) { return nome(Ferramenta::elipse, p); }, "Elipse"},
        {"text", [](auto& p) { return nome(Ferramenta::texto, p); }, "Texto"},
        {"eraser", [](auto& p) { return nome(Ferramenta::borracha, p); }, "Borracha"},
        {"no board", [](auto& p) { return nome(Quadro::nenhum, p); }, "Sem quadro"},
        {"white board", [](auto& p) { return nome(Quadro::branco, p); }, "Quadro branco"},
        {"black board", [](auto& p) { return nome(Quadro::negro, p); }, "Quadro negro"},

        {"one minute is singular", [](auto& p) { return minutos(1, p); }, "1 minuto"},
        {"five minutes", [](auto& p) { return minutos(5, p); }, "5 minutos"},
        {"zero minutes is plural", [](auto& p) { return minutos(0, p); }, "0 minutos"},
        {"negative minutes are plural", [](auto& p) { return minutos(-3, p); }, "-3 minutos"},
        {"minus one is plural", [](auto& p) { return minutos(-1, p); }, "-1 minutos"},

        {"stopped timer", [](auto& p) { return estadoCronometro(Cronometro{}, T0, p); }, "Cronômetro parado"},
        {"running count-down",
         [](auto& p) { return estadoCronometro(iniciado(regressivo, 10), T0 + 1, p); }, "Faltam 9:59"},
        {"running count-up",
         [](auto& p) { return estadoCronometro(iniciado(progressivo, 10), T0 + 65, p); }, "Passaram 1:05"},
        {"paused count-down",
         [](auto& p) { return estadoCronometro(pausadoEm(regressivo, 10, 120), T0 + 900, p); },
         "Cronômetro pausado em 8:00"},
        {"paused count-up reads as paused, not as elapsed",
         [](auto& p) { return estadoCronometro(pausadoEm(progressivo, 10, 30), T0 + 900, p); },
         "Cronômetro pausado em 0:30"},
        {"count-down at its end",
         [](auto& p) { return estadoCronometro(iniciado(regressivo, 1), T0 + 60, p); }, "Tempo esgotado"},
        {"expired beats paused",
         [esgotadoPausado](auto& p) { return estadoCronometro(esgotadoPausado, T0, p); }, "Tempo esgotado"},
    };
}

TEST(MenuTexto, WithoutTranslationEveryTextIsItsPortugueseKeyFilledIn) {
    const PacoteSemTraducao sem;
    for (const auto& caso : casosSemTraducao()) {
        // The cases share one assertion, so the name is what tells them apart in a failure.
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(caso.texto(sem), caso.esperado);
    }
}

TEST(MenuTexto, FillsThePlaceholderOfTheTranslation) {
    using namespace MenuTexto;
    // Keys are matched with their placeholder still in them, and a translation may move it:
    // "Faltam %@" becomes "%@ left". The singular has a key of its own, because it is not the
    // plural with a 1 filled in.
    const PacoteTabela ingles({
        {"%lld minutos", "%lld minutes"},
        {"1 minuto", "1 minute"},
        {"Faltam %@", "%@ left"},
        {"Cronômetro pausado em %@", "Timer paused at %@"},
        {"Ligado — holofote", "On — spotlight"},
        {"Marca-texto", "Highlighter"},
    });
    EXPECT_EQ(minutos(45, ingles), "45 minutes");
    EXPECT_EQ(minutos(1, ingles), "1 minute");
    EXPECT_EQ(estadoCronometro(iniciado(ModoCronometro::regressivo, 10), T0 + 1, ingles), "9:59 left");
    // Paused after 30 seconds and asked at 40, so the text must show the frozen time and not the
    // clock.
    EXPECT_EQ(estadoCronometro(pausadoEm(ModoCronometro::progressivo, 10, 30), T0 + 40, ingles),
              "Timer paused at 0:30");
    EXPECT_EQ(estado(true, Estilo::holofote, ingles), "On — spotlight");
    EXPECT_EQ(nome(Ferramenta::marcaTexto, ingles), "Highlighter");
    // A key the table lacks falls back to the Portuguese.
    EXPECT_EQ(estado(false, Estilo::holofote, ingles), "Desligado");
}

}  // namespace
}  // namespace tarvelo
