// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// The delegate and the presentation timer: the time on the tray icon, the remote command,
// the report and screen changes.
#include "app/app_delegate.h"
#include "app/controle_remoto.h"
#include "auxiliares.h"
#include "plataforma/falsa/plataforma_falsa.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace tarvelo {
namespace {

// Checks how the presentation timer shows on the tray icon, in the tooltip, in the capsule and in
// the report, first by calling its controller and then through the remote command. Time is
// simulated: passar() moves the clock that the controller reads and then runs its update, so
// minutes pass without waiting. The icon is judged by counting pixels of a phase colour, or by its
// cache key when the question is whether it was replaced at all. The remote tests reuse the same
// fixture and add a command server on a local socket in a temporary runtime directory.
const QColor branco(255, 255, 255);
// Yellow is expected with 1:30 left of ten minutes, red once the time is up and grey while paused;
// white is the ring before those phases.
const QColor amarelo(255, 194, 61);
const QColor vermelho(255, 69, 58);
const QColor cinza(166, 166, 166);

// Counts the fully opaque pixels within 4 of the colour on each channel. For amarelo (255, 194,
// 61), a pixel (252, 190, 64) counts, with differences 3, 4 and 3, while (255, 199, 61) does not,
// as its green is 5 away. Translucent edge pixels are left out, so thresholds in the tests are
// lower bounds rather than exact areas.
int quantos(const QImage& imagem, const QColor& cor) {
    int n = 0;
    for (int y = 0; y < imagem.height(); ++y) {
        for (int x = 0; x < imagem.width(); ++x) {
            const QRgb p = imagem.pixel(x, y);
            if (qAlpha(p) == 255 && std::abs(qRed(p) - cor.red()) <= 4 && std::abs(qGreen(p) - cor.green()) <= 4 &&
                std::abs(qBlue(p) - cor.blue()) <= 4)
                ++n;
        }
    }
    return n;
}

class DelegadoCronometroTest : public testing::Test {
protected:
    DelegadoCronometroTest() {
        // On the right-hand screen, which is where the report test expects the capsule's frame.
        plataforma.definirCursor({1500, 300});
        delegado.cronometro().agora = [this] { return agora; };
        // icone(), dica() and chaveDoIcone() dereference the tray item, so it has to exist before
        // any test body runs.
        delegado.criarItem();
    }

    ControleCronometro& controle() { return delegado.cronometro(); }
    // Converts to one fixed format so that two icons can be compared directly and their alpha read
    // pixel by pixel.
    QImage icone() const {
        return delegado.item()->icon().pixmap(22, 22).toImage().convertToFormat(QImage::Format_ARGB32);
    }
    QString dica() const { return delegado.item()->toolTip(); }
    // Copies of one icon share this key and a newly built icon gets another, so a changed key
    // shows that the icon was replaced even if its pixels look the same.
    qint64 chaveDoIcone() const { return delegado.item()->icon().cacheKey(); }
    // The clock moves first, because atualizar() works from the time it reads then; the other way
    // round the display would lag one step behind.
    void passar(double segundos) {
        agora = agora + segundos;
        controle().atualizar();
    }

