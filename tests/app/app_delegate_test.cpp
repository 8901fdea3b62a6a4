// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/app_delegate.h"
#include "app/menu/alvo.h"
#include "app/controle_remoto.h"
#include "auxiliares.h"
#include "kit/posicao_na_barra.h"
#include "plataforma/falsa/plataforma_falsa.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tarvelo {
namespace {

// Tests the delegate's central loop, in which clicks, mouse events, ticks and screen changes go
// in, a new state is stored and a list of commands comes out. The fixture can record the commands
// without running them, to check their order, or record and run them, to check the overlays and
// the fake platform. Time comes from `agora`, which tests move by hand, and requests for the menu
// are merely counted. Further tests cover the tray icon, the notices told once per run, desktops
// that draw the highlight themselves, the report and the remote commands.
class DelegadoTest : public testing::Test {
protected:
    falsa::PlataformaFalsa plataforma;
    ArmazemMemoria defaults;
    PacoteSemTraducao pacote;
    AppDelegate delegado{defaults, plataforma, pacote};
    Instante agora{1000};
    std::vector<Ordem> ordens;
    int menus = 0;

    void SetUp() override {
        // This is the point behind the Desenhar{100, 200} that tests expect right after switching
        // on.
        plataforma.definirCursor({100, 200});
        // Read through the captured fixture at each call, so changing `agora` is enough to make
        // time pass.
        delegado.agora = [this] { return agora; };
        delegado.pedirMenu = [this] { ++menus; };
    }

