// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// The update check as the application runs it: at most once a day at launch, never while
// presenting, and the menu's item with its alerts; against a real HTTP server on the
// loopback address.
#include "app/atualizacoes.h"

#include "app/textos_atualizacoes.h"
#include "../kit/auxiliares_kit.h"
#include "../kit/servidor_http.h"

#include <QAction>

#include <gtest/gtest.h>

namespace tarvelo {
namespace {

using teste::Resposta;
using teste::ServidorHttp;

// Runs the update check end to end against a loopback HTTP server whose routes serve small version
// feeds, each with one item holding a version and a page link. A check starts with ligar or with
// the menu item and ends later in the event loop, so tests wait for ultimoResultado to fill or for
// an alert to be answered before they look further. What they then compare is the stored time of
// the last check, the server's request count, the alert's texts and the pages opened. The clock,
// the presenting flag and the page opener are callbacks that tests replace with their own.
QByteArray feed(const QByteArray& versao, const QByteArray& pagina) {
    return R"(<rss xmlns:sparkle="urn:s"><channel><item><sparkle:version>)" + versao +
           "</sparkle:version><link>" + pagina + "</link></item></channel></rss>";
}

constexpr Instante T{1'750'000'000};
// One hour in seconds, the unit Instante is counted in here: T - 24 * hora is 1'749'913'600,
// exactly one day before T.
constexpr double hora = 3600;

class AtualizacoesTeste : public testing::Test {
protected:
    AtualizacoesTeste() {
        // The three feeds give the three outcomes: a version far above the running one, the
        // running version itself, and XML cut short. The last is served with status 200, so its
        // failure comes from reading the document and not from the transfer.
        servidor_.rota("/novo", {200, feed("99.0", "https://exemplo.com/tarvelo/99.0"), {}, ServidorHttp::Modo::normal});
        servidor_.rota("/igual", {200, feed(versao(), "https://exemplo.com/"), {}, ServidorHttp::Modo::normal});
        servidor_.rota("/defeito", {200, "<rss><channel><item>", {}, ServidorHttp::Modo::normal});
        // The callbacks read the members when they are called, not now, so a test can change the
        // time or start presenting after ligar.
        atualizacoes_.agora = [this] { return agora_; };
        atualizacoes_.apresentando = [this] { return apresentando_; };
        atualizacoes_.abrirPagina = [this](const QUrl& url) { abertas_.append(url); };
    }

    static QByteArray versao() { return TARVELO_VERSAO; }

    // The store and the text package stand before atualizacoes_, which is built from them and is
    // destroyed before them.
    ArmazemMemoria defaults_;
    PacoteSemTraducao pacote_;
    Atualizacoes atualizacoes_{defaults_, pacote_};
    ServidorHttp servidor_;
    Instante agora_ = T;
    bool apresentando_ = false;
    QList<QUrl> abertas_;
};


// The second ligar must change nothing. The same pointer comes back, the result is the one for
// /igual, and the server has seen one request; had the second address been used, the result would
// be that of a newer version.
TEST_F(AtualizacoesTeste, StartingTwiceMakesOneCheckerAndOneCheck) {
    atualizacoes_.ligar(servidor_.url("/igual"));
    VerificadorDeAtualizacoes* primeiro = atualizacoes_.controle();
    ASSERT_NE(primeiro, nullptr);
    atualizacoes_.ligar(servidor_.url("/novo"));
    EXPECT_EQ(atualizacoes_.controle(), primeiro);
    ASSERT_TRUE(teste::esperar([&] { return !atualizacoes_.ultimoResultado().isEmpty(); }));
    EXPECT_EQ(atualizacoes_.ultimoResultado(), QStringLiteral("emDia"));
    EXPECT_EQ(servidor_.pedidos(), 1);
    EXPECT_EQ(defaults_.data(Atualizacoes::chaveProcuradasEm), T);
}

TEST_F(AtualizacoesTeste, AtLaunchAtMostOnceADayAndNeverWhilePresenting) {
    struct Caso {
        const char* nome;
        std::optional<Instante> ultima;
        bool apresentando;
        bool procura;
    };
    // Exactly 24 hours is already enough for a new check. A stored time in the future gives a
    // negative age, T - (T + hora) = -3600, which is under a day but must still check, or a clock
    // set back would silence the check until it caught up.
    const std::vector<Caso> casos{
        {"never checked", std::nullopt, false, true},
        {"an hour ago", T - hora, false, false},
        {"a day ago", T - 24 * hora, false, true},
        {"in the future: the clock went back", T + hora, false, true},
        {"presenting", std::nullopt, true, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ArmazemMemoria defaults;
        // With no earlier check the key stays absent, which is different from storing a zero.
        if (caso.ultima) defaults.set(Atualizacoes::chaveProcuradasEm, *caso.ultima);
        Atualizacoes atualizacoes(defaults, pacote_);
        atualizacoes.agora = [] { return T; };
        atualizacoes.apresentando = [&] { return caso.apresentando; };
        // The store and the checker are new in every round but the server is shared, so requests
        // are counted as a difference.
        const int antes = servidor_.pedidos();
        atualizacoes.ligar(servidor_.url("/igual"));
        ASSERT_NE(atualizacoes.controle(), nullptr);
        if (caso.procura) {
            ASSERT_TRUE(teste::esperar([&] { return !atualizacoes.ultimoResultado().isEmpty(); }));
            EXPECT_EQ(defaults.data(Atualizacoes::chaveProcuradasEm), T);
        } else {
            EXPECT_FALSE(atualizacoes.controle()->procurando());
            // A launch that skips the check must also leave the stored time as it was: T - hora in
            // one case, absent in the other.
            EXPECT_EQ(defaults.data(Atualizacoes::chaveProcuradasEm), caso.ultima);
        }
        EXPECT_EQ(servidor_.pedidos() - antes, caso.procura ? 1 : 0);
    }
}

TEST_F(AtualizacoesTeste, ANewerVersionAtLaunchIsAnnouncedAndItsPageOpens) {
    // The answer is prepared before ligar because the alert comes up by itself once the feed has
    // been read.
    Resposta resposta(QStringLiteral("Abrir a página"));
    atualizacoes_.ligar(servidor_.url("/novo"));
    ASSERT_TRUE(teste::esperar([&] { return resposta.respondeu(); }));
    EXPECT_EQ(resposta.mensagem(), QStringLiteral("O Tarvelo 99.0 está disponível."));
    EXPECT_EQ(resposta.informacao(), QStringLiteral("Você tem a versão %1.").arg(QString::fromLatin1(TARVELO_VERSAO)));
    EXPECT_EQ(abertas_, (QList<QUrl>{QUrl("https://exemplo.com/tarvelo/99.0")}));
    EXPECT_EQ(defaults_.data(Atualizacoes::chaveProcuradasEm), T);
}

// The flag is still false when ligar runs, so the check does start; it turns true before the event
// loop delivers the reply. The time is then left unstored, since storing it would hold the unseen
// news back for a day.
TEST_F(AtualizacoesTeste, NewsThatArriveDuringAPresentationWaitForTheNextLaunch) {
    atualizacoes_.ligar(servidor_.url("/novo"));
    apresentando_ = true;  // the presenter switched the highlight on while the feed was read
    ASSERT_TRUE(teste::esperar([&] { return !atualizacoes_.ultimoResultado().isEmpty(); }));
    // Gives an alert still queued behind the result its chance to appear before the test claims
    // there is none.
    QCoreApplication::processEvents();
    EXPECT_TRUE(Aviso::aberto().isEmpty());
    EXPECT_FALSE(defaults_.object(Atualizacoes::chaveProcuradasEm));
    EXPECT_TRUE(abertas_.isEmpty());
}

TEST_F(AtualizacoesTeste, AFailedAutomaticCheckIsOnlyLogged) {
    atualizacoes_.ligar(servidor_.url("/defeito"));
    ASSERT_TRUE(teste::esperar([&] { return !atualizacoes_.ultimoResultado().isEmpty(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(atualizacoes_.ultimoResultado(), QStringLiteral("falha malformado"));
    EXPECT_TRUE(Aviso::aberto().isEmpty());
    EXPECT_FALSE(defaults_.object(Atualizacoes::chaveProcuradasEm)) << "tried again at the next launch";
}

TEST_F(AtualizacoesTeste, TheMenuItemAlwaysAnswersAndIsDisabledWhileAChecksRuns) {
    defaults_.set(Atualizacoes::chaveProcuradasEm, T);  // no automatic check today
    struct Caso {
        const char* nome;
        QString caminho;
        QString mensagem;
        QString informacao;
        QString botao;
    };
    // An empty informacao means the secondary text is not compared.
    const std::vector<Caso> casos{
        {"up to date", QStringLiteral("/igual"), QStringLiteral("O Tarvelo está atualizado."),
         QStringLiteral("A versão %1 é a mais recente.").arg(QString::fromLatin1(TARVELO_VERSAO)), QStringLiteral("OK")},
        {"malformed", QStringLiteral("/defeito"), QStringLiteral("Não deu para procurar atualizações."),
         QStringLiteral("A lista de versões veio com defeito."), QStringLiteral("OK")},
        {"newer, not now", QStringLiteral("/novo"), QStringLiteral("O Tarvelo 99.0 está disponível."), QString(),
         QStringLiteral("Agora não")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ArmazemMemoria defaults;
        // Last check and clock are both T, so ligar starts nothing by itself and the alert can
        // only come from the menu item.
        defaults.set(Atualizacoes::chaveProcuradasEm, T);
        Atualizacoes atualizacoes(defaults, pacote_);
        atualizacoes.agora = [] { return T; };
        QList<QUrl> abertas;
        atualizacoes.abrirPagina = [&](const QUrl& u) { abertas.append(u); };
        atualizacoes.ligar(servidor_.url(caso.caminho));
        QObject menu;
        QAction* item = atualizacoes.item(&menu);
        EXPECT_EQ(item->text(), QStringLiteral("Procurar atualizações…"));
        EXPECT_FALSE(item->toolTip().isEmpty());
        ASSERT_TRUE(item->isEnabled());

        Resposta resposta(caso.botao);
        item->trigger();
        // trigger returns before the reply is read, so the disabled state can be seen here without
        // waiting.
        EXPECT_FALSE(item->isEnabled()) << "disabled while the check runs";
        EXPECT_FALSE(atualizacoes.podeProcurar());
        ASSERT_TRUE(teste::esperar([&] { return resposta.respondeu(); })) << resposta.botoes().join(u'|').toStdString();
        EXPECT_EQ(resposta.mensagem(), caso.mensagem);
        if (!caso.informacao.isEmpty()) {
            EXPECT_EQ(resposta.informacao(), caso.informacao);
        }
        EXPECT_TRUE(item->isEnabled());
        // Holds for the newer version too: answering "Agora não" must not open the page.
        EXPECT_TRUE(abertas.isEmpty());
    }
}

// An empty address creates no checker, so the item has to work with controle null. The alert comes
// up within trigger itself, which is why nothing waits for it.
TEST_F(AtualizacoesTeste, WithoutAFeedTheItemStaysEnabledAndSaysSo) {
    atualizacoes_.ligar(QUrl());
    EXPECT_EQ(atualizacoes_.controle(), nullptr);
    EXPECT_TRUE(atualizacoes_.podeProcurar());
    QObject menu;
    QAction* item = atualizacoes_.item(&menu);
    EXPECT_TRUE(item->isEnabled());
    Resposta resposta(QStringLiteral("OK"));
    item->trigger();
    EXPECT_TRUE(resposta.respondeu());
    EXPECT_EQ(resposta.mensagem(), QStringLiteral("Não há onde procurar atualizações."));
    EXPECT_EQ(servidor_.pedidos(), 0);
}

// A link that is not https, or is empty, still gets an alert about the version, but with OK as its
// one button, so there is nothing to press that opens the address. Plain http is refused as well.
TEST_F(AtualizacoesTeste, OnlyAWebPageOpensFromAFeed) {
    for (const QByteArray& pagina : {QByteArray("file:///etc/passwd"), QByteArray("javascript:alert(1)"),
                                     QByteArray("http://exemplo.com/tarvelo"), QByteArray("")}) {
        SCOPED_TRACE(pagina.toStdString());
        servidor_.rota("/estranho", {200, feed("99.0", pagina), {}, ServidorHttp::Modo::normal});
        ArmazemMemoria defaults;
        Atualizacoes atualizacoes(defaults, pacote_);
        QList<QUrl> abertas;
        atualizacoes.abrirPagina = [&](const QUrl& u) { abertas.append(u); };
        Resposta resposta(QStringLiteral("OK"));
        atualizacoes.ligar(servidor_.url("/estranho"));
        ASSERT_TRUE(teste::esperar([&] { return resposta.respondeu(); })) << resposta.botoes().join(u'|').toStdString();
        EXPECT_EQ(resposta.botoes(), QStringList{QStringLiteral("OK")});
        EXPECT_TRUE(abertas.isEmpty());
    }
}

TEST(AtualizacoesFeed, TheEnvironmentReplacesTheBuiltInFeed) {
    // The spaces around the address are there to be trimmed.
    qputenv("TARVELO_FEED_ATUALIZACOES", " https://exemplo.com/appcast.xml ");
    EXPECT_EQ(Atualizacoes::feedConfigurado(), QUrl("https://exemplo.com/appcast.xml"));
    qputenv("TARVELO_FEED_ATUALIZACOES", "");
    EXPECT_TRUE(Atualizacoes::feedConfigurado().isEmpty()) << "set but empty turns the check off";
    // The environment belongs to the whole process, so the variable is removed for the tests that
    // follow.
    qunsetenv("TARVELO_FEED_ATUALIZACOES");
}

}  // namespace
}  // namespace tarvelo