    falsa::PlataformaFalsa plataforma;
    ArmazemMemoria defaults;
    PacoteSemTraducao pacote;
    AppDelegate delegado{defaults, plataforma, pacote};
    Instante agora{7000};
};

TEST_F(DelegadoCronometroTest, TheTrayIconCarriesARingInThePhaseColourAndTheTooltipWhatTheTimerDoes) {
    const QImage plano = icone();
    ASSERT_EQ(dica(), QStringLiteral("Tarvelo: desligado"));
    EXPECT_LT(quantos(plano, branco), 5) << "the dimmed mark has no full white";

    controle().iniciar(ModoCronometro::regressivo, 10);
    EXPECT_EQ(dica(), QStringLiteral("Faltam 10:00\nTarvelo: desligado"));
    EXPECT_GE(quantos(icone(), branco), 30) << "a full white ring";

    // 510 seconds of the 600 have gone, which leaves 90, shown as 1:30.
    passar(8 * 60 + 30);
    EXPECT_EQ(dica(), QStringLiteral("Faltam 1:30\nTarvelo: desligado"));
    EXPECT_GE(quantos(icone(), amarelo), 5);
    EXPECT_EQ(quantos(icone(), branco), 0);

    controle().atalho();
    EXPECT_GE(quantos(icone(), cinza), 5);
    EXPECT_EQ(quantos(icone(), amarelo), 0);
    EXPECT_EQ(dica(), QStringLiteral("Cronômetro pausado em 1:30\nTarvelo: desligado"));
    // Resumes the timer; while it is paused the next 90 seconds would not count down to zero.
    controle().atalho();

    passar(90);
    EXPECT_EQ(dica(), QStringLiteral("Tempo esgotado\nTarvelo: desligado"));
    EXPECT_GE(quantos(icone(), vermelho), 30) << "time is up: the whole ring in red";

    // Ten seconds past zero the timer ends by itself, and the icon goes back to exactly the pixels
    // it had before the start.
    passar(10);
    EXPECT_FALSE(controle().cronometro.ativo);
    EXPECT_EQ(dica(), QStringLiteral("Tarvelo: desligado"));
    EXPECT_EQ(icone(), plano);
}

TEST_F(DelegadoCronometroTest, TheSameTextAgainLeavesTheTrayUntouched) {
    delegado.mostrarTempoNaBarra(QStringLiteral("9:59"), std::nullopt);
    const qint64 chave = chaveDoIcone();
    for (int i = 0; i < 3; ++i) delegado.mostrarTempoNaBarra(QStringLiteral("9:59"), std::nullopt);
    EXPECT_EQ(chaveDoIcone(), chave);
    EXPECT_EQ(dica(), QStringLiteral("9:59\nTarvelo: desligado"));

    // A new second whose ring looks the same: only the tooltip changes.
    delegado.mostrarTempoNaBarra(QStringLiteral("9:58"), std::nullopt);
    EXPECT_EQ(chaveDoIcone(), chave);
    EXPECT_EQ(dica(), QStringLiteral("9:58\nTarvelo: desligado"));

    // Same text, new colour: the colour alone is enough to replace the icon.
    delegado.mostrarTempoNaBarra(QStringLiteral("9:58"), cinza);
    EXPECT_NE(chaveDoIcone(), chave);

    // No text and no colour take the time off the tray; doing it again must leave the icon alone
    // as well.
    delegado.mostrarTempoNaBarra(std::nullopt, std::nullopt);
    const qint64 plano = chaveDoIcone();
    EXPECT_EQ(dica(), QStringLiteral("Tarvelo: desligado"));
    delegado.mostrarTempoNaBarra(std::nullopt, std::nullopt);
    EXPECT_EQ(chaveDoIcone(), plano);
}

TEST_F(DelegadoCronometroTest, TheTickRedrawsTheIconOnlyWhenItsTextChanges) {
    controle().iniciar(ModoCronometro::regressivo, 1);
    qint64 chave = chaveDoIcone();
    int mudancas = 0;
    // Forty ticks of 0.25 s make ten seconds, and four ticks share each text. Taking the new key
    // after each tick counts every replacement once, so redrawing on every tick would give 40
    // instead of 10.
    for (int tique = 0; tique < 40; ++tique) {
        passar(0.25);
        if (chaveDoIcone() != chave) ++mudancas;
        chave = chaveDoIcone();
    }
    EXPECT_EQ(mudancas, 10) << "ten seconds, ten new texts";
}

TEST_F(DelegadoCronometroTest, SwitchingTheHighlightKeepsTheRing) {
    controle().iniciar(ModoCronometro::progressivo, 1);
    // Counting up goes on past the one minute given at the start: at 45 minutes the timer is still
    // shown as running.
    passar(45 * 60);
    const int antes = quantos(icone(), branco);
    delegado.clicou(Botao::esquerdo, false);
    ASSERT_TRUE(delegado.estado().ligado);
    EXPECT_EQ(dica(), QStringLiteral("Passaram 45:00\nTarvelo: ligado"));
    // The ring's white pixels stay, so the increase comes from the mark, which is dimmed only
    // while the highlight is off.
    EXPECT_GT(quantos(icone(), branco), antes) << "the mark at full strength inside the same ring";
    delegado.clicou(Botao::esquerdo, false);
}

TEST_F(DelegadoCronometroTest, TheHiddenCapsuleKeepsTheTimeOnTheTray) {
    controle().iniciar(ModoCronometro::regressivo, 5);
    controle().oculto = true;
    // The update inside passar() is what applies oculto to the capsule. 300 seconds less 2 leaves
    // 298, or 4:58.
    passar(2);
    EXPECT_FALSE(controle().capsula().janela().isVisible());
    EXPECT_EQ(dica(), QStringLiteral("Faltam 4:58\nTarvelo: desligado"));
}

TEST_F(DelegadoCronometroTest, AScreenChangeBringsBackACapsuleLeftOffEveryScreen) {
    controle().iniciar(ModoCronometro::regressivo, 5);
    PainelSemTeclado& janela = controle().capsula().janela();
    const QPoint canto = janela.pos();
    // The right-hand screen ends at x 2304, so 5000 lies on no screen.
    janela.move(5000, 300);
    delegado.telasMudaram();
    EXPECT_TRUE(janela.isVisible());
    EXPECT_EQ(janela.pos(), canto);
}

TEST_F(DelegadoCronometroTest, ReportsTheTimerAndWhereItsCapsuleIs) {
    const QJsonObject parado = delegado.relatorio()[QStringLiteral("cronometro")].toObject();
    // The default of true makes a missing key fail here instead of passing as false.
    EXPECT_FALSE(parado[QStringLiteral("ativo")].toBool(true));
    EXPECT_TRUE(parado[QStringLiteral("texto")].isNull());
    EXPECT_EQ(parado[QStringLiteral("fase")].toString(), QStringLiteral("normal"));
    EXPECT_FALSE(parado[QStringLiteral("capsula")].toObject()[QStringLiteral("visivel")].toBool(true));

    controle().iniciar(ModoCronometro::regressivo, 1);
    passar(3);
    controle().atalho();
    const QJsonObject pausado = delegado.relatorio()[QStringLiteral("cronometro")].toObject();
    // Read from the window rather than written as a number, since the frame's x depends on it.
    const int largura = controle().capsula().janela().width();
    // The frame counts y upwards from the bottom. The right-hand screen ends at x 2304, so x is
    // 2304 less the 24 margin and the width. Its top is at 32 + 768 = 800, and 800 less the 24
    // margin and the 56 height gives y 720. The text is 60 - 3 = 57 seconds.
    const QJsonObject esperado{
        {QStringLiteral("ativo"), true},
        {QStringLiteral("rodando"), false},
        {QStringLiteral("pausado"), true},
        {QStringLiteral("modo"), QStringLiteral("regressivo")},
        {QStringLiteral("texto"), QStringLiteral("0:57")},
        {QStringLiteral("fase"), QStringLiteral("pausado")},
        {QStringLiteral("capsula"),
         QJsonObject{{QStringLiteral("visivel"), true},
                     {QStringLiteral("quadro"), QJsonArray{2304 - largura - 24, 720, largura, 56}}}},
    };
    EXPECT_EQ(pausado, esperado) << QJsonDocument(pausado).toJson().toStdString();
}

// --- the remote command ------------------------------------------------------------------------

QJsonObject pedir(const QString& comando, const std::optional<QString>& argumento) {
    QLocalSocket socket;
    socket.connectToServer(ControleRemoto::caminho());
    QByteArray recebido;
    // The answer may arrive in several pieces, so they are gathered until a newline shows up.
    QObject::connect(&socket, &QLocalSocket::readyRead, [&] { recebido += socket.readAll(); });
    // Waiting here runs the event loop, which the server needs too, as it lives in the same
    // thread; a blocking wait would keep it from answering. After 2 seconds without a connection
    // the result is an empty object.
    if (!QTest::qWaitFor([&] { return socket.state() == QLocalSocket::ConnectedState; }, 2000)) return {};
    QJsonObject pedido{{QStringLiteral("comando"), comando}};
    // Leaves the key out when there is no argument, because a command sent alone means something
    // different from one sent with a value.
    if (argumento) pedido.insert(QStringLiteral("argumento"), *argumento);
    // The newline ends the request; the answer is one line of JSON closed the same way.
    socket.write(QJsonDocument(pedido).toJson(QJsonDocument::Compact) + '\n');
    if (!QTest::qWaitFor([&] { return recebido.contains('\n'); }, 2000)) return {};
    return QJsonDocument::fromJson(recebido.left(recebido.indexOf('\n'))).object();
}

class ComandoTest : public DelegadoCronometroTest {
protected:
    // The runtime directory is switched before the server is built, so the socket is made in the
    // temporary folder and pedir() finds it there. The commands are registered before listening
    // begins, so no request can arrive ahead of its handler.
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        antes = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(pasta.path()));
        controle_ = std::make_unique<ControleRemoto>();
        delegado.registrarComandos(*controle_);
        ASSERT_TRUE(controle_->escutar());
    }
    void TearDown() override {
        // The server goes first, while the environment still names the folder it was started in.
        controle_.reset();
        qputenv("XDG_RUNTIME_DIR", antes);
    }

    QTemporaryDir pasta;
    QByteArray antes;
    std::unique_ptr<ControleRemoto> controle_;
};