    // Records every command and carries it out as the delegate would.
    void anotarEExecutar() {
        teste::anotarEExecutar(delegado, ordens);
    }
    // Nothing is carried out in this mode: the state still changes, but no overlay is built and no
    // mouse listener starts. A test that needs mouse events has to run EscutarMouse itself.
    void soAnotar() {
        delegado.executor = [this](const Ordem& o) { ordens.push_back(o); };
    }
};

TEST_F(DelegadoTest, LeftClicksSwitchTheHighlightOnAndOffInOrder) {
    soAnotar();
    delegado.clicou(Botao::esquerdo, false);
    // The overlays come first, so that there is something to draw on when the first position is
    // drawn.
    EXPECT_EQ(ordens, (std::vector<Ordem>{MontarCamadas{}, EscutarMouse{}, Desenhar{100, 200}}));
    EXPECT_TRUE(delegado.estado().ligado);

    ordens.clear();
    delegado.clicou(Botao::esquerdo, false);
    EXPECT_EQ(ordens, (std::vector<Ordem>{Esconder{}, RemoverCamadas{}, PararDeEscutar{}}));
    // Switching off must leave no trace: the state is equal to a newly built one.
    EXPECT_EQ(delegado.estado(), Estado());
}

TEST_F(DelegadoTest, SwitchedOnTheHighlightFollowsTheMouseAcrossScreens) {
    delegado.clicou(Botao::esquerdo, false);
    ASSERT_EQ(delegado.camadas().folhas().size(), 2u);
    EXPECT_TRUE(delegado.mouse().ligado());
    EXPECT_EQ(delegado.camadas().telaAtual(), 0u);
    EXPECT_TRUE(delegado.camadas().folhas()[0].pintura().visivel(Estilo::anel));

    // The first screen is 1280 wide, so x = 1500 lies on the second and the current screen goes
    // from 0 to 1.
    plataforma.mouse().mexer({1500, 300});
    EXPECT_EQ(delegado.camadas().telaAtual(), 1u);
    // The sheet that was left has to be cleared, or two highlights would be seen at once.
    EXPECT_FALSE(delegado.camadas().folhas()[0].pintura().destaque());

    plataforma.mouse().clicar({1500, 300}, Botao::direito);
    ASSERT_EQ(delegado.camadas().folhas()[1].pintura().ondas().size(), 1u);
    // The ripple belongs to the sheet under the click; the other one stays without.
    EXPECT_TRUE(delegado.camadas().folhas()[0].pintura().ondas().empty());

    delegado.clicou(Botao::esquerdo, false);
    EXPECT_TRUE(delegado.camadas().folhas().empty());
    EXPECT_FALSE(delegado.mouse().ligado());
}

TEST_F(DelegadoTest, ClicksAreNotShownWhenTheSettingIsOff) {
    delegado.prefs.mostrarCliques = false;
    soAnotar();
    delegado.clicou(Botao::esquerdo, false);
    // The executor above merely recorded this command, so it is run directly to let the fake mouse
    // reach the delegate.
    delegado.executar(EscutarMouse{});
    ordens.clear();
    plataforma.mouse().clicar({10, 20}, Botao::esquerdo);
    // With the setting off a click still moves the highlight to its point; what is missing is the
    // ripple.
    EXPECT_EQ(ordens, (std::vector<Ordem>{Desenhar{10, 20}}));
}

// One way of asking for the menu, together with the state it is asked in. The name becomes part of
// the test's name, so it must be unique and made of letters, digits or underscores.
struct PedidoDeMenu {
    std::string nome;
    Botao botao;
    bool controle;
    bool ligadoAntes;
};
// GoogleTest finds this by the argument's namespace and prints the name instead of the bytes of
// the struct.
void PrintTo(const PedidoDeMenu& p, std::ostream* os) { *os << p.nome; }

class PedidoDeMenuTest : public DelegadoTest, public testing::WithParamInterface<PedidoDeMenu> {};

TEST_P(PedidoDeMenuTest, OpensTheMenuAndNeverToggles) {
    const PedidoDeMenu& p = GetParam();
    soAnotar();
    if (p.ligadoAntes) delegado.clicou(Botao::esquerdo, false);
    // Taken after the optional switching on, so the comparison covers the menu request alone.
    const Estado antes = delegado.estado();
    ordens.clear();

    delegado.clicou(p.botao, p.controle);
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(delegado.estado(), antes);
    EXPECT_TRUE(ordens.empty());
}

// A left click with control held counts as a menu request, like a right click. The plain left
// click is not in the list because it toggles.
INSTANTIATE_TEST_SUITE_P(Delegado, PedidoDeMenuTest,
                         testing::Values(PedidoDeMenu{"RightClickWhileOff", Botao::direito, false, false},
                                         PedidoDeMenu{"RightClickWhileOn", Botao::direito, false, true},
                                         PedidoDeMenu{"ControlLeftClickWhileOff", Botao::esquerdo, true, false},
                                         PedidoDeMenu{"ControlLeftClickWhileOn", Botao::esquerdo, true, true},
                                         PedidoDeMenu{"ControlRightClick", Botao::direito, true, false}),
                         [](const auto& info) { return info.param.nome; });

TEST_F(DelegadoTest, TheClockRunsOnlyWhileTheHighlightCanHideByItself) {
    delegado.prefs.sumirParado = true;
    soAnotar();
    EXPECT_EQ(delegado.relogio(), nullptr);

    delegado.clicou(Botao::esquerdo, false);
    ASSERT_NE(delegado.relogio(), nullptr);
    EXPECT_TRUE(delegado.relogio()->isActive());
    EXPECT_EQ(delegado.relogio()->interval(), 100);
    QTimer* primeiro = delegado.relogio();

    // The two steps fence in the limit: after 1.4 seconds the highlight is still there, and after
    // 1.4 + 0.1 = 1.5 it hides.
    agora = agora + 1.4;
    delegado.receber(Tique{});
    // The same timer object must survive a tick; replacing it at each one would start its interval
    // again.
    EXPECT_EQ(delegado.relogio(), primeiro);

    agora = agora + 0.1;
    delegado.receber(Tique{});
    EXPECT_FALSE(delegado.estado().visivel);
    // Nothing is left to hide, so the clock stops and the program does not wake ten times a second
    // for no reason.
    EXPECT_EQ(delegado.relogio(), nullptr);

    agora = agora + 5;
    // A movement brings the highlight back and with it the clock, since it can hide again from
    // here on.
    delegado.receber(Mexeu{10, 10});
    EXPECT_TRUE(delegado.estado().visivel);
    EXPECT_NE(delegado.relogio(), nullptr);

    delegado.clicou(Botao::esquerdo, false);
    EXPECT_EQ(delegado.relogio(), nullptr);
}

TEST_F(DelegadoTest, WithoutHidingWhenStillNoClockEverRuns) {
    delegado.prefs.sumirParado = false;
    soAnotar();
    delegado.clicou(Botao::esquerdo, false);
    EXPECT_EQ(delegado.relogio(), nullptr);
    delegado.receber(Mexeu{10, 10});
    // Well past the 1.5 seconds after which the highlight would hide with the preference on.
    agora = agora + 10;
    delegado.receber(Tique{});
    EXPECT_EQ(delegado.relogio(), nullptr);
    EXPECT_TRUE(delegado.estado().visivel);
}

TEST_F(DelegadoTest, TheClockTicksTheHighlightAwayOnItsOwn) {
    delegado.prefs.sumirParado = true;
    anotarEExecutar();
    delegado.clicou(Botao::esquerdo, false);
    // The fixture's time jumps past the limit at once, while the delegate's real timer still has
    // to fire. The wait is for that tick, 100 milliseconds apart, not for two real seconds.
    agora = agora + 2;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !delegado.estado().visivel; }, 2000));
    EXPECT_EQ(ordens.back(), Ordem(Esconder{}));
    EXPECT_EQ(delegado.relogio(), nullptr);
    EXPECT_FALSE(delegado.camadas().folhas()[0].pintura().destaque());
    // Hiding clears the drawing but keeps the sheets, ready for the next movement; switching off
    // is what removes them.
    EXPECT_EQ(delegado.camadas().folhas().size(), 2u);
}

