// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/boas_vindas_do_app.h"
#include "app/menu/menu.h"
#include "app/textos_dos_servicos.h"
#include "app/textos_atualizacoes.h"
#include "core/menu_texto.h"
#include "core/tecla_texto.h"
#include "i18n/pacote_qt.h"
#include "i18n/traducao.h"
#include "../pacote_que_anota.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace tarvelo {
namespace {

constexpr Instante T0{1'700'000'000.0};

using teste::PacoteQueAnota;

template <typename E>
void nomes(const Pacote& pacote) {
    for (const auto caso : allCases<E>()) MenuTexto::nome(caso, pacote);
}

std::vector<Cronometro> cronometrosDeCadaLinha() {
    std::vector<Cronometro> todos{Cronometro{}};
    for (const auto modo : allCases<ModoCronometro>()) {
        Cronometro rodando;
        rodando.iniciar(modo, 1, T0);
        todos.push_back(rodando);
        auto pausado = rodando;
        pausado.pausarOuContinuar(T0 + 1);
        todos.push_back(pausado);
    }
    return todos;
}

std::set<std::string, std::less<>> chavesDoCore() {
    PacoteQueAnota anota;
    for (const auto estilo : allCases<Estilo>()) {
        MenuTexto::estado(false, estilo, anota);
        MenuTexto::estado(true, estilo, anota);
    }
    nomes<Estilo>(anota);
    nomes<Tamanho>(anota);
    nomes<CorClaranto>(anota);
    nomes<Ferramenta>(anota);
    nomes<Quadro>(anota);
    for (const std::int64_t n : {0, 1, 5}) MenuTexto::minutos(n, anota);
    for (const auto& cronometro : cronometrosDeCadaLinha()) {
        // Running, and again long after a count-down's end.
        MenuTexto::estadoCronometro(cronometro, T0 + 2, anota);
        MenuTexto::estadoCronometro(cronometro, T0 + 100'000, anota);
    }
    // The space bar is the one key whose name is looked up.
    Tecla espaco;
    espaco.codigo = 49;
    espaco.modificadores = Modificadores::command;
    TeclaTexto::ler(espaco, Modo::atalhos, anota);
    return anota.chaves;
}

TEST(Traducao, EveryKeyOfTheCoreHasAnEnglishTextKeepingItsPlaceholder) {
    ASSERT_TRUE(instalarTraducao(QStringLiteral("en")));
    const PacoteQt pacote;
    const auto chaves = chavesDoCore();
    ASSERT_GE(chaves.size(), 30u);  // the enumeration itself must not come up short
    for (const auto& chave : chaves) {
        SCOPED_TRACE(chave);
        const auto ingles = pacote.traduzir(chave);
        EXPECT_NE(ingles, chave);
        EXPECT_FALSE(ingles.empty());
        for (const std::string marca : {"%@", "%lld"}) {
            EXPECT_EQ(chave.find(marca) != std::string::npos, ingles.find(marca) != std::string::npos) << marca;
        }
    }
}

TEST(Traducao, TheWelcomeAndTheServicesRowsHaveEnglishTexts) {
    ASSERT_TRUE(instalarTraducao(QStringLiteral("en")));
    const PacoteQt pacote;
    PacoteQueAnota anota;
    BoasVindasDoApp::conteudo(anota);
    auto chaves = anota.chaves;
    ASSERT_GE(chaves.size(), 9u);
    for (const std::string_view chave : TextosDosServicos::chaves) chaves.emplace(chave);
    for (const auto& chave : chaves) {
        SCOPED_TRACE(chave);
        const auto ingles = pacote.traduzir(chave);
        EXPECT_NE(ingles, chave);
        EXPECT_EQ(std::count(chave.begin(), chave.end(), '%'), std::count(ingles.begin(), ingles.end(), '%'));
    }
    const BoasVindas::Conteudo emIngles = BoasVindasDoApp::conteudo(pacote);
    EXPECT_EQ(emIngles.titulo, QStringLiteral("Welcome to Tarvelo"));
    EXPECT_TRUE(emIngles.versao.startsWith(QStringLiteral("Version ")));
}

TEST(Traducao, EveryRowOfTheMenuWithEveryFeatureInItHasAnEnglishText) {
    ASSERT_TRUE(instalarTraducao(QStringLiteral("en")));
    const PacoteQt pacote;
    PacoteQueAnota anota;
    Menu::Retrato r;
    r.ampliando = false;
    r.teclas = Menu::Retrato::Teclas{};
    r.cronometro = Menu::Retrato::Relogio{Cronometro{}, T0};
    Menu::linhas(r, anota);
    ASSERT_TRUE(anota.chaves.contains("Ampliar a tela"));
    for (const auto& chave : anota.chaves) {
        SCOPED_TRACE(chave);
        EXPECT_NE(pacote.traduzir(chave), chave);
    }
    EXPECT_EQ(pacote.traduzir("Ampliar a tela"), "Zoom In");
}

TEST(Traducao, EveryTextOfTheUpdateCheckHasAnEnglishTextKeepingItsPlaceholder) {
    ASSERT_TRUE(instalarTraducao(QStringLiteral("en")));
    const PacoteQt pacote;
    for (const std::string_view chave : TextosDeAtualizacoes::todos) {
        SCOPED_TRACE(chave);
        const std::string ingles = pacote.traduzir(chave);
        EXPECT_NE(ingles, chave);
        for (const std::string marca : {"%@", "%lld"}) {
            EXPECT_EQ(chave.find(marca) != std::string::npos, ingles.find(marca) != std::string::npos) << marca;
        }
    }
    EXPECT_EQ(pacote.traduzir(TextosDeAtualizacoes::item), "Check for Updates…");
}

TEST(Traducao, AnInstalledTableIsPreferredToTheOneInside) {
    const PacoteQt pacote;
    ASSERT_TRUE(instalarTraducao(QStringLiteral("en"), QStringLiteral(TARVELO_TRADUCAO_INSTALADA)));
    EXPECT_EQ(pacote.traduzir("Espaço"), "Space bar (installed)");
    EXPECT_EQ(idiomaInstalado(), QStringLiteral("en"));

    // A damaged file, or none, leaves the copy inside.
    QTemporaryDir pasta;
    QFile estragado(pasta.path() + QStringLiteral("/tarvelo_en.qm"));
    ASSERT_TRUE(estragado.open(QIODevice::WriteOnly));
    estragado.write("not a translation");
    estragado.close();
    for (const QString& outra : {pasta.path(), pasta.path() + QStringLiteral("/nada"), QString()}) {
        SCOPED_TRACE(outra.toStdString());
        ASSERT_TRUE(instalarTraducao(QStringLiteral("en"), outra));
        EXPECT_EQ(pacote.traduzir("Espaço"), "Space");
    }
    ASSERT_TRUE(instalarTraducao(QStringLiteral("pt"), QStringLiteral(TARVELO_TRADUCAO_INSTALADA)));
    EXPECT_EQ(pacote.traduzir("Espaço"), "Espaço");
    EXPECT_EQ(idiomaInstalado(), QStringLiteral("pt"));
}

TEST(Traducao, MenuTextsReadInEnglish) {
    ASSERT_TRUE(instalarTraducao(QStringLiteral("en-GB")));
    const PacoteQt pacote;
    Cronometro cronometro;
    cronometro.iniciar(ModoCronometro::regressivo, 10, T0);
    EXPECT_EQ(MenuTexto::estado(true, Estilo::anel, pacote), "On — ring at the cursor");
    EXPECT_EQ(MenuTexto::nome(Tamanho::medio, pacote), "Medium");
    EXPECT_EQ(MenuTexto::nome(Ferramenta::retangulo, pacote), "Rectangle");
    EXPECT_EQ(MenuTexto::minutos(15, pacote), "15 minutes");
    EXPECT_EQ(MenuTexto::minutos(1, pacote), "1 minute");
    EXPECT_EQ(MenuTexto::estadoCronometro(cronometro, T0 + 1, pacote), "9:59 left");
    EXPECT_EQ(pacote.traduzir("Espaço"), "Space");
}

TEST(Traducao, PortugueseRemovesTheEnglishTable) {
    ASSERT_TRUE(instalarTraducao(QStringLiteral("en")));
    ASSERT_TRUE(instalarTraducao(QStringLiteral("pt-BR")));
    const PacoteQt pacote;
    EXPECT_EQ(MenuTexto::nome(Tamanho::medio, pacote), "Médio");
    EXPECT_EQ(MenuTexto::estado(true, Estilo::disco, pacote), "Ligado — disco no cursor");

    ASSERT_TRUE(instalarTraducao(QStringLiteral("en")));
    EXPECT_EQ(MenuTexto::nome(Tamanho::medio, pacote), "Medium");
}

TEST(Traducao, UnknownKeysReadAsThemselves) {
    ASSERT_TRUE(instalarTraducao(QStringLiteral("en")));
    EXPECT_EQ(PacoteQt{}.traduzir("Não existe — ção"), "Não existe — ção");
}

TEST(Traducao, FirstShippedLanguageInThePreferredListWins) {
    struct Caso {
        const char* nome;
        QStringList preferidos;
        QString idioma;
    };
    const std::vector<Caso> casos{
        {"no preference is Portuguese", {}, "pt"},
        {"Brazilian Portuguese", {"pt-BR"}, "pt"},
        {"European Portuguese", {"pt_PT"}, "pt"},
        {"English of any region", {"en-GB", "pt-BR"}, "en"},
        {"upper case code", {"EN"}, "en"},
        {"unshipped languages are skipped", {"fr-FR", "de", "en-US"}, "en"},
        {"only unshipped languages fall back to Portuguese", {"fr"}, "pt"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(idiomaDaTraducao(caso.preferidos), caso.idioma);
    }
}

}  // namespace
}  // namespace tarvelo

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