TEST_F(ComandoTest, StartsCountsUpStopsAndActsAsTheHotkey) {
    // Differs from the 15 asked for below, so the two lengths cannot be confused: 15 minutes is
    // 900 seconds, the preferred 20 is 1200.
    delegado.prefs.minutosCronometro = 20;
    const QJsonObject quinze = pedir(QStringLiteral("cronometro"), QStringLiteral("15"));
    EXPECT_EQ(quinze[QStringLiteral("cronometro")].toObject()[QStringLiteral("texto")].toString(),
              QStringLiteral("15:00"));
    EXPECT_EQ(controle().cronometro.duracao, 900);
    EXPECT_EQ(delegado.prefs.minutosCronometro, 20) << "the preferred length is the menu's to change";

    pedir(QStringLiteral("cronometro"), std::nullopt);
    EXPECT_TRUE(controle().cronometro.pausado()) << "alone, it pauses as the hotkey does";

    pedir(QStringLiteral("cronometro"), QStringLiteral("progressivo"));
    EXPECT_TRUE(controle().cronometro.rodando());
    EXPECT_EQ(controle().cronometro.modo, ModoCronometro::progressivo);

    const QJsonObject parado = pedir(QStringLiteral("cronometro"), QStringLiteral("parar"));
    EXPECT_FALSE(parado[QStringLiteral("cronometro")].toObject()[QStringLiteral("ativo")].toBool(true));
    EXPECT_FALSE(controle().capsula().janela().isVisible());
    // Stopping also releases the ticking clock; hiding the capsule is not enough.
    EXPECT_EQ(controle().relogio(), nullptr);
    EXPECT_EQ(dica(), QStringLiteral("Tarvelo: desligado"));

    pedir(QStringLiteral("cronometro"), std::nullopt);
    EXPECT_TRUE(controle().cronometro.rodando());
    EXPECT_EQ(controle().cronometro.duracao, 20 * 60) << "alone on a stopped timer: the preferred length";
}