TEST_F(DelegadoTest, ACommandComingBackSeesTheStoredState) {
    std::optional<Estado> vistoDentro;
    // Sends a new event into the delegate from within a command, as a platform call that reports
    // back at once would do.
    delegado.executor = [&](const Ordem& o) {
        ordens.push_back(o);
        if (std::holds_alternative<MontarCamadas>(o)) {
            vistoDentro = delegado.estado();
            delegado.receber(Mexeu{5, 5});
        }
    };
    delegado.clicou(Botao::esquerdo, false);
    ASSERT_TRUE(vistoDentro);
    EXPECT_TRUE(vistoDentro->ligado);
    // The inner event is handled in full before the outer list goes on, so Desenhar{5, 5} stands
    // between MontarCamadas and EscutarMouse. That works because the new state is stored before
    // the first command runs.
    EXPECT_EQ(ordens, (std::vector<Ordem>{MontarCamadas{}, Desenhar{5, 5}, EscutarMouse{}, Desenhar{100, 200}}));
}

TEST_F(DelegadoTest, WhileADrawingCoversTheScreenTheMouseIsIgnored) {
    bool desenhando = true;
    // Captured by reference, so changing the variable below is seen at the next mouse event.
    delegado.desenhoNaTela = [&] { return desenhando; };
    soAnotar();
    delegado.clicou(Botao::esquerdo, false);
    delegado.executar(EscutarMouse{});
    ordens.clear();

    plataforma.mouse().mexer({30, 30});
    plataforma.mouse().clicar({30, 30}, Botao::esquerdo);
    // Both the movement and the click are dropped, not held back: when the drawing ends, the first
    // command is for the new position.
    EXPECT_TRUE(ordens.empty());

    desenhando = false;
    plataforma.mouse().mexer({40, 40});
    EXPECT_EQ(ordens, (std::vector<Ordem>{Desenhar{40, 40}}));
}

