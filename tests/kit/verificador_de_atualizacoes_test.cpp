// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// The update feed: reading it, ordering versions, and the checker against a real HTTP
// server on the loopback address.
#include "kit/verificador_de_atualizacoes.h"

#include "auxiliares_kit.h"
#include "servidor_http.h"

#include <gtest/gtest.h>

namespace tarvelo {
namespace {

using teste::ServidorHttp;
using Modo = ServidorHttp::Modo;
using V = VerificadorDeAtualizacoes;

QByteArray feed(const QList<QByteArray>& itens) {
    QByteArray xml = R"(<?xml version="1.0" encoding="utf-8"?>
<rss version="2.0" xmlns:sparkle="http://www.andymatuschak.org/xml-namespaces/sparkle">
<channel><title>Tarvelo</title>
)";
    for (const QByteArray& i : itens) xml += "<item>" + i + "</item>\n";
    return xml + "</channel></rss>\n";
}

QByteArray versao(const QByteArray& v, const QByteArray& pagina = "https://exemplo.com/tarvelo/" ) {
    return "<title>Tarvelo " + v + "</title><sparkle:version>" + v + "</sparkle:version>"
           "<sparkle:releaseNotesLink>" + pagina + v + "</sparkle:releaseNotesLink>";
}

TEST(Appcast, VersionsCompareAsNumbers) {
    struct Caso {
        const char* a;
        const char* b;
        std::optional<int> esperado;
    };
    const std::vector<Caso> casos{
        {"1.10", "1.9", 1},       {"1.0", "1.0.0", 0},          {"v2.0", "2.0", 0},
        {"0.1.0", "0.1.1", -1},   {"2.0-beta", "2.0", -1},      {"2.0-beta.2", "2.0-beta.10", -1},
        {"2.0-beta", "2.0-alpha", 1}, {"2.0-1", "2.0-beta", -1}, {"1.2+abc", "1.2+def", 0},
        {"10", "9.9.9", 1},       {"abc", "1.0", std::nullopt}, {"1..2", "1.2", std::nullopt},
        {"", "1.0", std::nullopt}, {"1.0-", "1.0", std::nullopt}, {"99999999999999999999", "1", std::nullopt},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.a) + " vs " + caso.b);
        EXPECT_EQ(Appcast::comparar(QString::fromLatin1(caso.a), QString::fromLatin1(caso.b)), caso.esperado);
        if (caso.esperado) {
            EXPECT_EQ(Appcast::comparar(QString::fromLatin1(caso.b), QString::fromLatin1(caso.a)), -*caso.esperado);
        }
    }
}

TEST(Appcast, ReadsVersionsAndPagesWhateverNamesTheFeedUses) {
    const auto lidos = Appcast::ler(feed({
        versao("1.1"),
        // an enclosure's attributes, the display version preferred, the plain RSS link as the page
        R"(<enclosure url="https://exemplo.com/x.tar" sparkle:version="301" sparkle:shortVersionString="1.3"/>)"
        "<link>https://exemplo.com/1.3</link>",
        // no readable version: left out
        "<title>notes only</title><link>https://exemplo.com/</link>",
        // another namespace prefix for the same names
        R"(<s:version xmlns:s="urn:x">1.2</s:version>)",
    }));
    ASSERT_TRUE(lidos.has_value());
    EXPECT_EQ(*lidos, (QList<Lancamento>{{"1.1", QUrl("https://exemplo.com/tarvelo/1.1")},
                                          {"1.3", QUrl("https://exemplo.com/1.3")},
                                          {"1.2", QUrl()}}));
    EXPECT_EQ(Appcast::maisNovo(*lidos)->versao, QStringLiteral("1.3"));
    EXPECT_FALSE(Appcast::maisNovo({}).has_value());
}

TEST(Appcast, OnlyAWholeRssDocumentIsAFeed) {
    struct Caso {
        const char* nome;
        QByteArray xml;
        bool valido;
    };
    const QByteArray bom = feed({versao("1.1")});
    const std::vector<Caso> casos{
        {"a feed", bom, true},
        {"a feed without items", feed({}), true},
        {"cut in the middle", bom.left(bom.size() / 2), false},
        {"cut before its end tags", bom.left(bom.indexOf("</channel>")), false},
        {"another document", "<html><body>Not found</body></html>", false},
        {"not XML", "{\"version\": \"9.9\"}", false},
        {"empty", "", false},
        {"items and none readable", feed({"<title>x</title>", "<sparkle:version>latest</sparkle:version>"}), false},
        {"entities that never end",
         R"(<?xml version="1.0"?><!DOCTYPE rss [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">)"
         R"(<!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;"><!ENTITY d "&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;">)"
         R"(<!ENTITY e "&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;"><!ENTITY f "&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;">]>)"
         R"(<rss><channel><item><title>&f;&f;&f;&f;</title><sparkle:version>1</sparkle:version></item></channel></rss>)",
         false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(Appcast::ler(caso.xml).has_value(), caso.valido);
    }
}

class Verificador : public testing::Test {
protected:
    std::optional<V::Resultado> procurar(const QUrl& endereco, const QString& atual = QStringLiteral("1.0")) {
        V verificador(endereco, atual);
        verificador.prazoMs = 400;
        verificador.limiteDeBytes = 64 * 1024;
        std::optional<V::Resultado> resultado;
        int vezes = 0;
        EXPECT_TRUE(verificador.procurar([&](const V::Resultado& r) {
            resultado = r;
            ++vezes;
        }));
        EXPECT_TRUE(verificador.procurando());
        EXPECT_FALSE(verificador.procurar([](const V::Resultado&) {})) << "one check at a time";
        EXPECT_TRUE(teste::esperar([&] { return resultado.has_value(); }, 5000));
        // Whatever the server does afterwards, the answer came once.
        QTest::qWait(20);
        EXPECT_EQ(vezes, 1);
        EXPECT_FALSE(verificador.procurando());
        return resultado;
    }