class ArgumentoRuimTest : public ComandoTest, public testing::WithParamInterface<const char*> {};

TEST_P(ArgumentoRuimTest, IsAUsageErrorThatLeavesTheTimerAlone) {
    controle().iniciar(ModoCronometro::regressivo, 5);
    // A full copy, so that any change to the running timer would show, not just its length or
    // mode.
    const Cronometro antes = controle().cronometro;
    const QJsonObject resposta = pedir(QStringLiteral("cronometro"), QString::fromUtf8(GetParam()));
    EXPECT_TRUE(resposta[QStringLiteral("uso")].toBool());
    EXPECT_TRUE(resposta[QStringLiteral("erro")].toString().contains(QStringLiteral("--cronometro")));
    EXPECT_EQ(controle().cronometro, antes);
}

// Only plain digits within range or the exact command words pass. 1441 is one minute more than a
// day, 99999999999 does not fit in 32 bits, and signs, fractions, spaces, units, a capital letter
// and non-ASCII digits are refused. So is regressivo, although it is the name of a mode.
INSTANTIATE_TEST_SUITE_P(Cronometro, ArgumentoRuimTest,
                         testing::Values("", "abc", "0", "-5", "+5", "1441", "99999999999", "1.5", " 5", "5min",
                                         "Parar", "regressivo", "١٢"));

}  // namespace
}  // namespace tarvelo
