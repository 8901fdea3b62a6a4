// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/app_delegate.h"
#include "app/boas_vindas_do_app.h"
#include "kit/posicao_na_barra.h"
#include "plataforma/falsa/plataforma_falsa.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvelo {
namespace {

class ServicosTest : public testing::Test {
protected:
    falsa::PlataformaFalsa plataforma;
    ArmazemMemoria defaults;
    PacoteSemTraducao pacote;
    AppDelegate delegado{defaults, plataforma, pacote};
    std::vector<std::string> passos;
    int perguntas = 0;
    bool resposta = false;
    bool moveAceito = false;

    void SetUp() override {
        delegado.fecharCopiasAntigas = [this] {
            passos.push_back(std::string("fechar copias; item ") + (delegado.item() ? "existe" : "ainda não") +
                             "; posicionado " + (defaults.boolean("itemPosicionado") ? "sim" : "não"));
        };
        delegado.mostrarBoasVindas = [this] {
            passos.push_back(std::string("boas-vindas; item ") + (delegado.item() ? "existe" : "ainda não") +
                             "; vista " + (defaults.boolean("boasVindasVista") ? "sim" : "não"));
        };
        delegado.confirmarTrocaDeIdioma = [this] {
            ++perguntas;
            return resposta;
        };
        delegado.reabrir = [this] { passos.push_back("reabrir"); };
        delegado.ligarAtualizacoes = [this] { passos.push_back("atualizacoes"); };
        delegado.oferecerMover = [this] {
            passos.push_back("mover");
            return moveAceito;
        };
        delegado.verificarQuedaAnterior = [this] {
            passos.push_back(std::string("queda; item ") + (delegado.item() ? "existe" : "ainda não"));
        };
    }
};

TEST_F(ServicosTest, TheLaunchClosesOlderCopiesFirstAndWelcomesAfterTheIconWithTheFlagAlreadySet) {
    delegado.terminouDeAbrir();
    EXPECT_EQ(passos, (std::vector<std::string>{"atualizacoes", "fechar copias; item ainda não; posicionado não",
                                                "mover", "queda; item ainda não",
                                                "boas-vindas; item existe; vista sim"}));
    // The Linux trays keep no item positions: no placement is written, before or after.
    EXPECT_FALSE(defaults.valor("itemPosicionado"));
}

TEST_F(ServicosTest, AnAcceptedMoveEndsTheLaunchBeforeTheIcon) {
    moveAceito = true;
    delegado.terminouDeAbrir();
    EXPECT_EQ(passos, (std::vector<std::string>{"atualizacoes", "fechar copias; item ainda não; posicionado não",
                                                "mover"}));
    EXPECT_EQ(delegado.item(), nullptr);
    EXPECT_FALSE(defaults.boolean("boasVindasVista"));
}

TEST_F(ServicosTest, TheWelcomeShowsOnlyOnTheFirstLaunch) {
    defaults.set("boasVindasVista", true);
    delegado.terminouDeAbrir();
    EXPECT_EQ(passos, (std::vector<std::string>{"atualizacoes", "fechar copias; item ainda não; posicionado não",
                                                "mover", "queda; item ainda não"}));
    EXPECT_TRUE(defaults.boolean("boasVindasVista"));
}

TEST_F(ServicosTest, ChoosingTheLanguageInEffectDoesNothing) {
    delegado.trocarIdioma(Idioma::automatico);
    Idioma(Idioma::ingles).gravar(defaults);
    delegado.trocarIdioma(Idioma::ingles);
    EXPECT_TRUE(passos.empty());
    EXPECT_EQ(perguntas, 0);
}

TEST_F(ServicosTest, WithTheHighlightOffTheSwitchStoresAndRelaunchesWithoutAsking) {
    delegado.trocarIdioma(Idioma::ingles);
    EXPECT_EQ(perguntas, 0);
    EXPECT_EQ(Idioma::atual(defaults), Idioma::ingles);
    EXPECT_EQ(passos, std::vector<std::string>{"reabrir"});
}

TEST_F(ServicosTest, WithTheHighlightOnTheSwitchAsksAndCancelLeavesEverything) {
    delegado.executor = [](const Ordem&) {};
    delegado.clicou(Botao::esquerdo, false);
    ASSERT_TRUE(delegado.estado().ligado);
    Idioma(Idioma::portugues).gravar(defaults);

    resposta = false;
    delegado.trocarIdioma(Idioma::automatico);
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(Idioma::atual(defaults), Idioma::portugues);
    EXPECT_TRUE(passos.empty());
    EXPECT_TRUE(delegado.estado().ligado);

    resposta = true;
    delegado.trocarIdioma(Idioma::automatico);
    EXPECT_EQ(perguntas, 2);
    EXPECT_FALSE(defaults.object(Idioma::chave));
    EXPECT_EQ(passos, std::vector<std::string>{"reabrir"});
}

TEST(BoasVindasDoApp, TheHotkeysReadAsTheMenuAndTheReportSpellThem) {
    const BoasVindas::Conteudo conteudo = BoasVindasDoApp::conteudo(PacoteSemTraducao());
    ASSERT_EQ(conteudo.gestos.size(), 3u);
    EXPECT_EQ(conteudo.gestos[0].tecla, AppDelegate::nomeDoAtalho(Qt::Key_L));
    EXPECT_EQ(conteudo.gestos[1].tecla, AppDelegate::nomeDoAtalho(Qt::Key_R));
    EXPECT_EQ(conteudo.gestos[2].tecla, AppDelegate::nomeDoAtalho(Qt::Key_T));
}

TEST(BoasVindasDoApp, TheVersionLineStandsInForMissingValues) {
    const PacoteSemTraducao pt;
    const PacoteTabela en{{"Versão %@ (%@)", "Version %@ (%@)"}};
    EXPECT_EQ(BoasVindasDoApp::versao(pt, std::nullopt, std::nullopt), QStringLiteral("Versão 1.0 (1)"));
    EXPECT_EQ(BoasVindasDoApp::versao(pt, QString(), QStringLiteral("12")), QStringLiteral("Versão 1.0 (12)"));
    EXPECT_EQ(BoasVindasDoApp::versao(en, QStringLiteral("0.3.1"), QStringLiteral("88")), QStringLiteral("Version 0.3.1 (88)"));
    // A value holding the placeholder is not filled again.
    EXPECT_EQ(BoasVindasDoApp::versao(pt, QStringLiteral("%@"), QStringLiteral("2")), QStringLiteral("Versão %@ (2)"));
}

}  // namespace
}  // namespace tarvelo