    static std::optional<V::Falha> falha(const std::optional<V::Resultado>& r) {
        if (!r) return std::nullopt;
        if (const auto* e = std::get_if<V::Erro>(&*r)) return e->falha;
        return std::nullopt;
    }

    ServidorHttp servidor_;
};

TEST_F(Verificador, NewerEqualAndOlderFeeds) {
    servidor_.rota("/novo", {200, feed({versao("0.9"), versao("1.2"), versao("1.1")}), {}, Modo::normal});
    servidor_.rota("/igual", {200, feed({versao("1.0.0")}), {}, Modo::normal});
    servidor_.rota("/velho", {200, feed({versao("0.9")}), {}, Modo::normal});
    servidor_.rota("/vazio", {200, feed({}), {}, Modo::normal});

    const auto novo = procurar(servidor_.url("/novo"));
    ASSERT_TRUE(novo && std::holds_alternative<V::Novidade>(*novo));
    EXPECT_EQ(std::get<V::Novidade>(*novo).lancamento,
              (Lancamento{"1.2", QUrl("https://exemplo.com/tarvelo/1.2")}));

    const auto igual = procurar(servidor_.url("/igual"));
    ASSERT_TRUE(igual && std::holds_alternative<V::EmDia>(*igual));
    EXPECT_EQ(std::get<V::EmDia>(*igual).versao, QStringLiteral("1.0.0"));
    const auto velho = procurar(servidor_.url("/velho"));
    ASSERT_TRUE(velho && std::holds_alternative<V::EmDia>(*velho));
    const auto vazio = procurar(servidor_.url("/vazio"));
    ASSERT_TRUE(vazio && std::holds_alternative<V::EmDia>(*vazio));
}

TEST_F(Verificador, EveryFailureEndsTheCheckWithItsReason) {
    servidor_.rota("/defeito", {200, "<rss><channel><item><sparkle:version>2.0", {}, Modo::normal});
    servidor_.rota("/html", {200, "<html>moved</html>", {}, Modo::normal});
    servidor_.rota("/grande", {200, QByteArray(200 * 1024, ' ') + feed({versao("9.0")}), {}, Modo::normal});
    servidor_.rota("/sem-fim", {200, {}, {}, Modo::semFim});
    servidor_.rota("/calado", {200, {}, {}, Modo::calado});
    servidor_.rota("/gotejar", {200, {}, {}, Modo::gotejar});
    servidor_.rota("/fora", {302, {}, "Location: http://127.0.0.2:" + QByteArray::number(servidor_.porta()) + "/novo\r\n",
                             Modo::normal});
    servidor_.rota("/sumiu", {404, "not found", {}, Modo::normal});

    struct Caso {
        const char* nome;
        QUrl endereco;
        V::Falha esperada;
    };
    const std::vector<Caso> casos{
        {"malformed", servidor_.url("/defeito"), V::Falha::malformado},
        {"not a feed", servidor_.url("/html"), V::Falha::malformado},
        {"huge with its length announced", servidor_.url("/grande"), V::Falha::grandeDemais},
        {"huge without a length", servidor_.url("/sem-fim"), V::Falha::grandeDemais},
        {"never answers", servidor_.url("/calado"), V::Falha::lento},
        {"answers too slowly", servidor_.url("/gotejar"), V::Falha::lento},
        {"redirects to another host", servidor_.url("/fora"), V::Falha::redirecionado},
        {"an HTTP error", servidor_.url("/sumiu"), V::Falha::http},
        {"plain HTTP off the loopback", QUrl("http://exemplo.com/feed.xml"), V::Falha::inseguro},
        {"another scheme", QUrl("file:///etc/passwd"), V::Falha::inseguro},
        {"nobody listens", QUrl(QStringLiteral("http://127.0.0.1:1/feed.xml")), V::Falha::rede},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(falha(procurar(caso.endereco)), caso.esperada);
    }
}

TEST_F(Verificador, ARedirectWithinTheSameServerIsFollowed) {
    servidor_.rota("/antigo", {301, {}, "Location: /novo\r\n", Modo::normal});
    servidor_.rota("/novo", {200, feed({versao("2.0")}), {}, Modo::normal});
    const auto r = procurar(servidor_.url("/antigo"));
    ASSERT_TRUE(r && std::holds_alternative<V::Novidade>(*r));
    EXPECT_EQ(servidor_.pedidos(), 2);
}

TEST(VerificadorEnderecos, HttpsOrTheLoopbackOnly) {
    struct Caso {
        const char* url;
        bool seguro;
    };
    const std::vector<Caso> casos{
        {"https://exemplo.com/feed.xml", true},  {"HTTPS://exemplo.com/x", true},
        {"http://exemplo.com/feed.xml", false},  {"http://127.0.0.1:8080/f", true},
        {"http://[::1]/f", true},                {"http://localhost/f", true},
        {"http://127.0.0.1.exemplo.com/f", false}, {"ftp://exemplo.com/f", false},
        {"file:///tmp/feed.xml", false},         {"https:///semhost", false},
        {"https://user:senha@exemplo.com/", false}, {"javascript:alert(1)", false},
        {"", false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.url);
        EXPECT_EQ(V::enderecoSeguro(QUrl(QString::fromLatin1(caso.url))), caso.seguro);
    }
}

}  // namespace
}  // namespace tarvelo