TEST_F(DelegadoTest, ABurstOfScreenChangesRebuildsOnce) {
    delegado.observarTelas();
    soAnotar();
    delegado.clicou(Botao::esquerdo, false);
    ordens.clear();
    // Moved without a mouse event, so the rebuild has to ask the platform for the pointer instead
    // of reusing the 100, 200 of the first click.
    plataforma.definirCursor({1500, 300});

    const QList<QScreen*> telas = QGuiApplication::screens();
    // Three signals from two screens, as when a monitor is rearranged. Indexing telas[1] needs a
    // run with at least two screens.
    emit telas[0]->geometryChanged(telas[0]->geometry());
    emit telas[1]->availableGeometryChanged(telas[1]->availableGeometry());
    emit telas[1]->geometryChanged(telas[1]->geometry());
    // The rebuild is put off rather than done inside the signals, which is what lets the burst
    // melt into one.
    EXPECT_TRUE(ordens.empty());

    ASSERT_TRUE(QTest::qWaitFor([&] { return !ordens.empty(); }, 1000));
    // Gives a second rebuild waiting in the queue the chance to show itself before the list is
    // compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(ordens, (std::vector<Ordem>{MontarCamadas{}, Desenhar{1500, 300}}));
}

TEST_F(DelegadoTest, LaunchShowsTheDimmedIconThatFollowsTheState) {
    delegado.terminouDeAbrir();
    // The tray keeps no item positions here: nothing about one goes into the preferences.
    EXPECT_FALSE(defaults.valor(PosicaoNaBarra::chave("Claranto.item")));
    EXPECT_FALSE(defaults.valor("itemPosicionado"));
    ASSERT_NE(delegado.item(), nullptr);
    EXPECT_EQ(delegado.item()->toolTip(), QStringLiteral("Tarvelo: desligado"));
    EXPECT_FALSE(delegado.item()->icon().isNull());

    // The tooltip is read after each toggle, without processing events, so it must be updated
    // within the click.
    delegado.clicou(Botao::esquerdo, false);
    EXPECT_EQ(delegado.item()->toolTip(), QStringLiteral("Tarvelo: ligado"));
    delegado.clicou(Botao::esquerdo, false);
    EXPECT_EQ(delegado.item()->toolTip(), QStringLiteral("Tarvelo: desligado"));
}

// Of the tray icon's fully drawn pixels, the share that is dark.
double parteEscura(const QIcon& icone) {
    // The fixed size makes two icons comparable. ARGB32 is not premultiplied, so the colour read
    // from a pixel is its true one.
    const QImage imagem = icone.pixmap(22, 22).toImage().convertToFormat(QImage::Format_ARGB32);
    int opacos = 0;
    int escuros = 0;
    for (int y = 0; y < imagem.height(); ++y) {
        for (int x = 0; x < imagem.width(); ++x) {
            const QColor c = QColor::fromRgba(imagem.pixel(x, y));
            // Half-transparent edge pixels are left out, since their colour would blur the share.
            if (c.alpha() < 255) continue;
            ++opacos;
            if (c.lightnessF() < 0.3) ++escuros;
        }
    }
    // An icon without any fully drawn pixel gives 0 instead of a division by zero.
    return opacos == 0 ? 0 : double(escuros) / opacos;
}

