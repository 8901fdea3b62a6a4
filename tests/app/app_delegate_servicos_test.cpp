// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/app_delegate.h"
#include "app/boas_vindas_do_app.h"
#include "app/controle_remoto.h"
#include "auxiliares.h"
#include "kit/posicao_na_barra.h"
#include "plataforma/falsa/plataforma_falsa.h"

#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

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

TEST_F(ServicosTest, TheServicesCommandsAnswerWithTheWholeStateTheyLeave) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(pasta.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(pasta.path()));
    {
        ControleRemoto controle;
        delegado.registrarComandos(controle);
        ASSERT_TRUE(controle.escutar());
        const auto servicos = [](const QJsonObject& estado) { return estado[QStringLiteral("servicos")].toObject(); };

        const QJsonObject boasVindas = teste::pedir(QStringLiteral("boasVindas"));
        EXPECT_EQ(boasVindas, delegado.relatorio());
        EXPECT_EQ(passos.size(), 1u);

        const QJsonObject login = teste::pedir(QStringLiteral("abrirAoIniciar"));
        EXPECT_EQ(login, delegado.relatorio());
        EXPECT_TRUE(servicos(login)[QStringLiteral("abrirAoIniciar")].toBool());
        teste::pedir(QStringLiteral("abrirAoIniciar"));

        EXPECT_EQ(teste::pedir(QStringLiteral("idioma")), delegado.relatorio());
        // The switch comes after the reply; the reply says where it is going.
        const QJsonObject idioma = teste::pedir(QStringLiteral("idioma"), QStringLiteral("ingles"));
        EXPECT_TRUE(idioma.contains(QStringLiteral("claranto")));
        EXPECT_EQ(servicos(idioma)[QStringLiteral("idioma")].toObject(),
                  (QJsonObject{{QStringLiteral("escolha"), QStringLiteral("automatico")},
                               {QStringLiteral("pedido"), QStringLiteral("ingles")},
                               {QStringLiteral("sair"), QStringLiteral("Sair do Tarvelo")}}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return passos.back() == "reabrir"; }, 2000));
        EXPECT_EQ(Idioma::atual(defaults), Idioma::ingles);
        EXPECT_FALSE(servicos(delegado.relatorio())[QStringLiteral("idioma")].toObject().contains(QStringLiteral("pedido")));

        // Asking for the language in effect is no switch.
        const QJsonObject mesmo = teste::pedir(QStringLiteral("idioma"), QStringLiteral("ingles"));
        EXPECT_FALSE(servicos(mesmo)[QStringLiteral("idioma")].toObject().contains(QStringLiteral("pedido")));
    }
    qputenv("XDG_RUNTIME_DIR", runtime);
    qputenv("XDG_CONFIG_HOME", config);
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