TEST_F(DelegadoTest, TheTrayIconFollowsThePanelTheTrayShowsOrAsksFor) {
    // An arbitrary id; the fake tray's background below is registered under the same one. Emptying
    // it later plays a tray without an icon window.
    std::optional<WId> janela = 42;
    delegado.janelaDoIcone = [&] { return janela; };
    falsa::BandejaFalsa& bandeja = plataforma.bandeja();
    const auto fundo = [&] {
        return delegado.relatorio()[QStringLiteral("bandeja")].toObject()[QStringLiteral("fundo")].toString();
    };
    // Switched on first, so the icons compared are not the dimmed ones.
    delegado.clicou(Botao::esquerdo, false);

    // Not in the tray yet: the mark that reads on both, until the tray has taken it in.
    delegado.criarItem();
    EXPECT_EQ(fundo(), QStringLiteral("desconhecido"));
    const double antes = parteEscura(delegado.item()->icon());
    QImage painelClaro(24, 24, QImage::Format_RGB32);
    painelClaro.fill(QColor(208, 208, 208));
    bandeja.definirFundo(42, painelClaro);
    // No event announces that the tray has taken the icon in, so the delegate looks again by
    // itself and the test waits for that.
    ASSERT_TRUE(QTest::qWaitFor([&] { return delegado.fundoDaBandeja() == IconeBarra::Fundo::claro; }, 2000));
    EXPECT_EQ(fundo(), QStringLiteral("claro"));
    EXPECT_GT(parteEscura(delegado.item()->icon()), antes + 0.3) << "a dark mark on the light panel";

    // A tray that asks for light icons is a dark panel, whatever the pixels say; looked at
    // again when the screens change (and when the menu opens).
    bandeja.definirCor(QColor(240, 240, 240));
    delegado.telasMudaram();
    // The light pixels are still in place, so the result shows that the colour the tray asks for
    // wins over them.
    EXPECT_EQ(fundo(), QStringLiteral("escuro"));
    EXPECT_LT(parteEscura(delegado.item()->icon()), 0.5);

    // A StatusNotifierItem host has no icon window: nothing is read, nothing is waited for.
    janela.reset();
    const int leituras = bandeja.leituras();
    bandeja.definirCor(std::nullopt);
    delegado.telasMudaram();
    // Time enough for a delayed look to happen if one had been planned; the count of reads must
    // not move.
    QTest::qWait(300);
    EXPECT_EQ(bandeja.leituras(), leituras);
    delegado.clicou(Botao::esquerdo, false);
}

TEST_F(DelegadoTest, WithoutACompositorTheUserIsToldWhyOncePerRun) {
    std::vector<QString> avisos;
    delegado.avisar = [&](const QString& titulo, const QString& texto) {
        EXPECT_EQ(titulo, QStringLiteral("Tarvelo"));
        avisos.push_back(texto);
    };
    // With a compositor there is nothing to say.
    delegado.clicou(Botao::esquerdo, false);
    delegado.clicou(Botao::esquerdo, false);
    EXPECT_TRUE(avisos.empty());

    // The highlight is off at this point, so losing the compositor gives no notice yet. It comes
    // with the next switching on.
    plataforma.compositor().definir(false);
    delegado.clicou(Botao::esquerdo, false);
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_TRUE(avisos[0].contains(QStringLiteral("disco e o holofote")));
    EXPECT_TRUE(avisos[0].contains(QStringLiteral("compositor")));

    // Switched again, the compositor back and gone again, the screens rebuilt: said once.
    delegado.clicou(Botao::esquerdo, false);
    // This leaves the highlight on while the compositor comes back and goes again, a loss that
    // would be told if it had not been already.
    delegado.clicou(Botao::esquerdo, false);
    plataforma.compositor().definir(true);
    plataforma.compositor().definir(false);
    delegado.receber(MudaramTelas{100, 200});
    EXPECT_EQ(avisos.size(), 1u);
}

TEST_F(DelegadoTest, WhereTheDesktopTellsNoPointerTheUserIsToldOnceWhenTheHighlightShows) {
    std::vector<QString> avisos;
    delegado.avisar = [&](const QString&, const QString& texto) { avisos.push_back(texto); };
    // Every desktop that tells where the pointer is: nothing to say.
    for (const FonteDoPonteiro fonte : {FonteDoPonteiro::x11, FonteDoPonteiro::kwin, FonteDoPonteiro::gnome}) {
        // Just the pointer's source varies here, so silence can be put down to it. Two clicks
        // switch the highlight on and off again for each.
        plataforma.definirBackends({Sobreposicao::x11, fonte, FonteDosAtalhos::x11, FonteDasTeclas::x11});
        delegado.clicou(Botao::esquerdo, false);
        delegado.clicou(Botao::esquerdo, false);
    }
    EXPECT_TRUE(avisos.empty());

    plataforma.definirBackends(
        {Sobreposicao::camadas, FonteDoPonteiro::nenhuma, FonteDosAtalhos::nenhuma, FonteDasTeclas::janelasX});
    delegado.clicou(Botao::esquerdo, false);
    // The notice comes with switching on, not with the change of sources, because it matters when
    // the highlight is seen standing still.
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_TRUE(avisos[0].contains(QStringLiteral("não o acompanha")));
    // The notice also has to name the command that toggles the highlight, since hotkeys have no
    // source here either.
    EXPECT_TRUE(avisos[0].contains(QStringLiteral("tarvelo --alternar")));
    delegado.clicou(Botao::esquerdo, false);
    delegado.clicou(Botao::esquerdo, false);
    EXPECT_EQ(avisos.size(), 1u) << "said once per run";
    delegado.clicou(Botao::esquerdo, false);
}

TEST_F(DelegadoTest, OnGnomeWithoutTheExtensionTheStepsAreToldOnceAtStartAndTheMenuRowShowsThem) {
    std::vector<QString> avisos;
    delegado.avisar = [&](const QString&, const QString& texto) { avisos.push_back(texto); };
    int ajudas = 0;
    delegado.mostrarAjudaDaExtensaoGnome = [&] { ++ajudas; };
    delegado.fecharCopiasAntigas = [] {};
    delegado.ligarAtualizacoes = [] {};
    delegado.oferecerMover = [] { return false; };
    delegado.verificarQuedaAnterior = [] {};
    // Keeps the welcome out of this launch, so the notice is what remains to be seen.
    defaults.set("boasVindasVista", true);
    plataforma.definirExtensaoGnomeEmFalta(true);

    delegado.terminouDeAbrir();
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_TRUE(avisos[0].contains(QStringLiteral("tarvelo --instalar-extensao")));
    EXPECT_TRUE(avisos[0].contains(QStringLiteral("gnome-extensions enable tarvelo@sorvanta.com")));
    EXPECT_TRUE(delegado.retrato().extensaoGnomeEmFalta);

    // The menu rows act on the delegate this shared target points to, so it has to be set before a
    // row is carried out.
    Menu::Alvo::compartilhado().app = &delegado;
    Menu::Alvo::compartilhado().executar(Menu::Acao::ajudaDaExtensaoGnome, {});
    EXPECT_EQ(ajudas, 1);
    // The menu row opens the help through its own hook and does not repeat the notice.
    EXPECT_EQ(avisos.size(), 1u);
}

TEST_F(DelegadoTest, WhereTheDesktopDrawsTheHighlightNoOverlayIsBuiltAndItFollowsTheLook) {
    using Visto = falsa::DestaqueNoDesktopFalso::Visto;
    plataforma.definirDesktopDesenhaODestaque(true);
    falsa::DestaqueNoDesktopFalso& desktop = plataforma.destaqueFalso();
    // The commands must really run here, because it is their execution that reaches the fake
    // desktop.
    anotarEExecutar();
    delegado.prefs.estilo = Estilo::disco;
    delegado.prefs.cor = CorClaranto::verde;
    delegado.prefs.tamanho = Tamanho::grande;

    delegado.clicou(Botao::esquerdo, false);
    EXPECT_TRUE(delegado.camadas().folhas().empty());
    // Position, style, colour and size are compared together, so a look that did not follow the
    // preferences would show.
    EXPECT_EQ(desktop.atual, (Visto{{100, 200}, Estilo::disco, CorClaranto::verde, Tamanho::grande}));

    plataforma.mouse().mexer({640, 300});
    EXPECT_EQ(desktop.atual, (Visto{{640, 300}, Estilo::disco, CorClaranto::verde, Tamanho::grande}));
    plataforma.mouse().clicar({650, 310}, Botao::direito);
    ASSERT_EQ(desktop.ondas.size(), 1u);
    EXPECT_EQ(desktop.ondas[0].ponto, (Ponto{650, 310}));
    // The ripple's colour depends on the button as well as on the highlight's colour.
    EXPECT_EQ(desktop.ondas[0].cor, corDoClique(CorClaranto::verde, Botao::direito));
    EXPECT_TRUE(delegado.camadas().folhas().empty());

    delegado.clicou(Botao::esquerdo, false);
    // Empty and not merely moved: switching off has to take the highlight away from the desktop.
    EXPECT_EQ(desktop.atual, std::nullopt);
    EXPECT_TRUE(delegado.camadas().folhas().empty());
    EXPECT_EQ(delegado.relatorio()[QStringLiteral("fontes")].toObject()[QStringLiteral("destaque")],
              QStringLiteral("falso"));
    EXPECT_EQ(delegado.relatorio()[QStringLiteral("fontes")].toObject()[QStringLiteral("balao")],
              QStringLiteral("falso"));
}

TEST_F(DelegadoTest, WhereTheDesktopShowsOurIconTheTrayIconStaysHiddenAndItsClicksDoWhatTheTraysDo) {
    plataforma.definirDesktopDesenhaODestaque(true);
    falsa::IconeNoDesktopFalso& barra = plataforma.iconeFalso();
    delegado.fecharCopiasAntigas = [] {};
    delegado.ligarAtualizacoes = [] {};
    delegado.oferecerMover = [] { return false; };
    delegado.verificarQuedaAnterior = [] {};
    defaults.set("boasVindasVista", true);

    delegado.terminouDeAbrir();
    ASSERT_NE(delegado.item(), nullptr);
    // The item exists but stays hidden, or the user would see two icons. Code that reads the item
    // still finds one.
    EXPECT_FALSE(delegado.item()->isVisible());
    // At least once, because the launch may send the picture again while it settles.
    ASSERT_GE(barra.vezes, 1);
    EXPECT_EQ(barra.ultima.size(), QSize(32, 32));
    const QImage apagado = barra.ultima;

    // Called as the desktop's panel would: the button first, then whether control is held.
    barra.aoClicar(Botao::esquerdo, false);
    EXPECT_TRUE(delegado.estado().ligado);
    // The picture sent again after the click differs from the dimmed one, so the desktop's icon
    // follows the state as the tray's does.
    EXPECT_NE(barra.ultima, apagado);
    EXPECT_EQ(menus, 0);
    barra.aoClicar(Botao::direito, false);
    barra.aoClicar(Botao::esquerdo, true);
    EXPECT_EQ(menus, 2);
    EXPECT_TRUE(delegado.estado().ligado);
}

// Here the highlight is already on when the compositor goes, so no click follows to bring the
// notice; the loss itself has to.
TEST_F(DelegadoTest, ACompositorLostUnderTheHighlightIsToldToo) {
    int avisos = 0;
    delegado.avisar = [&](const QString&, const QString&) { ++avisos; };
    delegado.clicou(Botao::esquerdo, false);
    EXPECT_EQ(avisos, 0);
    plataforma.compositor().definir(false);
    EXPECT_EQ(avisos, 1);
}

TEST_F(DelegadoTest, TheReportDescribesHighlightOverlaysAndProcess) {
    // This point is on the second screen, which begins at 1280, 32, hence the current screen 1
    // further down.
    plataforma.definirCursor({1500, 300});
    delegado.prefs.estilo = Estilo::holofote;
    delegado.prefs.cor = CorClaranto::verde;
    delegado.clicou(Botao::esquerdo, false);

    const QJsonObject r = delegado.relatorio();
    const QJsonObject claranto = r[QStringLiteral("claranto")].toObject();
    EXPECT_TRUE(claranto[QStringLiteral("ligado")].toBool());
    EXPECT_TRUE(claranto[QStringLiteral("visivel")].toBool());
    EXPECT_EQ(claranto[QStringLiteral("estilo")].toString(), QStringLiteral("holofote"));
    EXPECT_EQ(claranto[QStringLiteral("tamanho")].toString(), QStringLiteral("medio"));
    EXPECT_EQ(claranto[QStringLiteral("cor")].toString(), QStringLiteral("verde"));
    EXPECT_EQ(r[QStringLiteral("camadas")].toArray(),
              (QJsonArray{QJsonArray{0, 0, 1280, 800}, QJsonArray{1280, 32, 1024, 768}}));
    // The fallback of -1 makes a null or absent value fail; with the usual 0 it could pass for the
    // first screen.
    EXPECT_EQ(r[QStringLiteral("telaAtual")].toInt(-1), 1);
    EXPECT_TRUE(r[QStringLiteral("compositor")].toBool());
    EXPECT_EQ(r[QStringLiteral("plataforma")].toString(), QStringLiteral("falsa"));
    EXPECT_EQ(r[QStringLiteral("pid")].toInteger(), QCoreApplication::applicationPid());
    EXPECT_EQ(r[QStringLiteral("fontes")].toObject(),
              (QJsonObject{{QStringLiteral("sobreposicao"), QStringLiteral("x11")},
                           {QStringLiteral("destaque"), QStringLiteral("x11")},
                           {QStringLiteral("balao"), QStringLiteral("x11")},
                           {QStringLiteral("ponteiro"), QStringLiteral("x11")},
                           {QStringLiteral("atalhos"), QStringLiteral("x11")},
                           {QStringLiteral("teclas"), QStringLiteral("x11")}}));
    // With another set of sources, `destaque` and `balao` change along with `sobreposicao`: the
    // overlay draws both unless the desktop does.
    plataforma.definirBackends(
        {Sobreposicao::camadas, FonteDoPonteiro::kwin, FonteDosAtalhos::kglobalaccel, FonteDasTeclas::janelasX});
    EXPECT_EQ(delegado.relatorio()[QStringLiteral("fontes")].toObject(),
              (QJsonObject{{QStringLiteral("sobreposicao"), QStringLiteral("camadas")},
                           {QStringLiteral("destaque"), QStringLiteral("camadas")},
                           {QStringLiteral("balao"), QStringLiteral("camadas")},
                           {QStringLiteral("ponteiro"), QStringLiteral("kwin")},
                           {QStringLiteral("atalhos"), QStringLiteral("kglobalaccel")},
                           {QStringLiteral("teclas"), QStringLiteral("janelasX")}}));

    delegado.clicou(Botao::esquerdo, false);
    const QJsonObject desligado = delegado.relatorio();
    // Null and not 0, since 0 is the index of a real screen.
    EXPECT_TRUE(desligado[QStringLiteral("telaAtual")].isNull());
    EXPECT_TRUE(desligado[QStringLiteral("camadas")].toArray().isEmpty());
    EXPECT_FALSE(desligado[QStringLiteral("claranto")].toObject()[QStringLiteral("ligado")].toBool());
}

using teste::pedir;

TEST_F(DelegadoTest, RemoteCommandsToggleAndReport) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QByteArray antes = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(pasta.path()));
    {
        // The block ends the remote control before the variable is put back and the temporary
        // folder removed.
        ControleRemoto controle;
        delegado.registrarComandos(controle);
        ASSERT_TRUE(controle.escutar());

        const QJsonObject ligado = pedir(QStringLiteral("alternar"));
        EXPECT_TRUE(ligado[QStringLiteral("claranto")].toObject()[QStringLiteral("ligado")].toBool());
        EXPECT_TRUE(delegado.estado().ligado);
        // The fixture's cursor at 100, 200 is on the first screen, so the reply to the toggle
        // already includes the first drawing.
        EXPECT_EQ(ligado[QStringLiteral("telaAtual")].toInt(-1), 0);

        const QJsonObject estado = pedir(QStringLiteral("estado"));
        // The reply must equal the report made here, field by field, which also shows that nothing
        // is lost on its way through the socket.
        EXPECT_EQ(estado, delegado.relatorio());
    }
    qputenv("XDG_RUNTIME_DIR", antes);
}

}  // namespace
}  // namespace tarvelo
