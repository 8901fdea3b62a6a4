// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// The keystroke controller and its balloon on the offscreen platform with two screens, the
// fake listener, the fake password source and a hand-driven clock.
#include "app/teclas/controle_teclas.h"
#include "app/teclas/desenho_balao.h"
#include "auxiliares.h"
#include "plataforma/coordenadas.h"
#include "plataforma/falsa/plataforma_falsa.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tarvelo {
namespace {

using M = Modificadores;
using Rotulos = std::vector<std::string>;

// Key code 0 and no modifiers, with the character in both string fields. One char makes one key,
// so a multi-byte UTF-8 character would be split into broken pieces; the tests type ASCII here.
Tecla letra(char c) { return {0, M{}, std::string(1, c), std::string(1, c), false}; }
// Unlike letra(), the second string stays empty: the key carries a character for its label but
// produces no typed text. The tests rely on that difference where typed text is withheld and
// shortcuts still show.
Tecla ctrl(std::uint16_t codigo, char c) { return {codigo, M::control, std::string(1, c), "", false}; }
const Tecla ctrlZ = ctrl(6, 'z');
const Tecla ctrlS = ctrl(1, 's');

// One tick of a controller's timer, as the event loop would run it.
void disparar(const QTimer* relogio) {
    // An ASSERT in a helper returns from the helper, not from the calling test. With a null timer
    // the failure is recorded, nothing is invoked, and the test goes on with its next line.
    ASSERT_NE(relogio, nullptr);
    // QTimer::timeout is a private signal that callers cannot emit directly, so it is invoked by
    // name through the meta-object. Caller and timer share a thread, so the connected slot has
    // finished when this returns. The cast is needed because the controller hands out its timers
    // as const.
    QMetaObject::invokeMethod(const_cast<QTimer*>(relogio), "timeout");
}

// Two kinds of time meet in this fixture. Expiry of keys follows the member agora, which moves
// when a test moves it; frames and fades run on real time and need the event loop, hence the
// qWaitFor calls in the tests.
class ControleTeclasTest : public testing::Test {
protected:
    // The hooks read the fixture's members at the moment they are called, so a test may change
    // prefs or agora after switching on and the controller sees the new value without being told.
    ControleTeclasTest() {
        plataforma.definirCursor({400, 300});
        controle.agora = [this] { return agora; };
        controle.prefs = [this] { return prefs; };
        // A finished adjustment is recorded here and not written back to prefs, so a test that
        // adjusts several times sets the starting position itself each time.
        controle.guardarPosicao = [this](PosicaoBalao p) { guardadas.push_back(p); };
        controle.aoMudar = [this] { ++mudancas; };
        prefs.modoTeclas = Modo::tudo;
    }
    // Runs pending deleteLater() calls now. A destructor's body runs before the members are
    // destroyed, so the platform and the controller still exist while those objects go.
    ~ControleTeclasTest() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    void teclar(const Tecla& t) { plataforma.escuta().teclar(t); }
    void digitar(const std::string& s) {
        for (const char c : s) teclar(letra(c));
    }
    // These are the controller's own labels, which change as soon as a key arrives. The labels
    // under balao().conteudo() are what the balloon has taken up, and on a visible balloon they
    // can lag until its next frame.
    Rotulos rotulos() { return controle.conteudo().rotulos(); }
    // Keys faster than the display change the balloon at the next frame.
    void esperarQuadro() {
        // Spins the event loop so that the frame timer can fire. It returns at once when no change
        // is waiting and fails after 2000 ms.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !controle.balao().flutuante().mudancaPendente(); }, 2000));
    }
    JanelaFlutuante& janela() { return controle.balao().flutuante().janela(); }
    // The balloon itself, in core points.
    Retangulo quadroDoBalao() {
        // quadroConteudo() is relative to the view, so the window's position is added before
        // converting. Qt's y grows downwards and the core's upwards: in the result minY() is the
        // bottom edge and maxY() the top.
        return coordenadas::paraCore(janela().vista().quadroConteudo().translated(janela().pos()));
    }

    // Order matters: the controller is built from the platform and the translation table, so both
    // come before it. Members are destroyed in reverse, which makes the controller go while both
    // are still alive.
    falsa::PlataformaFalsa plataforma;
    PacoteTabela pacote{{"Espaço", "Space"}};
    Preferencias prefs;
    Instante agora{1000};
    ControleTeclas controle{plataforma, pacote};
    std::vector<PosicaoBalao> guardadas;
    int mudancas = 0;
};

TEST_F(ControleTeclasTest, TypedTextMergesRepeatedShortcutsCountAndTheBalloonShowsThem) {
    controle.ligar();
    digitar("abc");
    // Three keys give one label, because consecutive typed characters join. A shortcut starts a
    // label of its own, and three equal ones in a row become a single label with ×3.
    EXPECT_EQ(rotulos(), Rotulos{"abc"});
    EXPECT_TRUE(janela().isVisible());
    for (int i = 0; i < 3; ++i) teclar(ctrlZ);
    EXPECT_EQ(rotulos(), (Rotulos{"abc", "Ctrl+Z ×3"}));
    // The first key showed the balloon at once, but the later ones reached a balloon already on
    // the screen, so its copy of the labels is compared after the pending frame.
    esperarQuadro();
    EXPECT_EQ(controle.balao().conteudo().rotulos, (Rotulos{"abc", "Ctrl+Z ×3"}));
}

TEST_F(ControleTeclasTest, ShortcutModeShowsNoLettersAndAKeyThatShowsNothingChangesNothing) {
    prefs.modoTeclas = Modo::atalhos;
    controle.ligar();
    digitar("abc");
    EXPECT_TRUE(rotulos().empty());
    EXPECT_FALSE(janela().isVisible());
    // The expiry timer exists while there are labels to expire. Letters ignored in this mode leave
    // the content empty, so no timer may have been started for them.
    EXPECT_EQ(controle.relogio(), nullptr);
    teclar(ctrlS);
    EXPECT_EQ(rotulos(), Rotulos{"Ctrl+S"});
}

TEST_F(ControleTeclasTest, TheExpiryTickRunsOnlyWhileThereIsContentAndTheLastExpiryFadesTheBalloon) {
    controle.ligar();
    EXPECT_EQ(controle.relogio(), nullptr);
    teclar(ctrlS);
    ASSERT_NE(controle.relogio(), nullptr);
    EXPECT_EQ(controle.relogio()->interval(), 100);
    // Ctrl+S was pressed at 1000 and x comes at 1001, so the two labels have different ages and
    // expire on different ticks.
    agora = agora + 1.0;
    digitar("x");
    EXPECT_EQ(rotulos(), (Rotulos{"Ctrl+S", "x"}));

    // The clock now stands at 1001.6. The tick must drop the label aged 1.6 s and keep the one
    // aged 0.6 s, which puts the lifetime between those two values.
    agora = agora + 0.6;  // 1.6 s after Ctrl+S, 0.6 s after x
    disparar(controle.relogio());
    EXPECT_EQ(rotulos(), Rotulos{"x"});
    // Removing one of several labels goes through the same frame limit as a key, so the balloon
    // still needs a frame before it shows the shorter list. No fade starts, since a label remains.
    esperarQuadro();
    EXPECT_EQ(controle.balao().conteudo().rotulos, Rotulos{"x"});
    EXPECT_TRUE(janela().isVisible());
    EXPECT_FALSE(controle.balao().flutuante().sumindo());

    // At 1002.6 the x is 1.6 s old as well. This tick empties the content, and the controller
    // gives up its timer from within that timer's own timeout.
    agora = agora + 1.0;
    disparar(controle.relogio());
    EXPECT_TRUE(rotulos().empty());
    EXPECT_EQ(controle.relogio(), nullptr);
    EXPECT_TRUE(controle.balao().flutuante().sumindo()) << "the last expiry fades out";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !janela().isVisible(); }, 2000));
    // The fade lowers the window's opacity; unless it is restored after hiding, the next balloon
    // would be shown transparent.
    EXPECT_EQ(janela().windowOpacity(), 1.0) << "ready for the next show";
}

TEST_F(ControleTeclasTest, AKeyDuringTheFadeBringsTheBalloonBackAndTheFadeNeverHidesIt) {
    controle.ligar();
    teclar(ctrlS);
    agora = agora + 2;
    disparar(controle.relogio());
    ASSERT_TRUE(controle.balao().flutuante().sumindo());
    // Read while the fade is running, so that the comparison below shows the new key raised the
    // number and did not merely stop the animation.
    const int geracao = controle.balao().flutuante().geracao();
    teclar(ctrlZ);
    EXPECT_FALSE(controle.balao().flutuante().sumindo());
    EXPECT_GT(controle.balao().flutuante().geracao(), geracao);
    EXPECT_TRUE(janela().isVisible());
    EXPECT_EQ(janela().windowOpacity(), 1.0);
}

// GNOME Shell with our extension: there any X window of ours under the pointer may take the
// clicks meant for the window below, so the desktop shows the picture we paint.
TEST_F(ControleTeclasTest, WhereTheDesktopShowsTheBalloonItGetsThePictureOnlyWhenItChangesAndNoWindowShows) {
    // Set before the display is switched on, so that the very first balloon already goes to the
    // desktop and the window is never shown for it.
    plataforma.definirDesktopDesenhaODestaque(true);
    falsa::BalaoNoDesktopFalso& desktop = plataforma.balaoFalso();
    Flutuante& flutuante = controle.balao().flutuante();
    controle.ligar();
    teclar(ctrlS);
    ASSERT_TRUE(desktop.visivel);
    EXPECT_EQ(desktop.imagens, 1);
    EXPECT_FALSE(janela().isVisible());
    EXPECT_TRUE(flutuante.visivel());
    EXPECT_EQ(desktop.opacidade, 1.0);
    // The balloon with its shadow's room, where the window would have drawn it, not the window's width.
    const auto noLugar = [&] {
        const Retangulo dado = coordenadas::paraCore(QRectF(QRect(desktop.lugar, desktop.ultima.size())));
        // The picture includes the shadow, so the balloon's frame is grown by the margin on each
        // side before comparing. One point of tolerance covers the rounding to whole pixels.
        const Retangulo esperado = quadroDoBalao().crescido(DesenhoBalao::margem);
        EXPECT_NEAR(dado.x, esperado.x, 1);
        EXPECT_NEAR(dado.y, esperado.y, 1);
        EXPECT_NEAR(dado.largura, esperado.largura, 1);
        EXPECT_NEAR(dado.altura, esperado.altura, 1);
    };
    // Kept from the one-label balloon. The picture with two labels is later required to be wider
    // than this width plus both shadow margins, which is the width of the first picture.
    const Retangulo balao = quadroDoBalao();
    EXPECT_EQ(desktop.ultima.format(), QImage::Format_ARGB32_Premultiplied);
    noLugar();
    const QPoint meio(desktop.ultima.width() / 2, desktop.ultima.height() / 2);
    EXPECT_GT(qAlpha(desktop.ultima.pixel(meio)), 150) << "the capsule is painted";
    EXPECT_EQ(qAlpha(desktop.ultima.pixel(0, 0)), 0) << "outside its shadow, nothing";

    // A key a frame later is painted at once: the new picture, wider, where the balloon is now.
    QTest::qWait(Flutuante::msPorQuadro + 1);
    teclar(ctrlZ);
    EXPECT_EQ(desktop.imagens, 2);
    EXPECT_GT(desktop.ultima.width(), balao.largura + 2 * DesenhoBalao::margem);
    noLugar();
    // One within the frame waits for it, and is the picture then.
    teclar(ctrlS);
    EXPECT_EQ(desktop.imagens, 2);
    esperarQuadro();
    EXPECT_TRUE(QTest::qWaitFor([&] { return desktop.imagens == 3; }, 1000));
    noLugar();
    // The expiry fades it by opacity alone.
    agora = agora + 2;
    disparar(controle.relogio());
    ASSERT_TRUE(flutuante.sumindo());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !desktop.visivel; }, 2000));
    EXPECT_EQ(desktop.imagens, 3) << "a fade sends no picture";
    // Guards the two checks that follow: an empty list counts as sorted, and back() on an empty
    // vector is undefined.
    ASSERT_FALSE(desktop.opacidades.empty());
    // Sorted when read from last to first means that the opacities never rise in the order they
    // were sent. A run of 0.9, 0.6, 0.2 passes and 0.6, 0.9 fails; equal neighbours are allowed.
    EXPECT_TRUE(std::is_sorted(desktop.opacidades.rbegin(), desktop.opacidades.rend()));
    EXPECT_LT(desktop.opacidades.back(), 0.5);
    EXPECT_FALSE(flutuante.visivel());
    EXPECT_FALSE(janela().isVisible());

    // A key during a fade brings it back at full opacity.
    teclar(ctrlS);
    agora = agora + 2;
    disparar(controle.relogio());
    // Waits until the opacity has really dropped. If the key came before the fade's first step,
    // finding 1.0 afterwards would prove nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return desktop.opacidade < 1; }, 1000));
    teclar(ctrlZ);
    EXPECT_TRUE(desktop.visivel);
    EXPECT_EQ(desktop.opacidade, 1.0);

    // A password field hides it at once.
    plataforma.entradaSegura().definir(true);
    // Changing the fake password source does not notify the controller. It looks when a key
    // arrives or the watchdog ticks, so a key is sent to make it look.
    digitar("x");
    EXPECT_FALSE(desktop.visivel);
    plataforma.entradaSegura().definir(false);

    // Adjusting is the window's, which takes the pointer; the balloon goes back to the desktop after.
    teclar(ctrlS);
    ASSERT_TRUE(desktop.visivel);
    controle.ajustarPosicao();
    EXPECT_FALSE(desktop.visivel);
    EXPECT_TRUE(janela().isVisible());
    EXPECT_TRUE(janela().podeSerChave());
    // The count is taken after the adjustment began and compared after one more key, so a picture
    // sent for that key would be caught.
    const int antes = desktop.imagens;
    teclar(ctrlZ);
    EXPECT_EQ(desktop.imagens, antes) << "nothing reaches the desktop while adjusting";
    // Ending the adjustment hides the window and does not bring the balloon back by itself; the
    // next key does that, on the desktop again.
    flutuante.terminarAjuste();
    EXPECT_FALSE(janela().isVisible());
    teclar(ctrlS);
    EXPECT_TRUE(desktop.visivel);
    EXPECT_FALSE(janela().isVisible());
    controle.desligar();
    EXPECT_FALSE(desktop.visivel);
}

TEST_F(ControleTeclasTest, AKeyMayStillBeAPasswordKeyIsDroppedUnreadAndHidesTheBalloonAtOnce) {
    // Installed before the display is switched on, so that the whole list of captured lines can be
    // compared and any extra line makes the test fail.
    teste::CapturaDiario diario("tarvelo");
    controle.ligar();
    digitar("ab");
    ASSERT_TRUE(janela().isVisible());

    plataforma.entradaSegura().definir(true);
    // Six keys arrive while the field is in use. The first one hides the balloon and writes the
    // log line; the other five must add neither labels nor lines.
    digitar("secret");
    EXPECT_TRUE(controle.senhaEmUso());
    EXPECT_TRUE(rotulos().empty()) << "nothing of it is kept";
    EXPECT_FALSE(janela().isVisible()) << "hidden at once, without a fade";
    EXPECT_EQ(controle.relogio(), nullptr);
    EXPECT_EQ(diario.linhas(), QStringList{"campo de senha em uso: balão escondido"}) << "logged once, keys never";

    plataforma.entradaSegura().definir(false);
    // The first key after the field is gone is already read and shown. The label is z and not abz,
    // because entering password mode also emptied what had been typed before it.
    digitar("z");
    EXPECT_FALSE(controle.senhaEmUso());
    EXPECT_EQ(rotulos(), Rotulos{"z"});
    EXPECT_EQ(diario.linhas().size(), 1) << "the end of password mode logs nothing";
}

TEST_F(ControleTeclasTest, TheWatchdogHidesTheBalloonWhenAPasswordFieldTakesTheKeyboardWithoutAKey) {
    controle.ligar();
    ASSERT_NE(controle.vigia(), nullptr);
    EXPECT_EQ(controle.vigia()->interval(), 500);
    EXPECT_TRUE(plataforma.entradaSegura().vigiando());
    teclar(ctrlS);
    ASSERT_TRUE(janela().isVisible());
    plataforma.entradaSegura().definir(true);
    // No key is sent after the field takes the keyboard, so the change can be noticed through this
    // tick alone. With the 500 ms interval checked above, a visible balloon goes within about half
    // a second.
    disparar(controle.vigia());
    EXPECT_TRUE(controle.senhaEmUso());
    EXPECT_FALSE(janela().isVisible());
    EXPECT_TRUE(rotulos().empty());
}

// Without an accessibility bus a password field that does not hold the keyboard cannot be
// told from any other: what is typed must then never show, only shortcuts and special keys.
TEST_F(ControleTeclasTest, WithoutRecognisingPasswordFieldsNothingTypedShowsAndTheUserIsToldOnce) {
    teste::CapturaDiario diario("tarvelo");
    int avisos = 0;
    // Set before ligar(), because in mode tudo the notice is given during that call and a hook
    // installed afterwards would miss it.
    controle.aoFicarSemCamposDeSenha = [&] { ++avisos; };
    plataforma.entradaSegura().definirReconheceCampos(false);
    controle.ligar();
    EXPECT_TRUE(controle.semCamposDeSenha());
    EXPECT_EQ(avisos, 1) << "told at once in mode tudo";
    EXPECT_TRUE(diario.linhas().contains("campos de senha não reconhecidos: só atalhos aparecem"));

    digitar("secret");
    EXPECT_TRUE(rotulos().empty()) << "typed text, which may be a password";
    EXPECT_FALSE(janela().isVisible());
    teclar(ctrlS);
    // A key with no label character but with text of its own, "\r". It must still appear, as ↩, so
    // the rule that holds back typed text cannot simply drop whatever carries text.
    teclar({36, M{}, "", "\r", false});
    EXPECT_EQ(rotulos(), (Rotulos{"Ctrl+S", "↩"})) << "shortcuts and special keys still show";

    // A prompt that holds the keyboard is still noticed.
    plataforma.entradaSegura().definir(true);
    teclar(ctrlS);
    EXPECT_TRUE(controle.senhaEmUso());
    EXPECT_TRUE(rotulos().empty());
    plataforma.entradaSegura().definir(false);

    // Switching off forgets whether fields are recognised but not that the user was told, so
    // switching on again finds the same condition and stays silent.
    controle.desligar();
    EXPECT_FALSE(controle.semCamposDeSenha()) << "unknown while off";
    controle.ligar();
    digitar("more");
    EXPECT_EQ(avisos, 1) << "told once only";
    EXPECT_TRUE(rotulos().empty());
}

TEST_F(ControleTeclasTest, OnceTheAccessibilityBusIsReachedTypedTextShowsAgain) {
    int avisos = 0;
    controle.aoFicarSemCamposDeSenha = [&] { ++avisos; };
    // In this mode letters are not shown in any case, so the missing recognition costs the user
    // nothing and the notice is held back until it would matter.
    prefs.modoTeclas = Modo::atalhos;
    plataforma.entradaSegura().definirReconheceCampos(false);
    controle.ligar();
    EXPECT_EQ(avisos, 0) << "nothing typed would show anyway";

    // The mode changes behind the controller's back; it reads prefs again when the next key
    // arrives. Two letters follow and the notice still comes once.
    prefs.modoTeclas = Modo::tudo;
    digitar("ab");
    EXPECT_EQ(avisos, 1) << "told when typed text would have shown";
    EXPECT_TRUE(rotulos().empty());

    // Taken as a baseline, so that the check counts just the new attempt and does not depend on
    // how often the watch was started before.
    const int vigias = plataforma.entradaSegura().chamadasVigiar();
    plataforma.entradaSegura().definirReconheceCampos(true);
    // The watch is retried once in this many watchdog ticks and not on each one. After a full
    // round exactly one more call must have been made.
    for (int i = 0; i < ControleTeclas::tiquesPorPermissao; ++i) disparar(controle.vigia());
    EXPECT_EQ(plataforma.entradaSegura().chamadasVigiar(), vigias + 1) << "the watch is tried again";
    EXPECT_FALSE(controle.semCamposDeSenha());
    digitar("cd");
    EXPECT_EQ(rotulos(), Rotulos{"cd"});
    EXPECT_EQ(avisos, 1);
}

TEST_F(ControleTeclasTest, TheWatchdogSwitchesTheDisplayOffOnTheFourthTickAfterThePermissionWent) {
    controle.ligar();
    teclar(ctrlS);
    plataforma.escuta().definirPermissao(false);
    // The permission is not looked at on each tick: three pass with the display still on, and the
    // fourth switches it off. At 500 ms a tick, that is 2 s after switching on.
    for (int i = 0; i < 3; ++i) disparar(controle.vigia());
    EXPECT_TRUE(controle.ligado());
    disparar(controle.vigia());
    EXPECT_FALSE(controle.ligado());
    EXPECT_FALSE(plataforma.escuta().ativa());
    EXPECT_FALSE(janela().isVisible());
    // One change for switching on and one for the watchdog switching off, so whoever listens to
    // aoMudar also learns of a change the user did not make.
    EXPECT_EQ(mudancas, 2);
}

TEST_F(ControleTeclasTest, SwitchingOnTwiceListensOnceAndOffWhenOffDoesNothing) {
    controle.desligar();
    EXPECT_EQ(mudancas, 0);
    controle.ligar();
    const QTimer* vigia = controle.vigia();
    controle.ligar();
    EXPECT_EQ(plataforma.escuta().chamadasLigar(), 1);
    // The same pointer shows that the second ligar() left the running watchdog alone and did not
    // replace it, which would restart its count of ticks.
    EXPECT_EQ(controle.vigia(), vigia);
    EXPECT_EQ(mudancas, 1);

    teclar(ctrlS);
    controle.desligar();
    EXPECT_FALSE(controle.ligado());
    EXPECT_EQ(controle.vigia(), nullptr);
    EXPECT_FALSE(janela().isVisible()) << "at once, no fade";
    // Hidden and not fading are checked together: a window that was still fading would be visible,
    // and a fade left running could disturb a later show.
    EXPECT_FALSE(controle.balao().flutuante().sumindo());
    EXPECT_TRUE(rotulos().empty());
    EXPECT_EQ(controle.relogio(), nullptr);
    EXPECT_FALSE(plataforma.entradaSegura().vigiando());
    EXPECT_EQ(mudancas, 2);
    teclar(ctrlS);
    EXPECT_TRUE(rotulos().empty()) << "a key after switching off";
}

// Follows the whole round trip: the controller passes a callback to pedirPermissao, the test keeps
// it, grants the permission and then runs it, as the permission dialog would do after the grant.
TEST_F(ControleTeclasTest, WithoutPermissionItAsksAndSwitchesOnByItselfOnceGranted) {
    plataforma.escuta().definirPermissao(false);
    std::function<void()> aoLiberar;
    int pedidos = 0;
    controle.pedirPermissao = [&](std::function<void()> f) {
        ++pedidos;
        aoLiberar = std::move(f);
    };
    controle.ligar();
    EXPECT_EQ(pedidos, 1);
    EXPECT_FALSE(controle.ligado());
    // Without permission the listener must not even be tried, otherwise the refusal would look
    // like a listener that failed to start and lead to the relaunch offer.
    EXPECT_EQ(plataforma.escuta().chamadasLigar(), 0);
    plataforma.escuta().definirPermissao(true);
    aoLiberar();
    EXPECT_TRUE(controle.ligado());
}

TEST_F(ControleTeclasTest, AListenerThatCannotStartOffersARelaunchAndStaysOff) {
    // The permission is left granted here and starting the listener is what fails. That separates
    // this case, answered with pedirReabrir, from a missing permission, answered with
    // pedirPermissao.
    plataforma.escuta().aceitarLigar(false);
    int reaberturas = 0;
    controle.pedirReabrir = [&] { ++reaberturas; };
    controle.ligar();
    EXPECT_EQ(reaberturas, 1);
    EXPECT_FALSE(controle.ligado());
    EXPECT_EQ(controle.vigia(), nullptr);
    // The state never became on, so aoMudar must not fire, not even as an on followed by an off.
    EXPECT_EQ(mudancas, 0);
}

TEST_F(ControleTeclasTest, TheBalloonShowsOnTheScreenUnderThePointerAtTheStoredPosition) {
    controle.ligar();
    // The position is a pair of fractions of the visible area: fx places the balloon's centre
    // across it, fy places its bottom edge counted from the bottom. Here that means centred and a
    // tenth of the height up.
    prefs.posicaoTeclas = {0.5, 0.1};
    teclar(ctrlS);
    const Retangulo esquerda = Flutuante::areaVisivel(*QGuiApplication::screens()[0]);
    esperarQuadro();
    Retangulo b = quadroDoBalao();
    EXPECT_NEAR(b.midX(), esquerda.minX() + 0.5 * esquerda.largura, 1);
    EXPECT_NEAR(b.minY(), esquerda.minY() + 0.1 * esquerda.altura, 1);

    // Moves the pointer to the second screen while the balloon is still on the first. The next key
    // moves the balloon, but the move waits for the frame like any other change.
    plataforma.definirCursor({1500, 300});
    // Taken literally, the centre would lie on the right edge and half the balloon would be off
    // the screen. Clamping leaves the balloon itself one shadow margin away from the right and
    // bottom edges.
    prefs.posicaoTeclas = {1, 0};
    teclar(ctrlZ);
    const Retangulo direita = Flutuante::areaVisivel(*QGuiApplication::screens()[1]);
    esperarQuadro();
    b = quadroDoBalao();
    EXPECT_NEAR(b.maxX(), direita.maxX() - DesenhoBalao::margem, 1)
        << "clamped to the right edge of the screen under the pointer, its shadow inside";
    EXPECT_NEAR(b.minY(), direita.minY() + DesenhoBalao::margem, 1);
}

// Records what the balloon showed at each of its paints.
class Pinturas : public QObject {
public:
    explicit Pinturas(const Balao& balao) : balao_(balao) {}
    std::vector<Rotulos> vistas;

protected:
    bool eventFilter(QObject*, QEvent* evento) override {
        if (evento->type() == QEvent::Paint) vistas.push_back(balao_.conteudo().rotulos);
        // Returning false lets the paint event go on to the view; the recorder watches without
        // changing what is drawn.
        return false;
    }

private:
    const Balao& balao_;
};

// The display on, every paint of the balloon recorded, and a first key painted.
class ControleTeclasPinturasTest : public ControleTeclasTest {
protected:
    void ligarEPintarUmaTecla() {
        controle.ligar();
        // Installed before the first key, so that its paint is recorded. Waiting for that paint
        // leaves each test with a window Qt has already painted and exactly known earlier labels.
        janela().vista().installEventFilter(&pinturas);
        teclar(letra('a'));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !pinturas.vistas.empty(); }, 2000));
    }

    // Declared in the derived fixture, so it is built after the controller in the base and
    // destroyed before it. A destroyed QObject is also removed as an event filter, so the view
    // keeps no dangling pointer.
    Pinturas pinturas{controle.balao()};
};

TEST_F(ControleTeclasPinturasTest, KeysFasterThanTheDisplayArePaintedAtMostOncePerFrameAndTheLastIsPainted) {
    ligarEPintarUmaTecla();

    pinturas.vistas.clear();
    QElapsedTimer relogio;
    relogio.start();
    // Cycles through the letters b to u. The loop does not return to the event loop between keys,
    // so paints recorded in it were made by the keys themselves when they found a frame due.
    for (int i = 0; i < 40; ++i) teclar(letra(char('b' + i % 20)));
    const qint64 decorrido = relogio.elapsed();
    // One paint for each full frame that passed, plus one for a key that found a frame due right
    // at the start. If the loop took exactly three frames, four paints are allowed.
    EXPECT_LE(qint64(pinturas.vistas.size()), decorrido / Flutuante::msPorQuadro + 1)
        << "40 keys in " << decorrido << " ms";
    // The keys after the last frame are painted at the next one.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !pinturas.vistas.empty() && pinturas.vistas.back() == rotulos(); }, 2000));
    EXPECT_EQ(controle.balao().conteudo().rotulos, rotulos());
}

// A key that finds a frame due is painted in its own turn, even while an earlier key waits
// for the frame timer: waiting for the timer would cost the turn the paint could have shared.
TEST_F(ControleTeclasPinturasTest, AKeyThatFindsAFrameDueIsPaintedAtOnceEvenWhileAnEarlierOneWaits) {
    ligarEPintarUmaTecla();
    // A frame after the last paint: the next key paints at once, the one after it waits.
    QTest::qWait(2 * Flutuante::msPorQuadro);
    teclar(letra('b'));
    // Checked without running the event loop, so the paint must have happened inside teclar()
    // itself.
    ASSERT_EQ(pinturas.vistas.back(), Rotulos{"ab"});
    teclar(letra('c'));
    // Time passes without a turn of the event loop, so the frame timer cannot fire.
    QTest::qSleep(Flutuante::msPorQuadro + 2);
    teclar(letra('d'));
    EXPECT_EQ(pinturas.vistas.back(), Rotulos{"abcd"}) << "painted without waiting for the frame timer";
}

// What a key changes on a balloon on the screen is worked out at the next frame, for the
// newest keys; a password field found meanwhile drops it, so it never shows.
TEST_F(ControleTeclasTest, AChangeWaitingForItsFrameShowsTheNewestKeysAndAPasswordFieldDropsIt) {
    controle.ligar();
    teclar(letra('a'));
    // No wait is needed: a balloon that is not yet on the screen takes its content at once. The
    // two keys after it find it visible and within the frame, so they wait together.
    ASSERT_EQ(controle.balao().conteudo().rotulos, Rotulos{"a"});
    teclar(letra('b'));
    teclar(letra('c'));
    ASSERT_TRUE(controle.balao().flutuante().mudancaPendente());
    EXPECT_EQ(controle.balao().conteudo().rotulos, Rotulos{"a"}) << "not measured before its frame";
    esperarQuadro();
    EXPECT_EQ(controle.balao().conteudo().rotulos, Rotulos{"abc"});

    // After two idle frames d is painted at once and e is left waiting. The next key finds the
    // password field and must cancel what e had scheduled.
    QTest::qWait(2 * Flutuante::msPorQuadro);
    teclar(letra('d'));
    teclar(letra('e'));
    ASSERT_TRUE(controle.balao().flutuante().mudancaPendente());
    plataforma.entradaSegura().definir(true);
    teclar(letra('f'));
    EXPECT_FALSE(controle.balao().flutuante().mudancaPendente());
    // Long enough for a frame timer that was not cancelled to fire, so a late repaint or show
    // would be noticed by the checks below.
    QTest::qWait(3 * Flutuante::msPorQuadro);
    EXPECT_FALSE(janela().isVisible());
    // The hidden balloon still holds its last painted labels. They are harmless to the check's
    // purpose: e was typed before the field was noticed and yet never reached the balloon.
    EXPECT_EQ(controle.balao().conteudo().rotulos, Rotulos{"abcd"}) << "what waited was never shown";
}

// Typing repaints the balloon without Qt's backing store once Qt has painted the window; Qt
// paints it again when the window is exposed (its copy misses the direct paints), and always
// in adjust mode.
TEST_F(ControleTeclasPinturasTest, TypingPaintsDirectlyOnceQtHasPaintedTheWindowAndAnExposeGoesBackToQt) {
    falsa::PinturaDiretaFalsa& direta = plataforma.pinturaDireta();
    // Makes the fake take direct paints. It is set before the first key, so the first paint going
    // through Qt is the balloon's own choice and not a refusal by the platform.
    direta.aceitar = true;
    ligarEPintarUmaTecla();
    EXPECT_TRUE(direta.pinturas().empty()) << "the first paint of a shown window is Qt's";

    QTest::qWait(2 * Flutuante::msPorQuadro);
    teclar(letra('b'));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !direta.pinturas().empty(); }, 2000));
    const auto& pintura = direta.pinturas().back();
    EXPECT_EQ(pintura.janela, &janela());
    const QRect balao = janela().vista().quadroConteudo().toAlignedRect();
    EXPECT_TRUE(pintura.area.contains(balao)) << "the whole balloon is repainted";
    // The picture covers just the painted area, so a window coordinate is shifted by the area's
    // corner. With an area starting at (10, 20), a centre at (60, 40) is read at pixel (50, 20).
    const QColor meio = pintura.imagem.pixelColor(balao.center() - pintura.area.topLeft());
    EXPECT_LT(meio.lightness(), 100) << "the dark capsule is in the picture";
    EXPECT_GT(meio.alpha(), 150);
    // The recorder still holds the single paint of the first key, which shows that b was drawn
    // directly and not a second time through Qt.
    EXPECT_EQ(pinturas.vistas.size(), 1u) << "Qt painted nothing for it";

    // Sent to the native window handle to imitate the window system uncovering the window. The
    // repaint must show ab, including the letter that Qt's own copy never received.
    QExposeEvent exposicao{QRegion(janela().rect())};
    QCoreApplication::sendEvent(janela().windowHandle(), &exposicao);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pinturas.vistas.size() == 2; }, 2000)) << "Qt repaints an exposed window";
    EXPECT_EQ(pinturas.vistas.back(), Rotulos{"ab"});

    controle.desligar();
    const int pedidos = direta.pedidos();
    // The adjustment is opened first and the display switched on while it runs, so the key arrives
    // with the adjust window on the screen.
    controle.ajustarPosicao();
    controle.ligar();
    teclar(ctrlS);
    QTest::qWait(3 * Flutuante::msPorQuadro);
    EXPECT_EQ(direta.pedidos(), pedidos) << "never in adjust mode";
    controle.balao().flutuante().terminarAjuste();
}

TEST_F(ControleTeclasTest, LabelsWiderThanTheScreenLoseTheOldestButTheNewestStays) {
    controle.ligar();
    const std::string longo(60, 'w');
    for (const char c : {'a', 'b', 'c'}) {
        // A shortcut before each run of letters breaks the text, so the runs become separate
        // labels instead of growing into a single one.
        teclar(ctrl(0, c));
        for (int i = 0; i < 30; ++i) teclar(letra('W'));
    }
    esperarQuadro();
    const Rotulos mostrados = controle.balao().conteudo().rotulos;
    ASSERT_FALSE(mostrados.empty());
    // The balloon leaves labels out of its own copy to fit the width; the controller's list is not
    // shortened. That is why the two are compared by size and by their last label.
    EXPECT_LT(mostrados.size(), rotulos().size());
    EXPECT_EQ(mostrados.back(), rotulos().back());
    EXPECT_LE(controle.balao().conteudo().tamanho().width(), 1280);
}

TEST_F(ControleTeclasTest, AdjustingDragsTheSampleAndEscapeStoresWhereItWasLeft) {
    prefs.posicaoTeclas = {0.5, 0.5};
    controle.ajustarPosicao();
    Flutuante& flutuante = controle.balao().flutuante();
    ASSERT_TRUE(flutuante.ajustando());
    EXPECT_TRUE(janela().isVisible());
    EXPECT_TRUE(janela().podeSerChave());
    EXPECT_FALSE(janela().testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_FALSE(janela().windowFlags().testFlag(Qt::WindowTransparentForInput));
    ASSERT_NE(janela().vista().botao(), nullptr);
    EXPECT_EQ(janela().vista().botao()->text(), "Pronto");
    EXPECT_EQ(janela().width(), 248) << "a sample narrower than 220 gets 220 + 28";

    // Keys change the content but not the window while adjusting.
    controle.ligar();
    // The controller goes on collecting keys, while the sample and the window belong to the
    // adjustment until it ends. Even a request to hide, below, has no effect on it.
    teclar(ctrlS);
    EXPECT_EQ(rotulos(), Rotulos{"Ctrl+S"});
    EXPECT_TRUE(flutuante.ajustando());
    flutuante.esconder(true);
    EXPECT_TRUE(janela().isVisible());

    // Dragged 100 right and 50 up on the left screen.
    const QPoint inicio = janela().vista().quadroConteudo().center().toPoint();
    QTest::mousePress(&janela().vista(), Qt::LeftButton, {}, inicio);
    // Built by hand so that it carries the left button as held, as a drag needs. The global
    // position is worked out from the window's place before it moves, which makes the offset
    // exactly 100 right and 50 up.
    QMouseEvent mover(QEvent::MouseMove, QPointF(inicio + QPoint(100, -50)),
                      QPointF(janela().mapToGlobal(inicio + QPoint(100, -50))), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&janela().vista(), &mover);
    QTest::mouseRelease(&janela().vista(), Qt::LeftButton, {}, inicio + QPoint(100, -50));
    // The expected position is computed from where the sample really is, before Escape hides the
    // window, and compared tightly. The looser checks at the end confirm independently that this
    // place is the dragged distance away.
    const QRectF amostra = janela().vista().quadroConteudo().translated(janela().pos());
    const Retangulo area = Flutuante::areaVisivel(*QGuiApplication::screens()[0]);
    const PosicaoBalao esperada = PosicaoBalao::de(coordenadas::paraCore(amostra), area);

    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, {});
    QCoreApplication::sendEvent(&janela(), &esc);
    EXPECT_FALSE(flutuante.ajustando());
    EXPECT_FALSE(janela().isVisible());
    EXPECT_TRUE(janela().windowFlags().testFlag(Qt::WindowTransparentForInput)) << "click-through again";
    ASSERT_EQ(guardadas.size(), 1u);
    EXPECT_NEAR(guardadas[0].fx, esperada.fx, 1e-9);
    EXPECT_NEAR(guardadas[0].fy, esperada.fy, 1e-9);
    // On a 1280 point wide area this is 0.5 + 100 / 1280 = 0.578. Moving up is negative in Qt and
    // positive in the core, so fy grows too. The tolerance leaves room for whole-pixel window
    // positions.
    EXPECT_NEAR(guardadas[0].fx, 0.5 + 100.0 / area.largura, 0.002);
    EXPECT_NEAR(guardadas[0].fy, 0.5 + 50.0 / area.altura, 0.002);
}

TEST_F(ControleTeclasTest, DoneEndsTheAdjustmentAndAtTheBottomTheHintGoesAbove) {
    prefs.posicaoTeclas = {0.3, 0};
    controle.ajustarPosicao();
    VistaFlutuante& vista = janela().vista();
    // With the sample at the bottom there is no space for the hint beneath it. View coordinates
    // grow downwards, so "above" means that the hint's bottom is less than the sample's top.
    EXPECT_TRUE(vista.dicaEmCima);
    EXPECT_LT(vista.faixaDaDica().bottom(), vista.quadroConteudo().top());
    QTest::mouseClick(vista.botao(), Qt::LeftButton);
    ASSERT_EQ(guardadas.size(), 1u);
    EXPECT_NEAR(guardadas[0].fx, 0.3, 0.002);
    const Retangulo area = Flutuante::areaVisivel(*QGuiApplication::screens()[0]);
    // The stored value is the clamped place, not the 0 it started from: the bottom edge was lifted
    // by one margin, and that margin divided by the area's height is the fraction.
    EXPECT_NEAR(guardadas[0].fy, DesenhoBalao::margem / area.altura, 1e-9) << "its shadow inside the screen";
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, {});
    QCoreApplication::sendEvent(&janela(), &esc);
    EXPECT_EQ(guardadas.size(), 1u) << "Escape after the end does nothing";
}

// Shown once as the balloon, the window kept the balloon's size as the part of it that took
// clicks, and the adjust window is larger: most of it let clicks through, its button among them.
TEST_F(ControleTeclasTest, TheAdjustWindowTakesThePointerWhereverItDrawsEvenAfterTheBalloonShowed) {
    // The balloon is shown and hidden first on purpose, because the input area set for its smaller
    // size is what the adjustment has to replace.
    controle.ligar();
    teclar(ctrlS);
    esperarQuadro();
    controle.desligar();
    controle.ajustarPosicao();
    const std::optional<QRegion> area = plataforma.areaDeEntrada().area(&janela());
    ASSERT_TRUE(area.has_value()) << "the window's input area was left as Qt made it";
    VistaFlutuante& vista = janela().vista();
    EXPECT_TRUE(area->contains(vista.quadroConteudo().center().toPoint())) << "the sample can be dragged";
    // The band is inset by 12 on each side, which leaves its outer border out of the comparison.
    const QRect faixa = vista.faixaDaDica().adjusted(12, 12, -12, -12).toRect();
    // QRegion::contains() with a rectangle is already true on partial overlap. Intersecting and
    // comparing with the full rectangle demands that each point of the band takes clicks.
    EXPECT_EQ(area->intersected(faixa), QRegion(faixa)) << "the hint band, all of it";
    ASSERT_NE(vista.botao(), nullptr);
    EXPECT_TRUE(area->contains(vista.botao()->geometry())) << "the button";
    EXPECT_FALSE(area->contains(QPoint(2, 2))) << "nothing where nothing is drawn";
    controle.balao().flutuante().terminarAjuste();
}

// Escape reaches the adjustment whichever window has the keyboard, and asking for the
// adjustment again, switching the display off or a quick pause end it: each keeps the place.
TEST_F(ControleTeclasTest, EscapeFromAnyWindowAndAskingAgainOrSwitchingOffEndTheAdjustment) {
    const QKeyCombination esc(Qt::Key_Escape);
    Flutuante& flutuante = controle.balao().flutuante();
    struct Caso {
        const char* nome;
        std::function<void()> terminar;
    };
    // Each case supplies one way of ending the adjustment, and the loop applies the same checks to
    // all of them. An ASSERT inside one of these lambdas leaves the lambda, not the test.
    const std::vector<Caso> casos{
        {"Escape while another window has the keyboard",
         [&] {
             ASSERT_TRUE(plataforma.atalhos().apertar(esc));
             // Delivers events the key press may have posted, so that the adjustment has really
             // ended when the loop checks it.
             QCoreApplication::sendPostedEvents();
         }},
        {"asking for the adjustment again", [&] { controle.ajustarPosicao(); }},
        {"switching the display off while it is off", [&] { controle.desligar(); }},
        {"switching the display off while it is on",
         [&] {
             // Switching on while adjusting does not end the adjustment; the desligar() after it
             // is what does, and the place must be stored once, not twice.
             controle.ligar();
             controle.desligar();
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        guardadas.clear();
        // Restored for each case, since the fixture records a stored position without putting it
        // into prefs.
        prefs.posicaoTeclas = {0.25, 0.5};
        controle.ajustarPosicao();
        ASSERT_TRUE(flutuante.ajustando());
        EXPECT_EQ(plataforma.atalhos().nossas(esc).size(), 4u) << "Escape is ours while adjusting";
        // Moves the window directly instead of replaying a drag, because the way of ending is what
        // is under test. The stored fx becomes 0.25 + 100 / 1280 = 0.328.
        janela().move(janela().pos() + QPoint(100, 0));
        caso.terminar();
        EXPECT_FALSE(flutuante.ajustando());
        EXPECT_FALSE(janela().isVisible());
        EXPECT_TRUE(plataforma.atalhos().nossas(esc).empty()) << "and given back after";
        ASSERT_EQ(guardadas.size(), 1u);
        EXPECT_NEAR(guardadas[0].fx, 0.25 + 100.0 / 1280, 0.002) << "the place is kept";
        EXPECT_NEAR(guardadas[0].fy, 0.5, 0.002);
    }
    // The fake answers false when nobody has claimed the key, which shows that the last case
    // released it as well.
    EXPECT_FALSE(plataforma.atalhos().apertar(esc)) << "Escape is no longer taken from anyone";
}

// A balloon flush with a screen's edge had its shadow's margin on the next screen, and so did
// its window: the balloon now keeps that margin inside the screen it shows on.
TEST_F(ControleTeclasTest, AStoredPositionAtTheEdgeKeepsTheBalloonAndItsWindowOnItsScreen) {
    controle.ligar();
    struct Caso {
        const char* nome;
        PosicaoBalao posicao;
        Ponto cursor;
        int tela;
    };
    // Each case places the balloon partly outside its screen before clamping. With {0, 1}, for
    // example, the centre falls on the left edge and the bottom edge on the top one, so it must be
    // pushed right and down.
    const std::vector<Caso> casos{
        {"right edge of the left screen", {1, 0.5}, {400, 300}, 0},
        {"left edge of the right screen", {0, 1}, {1500, 300}, 1},
        {"bottom right corner of the right screen", {1, 0}, {1500, 300}, 1},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        plataforma.definirCursor(caso.cursor);
        prefs.posicaoTeclas = caso.posicao;
        teclar(ctrlS);
        esperarQuadro();
        QScreen* tela = QGuiApplication::screens()[caso.tela];
        // The window is larger than the balloon because it has room for the shadow. This checks
        // the whole window against the screen; the four checks below examine the balloon with its
        // margin against the visible area.
        EXPECT_TRUE(tela->geometry().contains(janela().geometry()))
            << "the window stays on its screen: " << janela().geometry().x() << "," << janela().geometry().y()
            << " " << janela().width() << "x" << janela().height();
        const Retangulo area = Flutuante::areaVisivel(*tela);
        const Retangulo b = quadroDoBalao();
        EXPECT_GE(b.minX(), area.minX() + DesenhoBalao::margem - 1);
        EXPECT_LE(b.maxX(), area.maxX() - DesenhoBalao::margem + 1);
        EXPECT_GE(b.minY(), area.minY() + DesenhoBalao::margem - 1);
        EXPECT_LE(b.maxY(), area.maxY() - DesenhoBalao::margem + 1);
        // Switching off and on empties the labels and hides the balloon, so the next case is a
        // fresh show at its own position and not a repeated shortcut counted as ×2.
        controle.desligar();
        controle.ligar();
    }
}

// Dropped partly off a screen, the sample is brought inside the screen it was dropped on, and
// that place is what is stored: the balloon shows exactly there.
TEST_F(ControleTeclasTest, ASampleDroppedPartlyOffItsScreenIsStoredWhollyInsideIt) {
    struct Caso {
        const char* nome;
        QPoint deslocamento;
        int tela;
    };
    // The offsets are Qt pixels from the middle of the left screen, so positive y is down. From a
    // centre at 640, -900 gives -260, off to the left, while 1000 gives 1640, on the second
    // screen, which starts at 1280.
    const std::vector<Caso> casos{
        {"past the left edge of the left screen", {-900, 0}, 0},
        {"across onto the right screen, its middle there", {1000, 0}, 1},
        {"below the bottom of the left screen", {0, 500}, 0},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        guardadas.clear();
        plataforma.definirCursor({400, 300});
        prefs.posicaoTeclas = {0.5, 0.5};
        controle.ajustarPosicao();
        janela().move(janela().pos() + caso.deslocamento);
        // Asking again ends the adjustment, and this is when the clamped place is stored.
        controle.ajustarPosicao();
        ASSERT_EQ(guardadas.size(), 1u);
        const PosicaoBalao p = guardadas[0];

        QScreen* tela = QGuiApplication::screens()[caso.tela];
        // A stored position consists of fractions and names no screen, so it is turned back into a
        // rectangle using the area of the screen the sample should have landed on.
        const Retangulo area = Flutuante::areaVisivel(*tela);
        // The sample's own size.
        const QSizeF t = DesenhoBalao::tamanhoBalao({"Ctrl+C"}, ControleTeclas::pontos);
        const Retangulo guardado = p.quadro({t.width(), t.height()}, area);
        EXPECT_GE(guardado.minX(), area.minX() + DesenhoBalao::margem - 0.5);
        EXPECT_LE(guardado.maxX(), area.maxX() - DesenhoBalao::margem + 0.5);
        EXPECT_GE(guardado.minY(), area.minY() + DesenhoBalao::margem - 0.5);
        EXPECT_LE(guardado.maxY(), area.maxY() - DesenhoBalao::margem + 0.5);
        // Clamping the stored rectangle again must change nothing, to exact equality. Otherwise
        // the balloon would appear slightly away from where the user saw the sample settle.
        EXPECT_EQ(Flutuante::naArea(guardado, area), guardado) << "shown where it was stored";
    }
}

TEST_F(ControleTeclasTest, WithoutACompositorTheWindowIsCutToTheCapsule) {
    controle.ligar();
    teclar(ctrlS);
    EXPECT_TRUE(janela().mask().isEmpty());
    // The mask has to follow the compositor's change on a window already on the screen, with no
    // further key and no new show; turning it back on below must remove the mask again.
    plataforma.compositor().definir(false);
    const QRegion mascara = janela().mask();
    ASSERT_FALSE(mascara.isEmpty());
    const QRectF capsula = janela().vista().quadroConteudo();
    EXPECT_TRUE(mascara.contains(capsula.center().toPoint()));
    EXPECT_FALSE(mascara.contains(QPoint(2, 2))) << "the shadow's margin is not drawn over";
    // The top left of the capsule's bounding rectangle lies outside its rounded outline, so a mask
    // that was just that rectangle would fail here.
    EXPECT_FALSE(mascara.contains(capsula.topLeft().toPoint())) << "nor the rounded corner";
    const QImage imagem = teste::renderizar(janela());
    EXPECT_EQ(qAlpha(imagem.pixel(2, 2)), 0);
    plataforma.compositor().definir(true);
    EXPECT_TRUE(janela().mask().isEmpty());
}

// --- the permission dialogs ----------------------------------------------------------------

class PermissaoTest : public testing::Test {
protected:
    PermissaoTest() {
        // Answers from the flag at each call, so a test can grant the permission between two ticks
        // of the poll.
        servicos.temPermissao = [this] { return concedida; };
        servicos.pedirAoSistema = [this] { ++pedidosAoSistema; };
        servicos.appDaFrente = &plataforma.appDaFrente();
        servicos.pacote = &pacote;
        // Stands in for the modal question: it records the message and both button texts, and runs
        // dentro while the alert still counts as open, which lets a test make requests from inside
        // it. The return value is the user's answer.
        servicos.perguntar = [this](const QString& m, const QString& a, const QString& r) {
            perguntas.push_back({m, a, r});
            if (dentro) dentro();
            return aceitar;
        };
        servicos.informar = [this](const QString& m) { informados.push_back(m); };
    }
    ~PermissaoTest() override {
        // The waiting timer is reached through a static function and so is not owned by this
        // fixture. It is stopped and its deletion carried out here, or it could tick in a later
        // test with callbacks into a destroyed fixture.
        if (const QTimer* t = Permissao::espera()) const_cast<QTimer*>(t)->stop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    falsa::PlataformaFalsa plataforma;
    // Leaves texts untranslated, which is why the expected messages in these tests are the
    // Portuguese originals.
    PacoteSemTraducao pacote;
    Permissao::Servicos servicos;
    bool concedida = false;
    bool aceitar = true;
    int pedidosAoSistema = 0;
    int reaberturas = 0;
    std::function<void()> dentro;
    std::vector<QStringList> perguntas;
    QStringList informados;
};

TEST_F(PermissaoTest, AskingRequestsAndPollsUntilGrantedThenCallsBackOnce) {
    int liberacoes = 0;
    Permissao::pedir(servicos, [&] { ++liberacoes; });
    ASSERT_EQ(perguntas.size(), 1u);
    EXPECT_EQ(perguntas[0], (QStringList{"Para mostrar as teclas, o Tarvelo precisa da permissão de Monitoramento "
                                         "de Entrada.",
                                         "Abrir Ajustes", "Agora não"}));
    EXPECT_EQ(pedidosAoSistema, 1);
    ASSERT_NE(Permissao::espera(), nullptr);
    EXPECT_EQ(Permissao::espera()->interval(), 1000);
    // Thirty refusals in a row neither call back nor end the wait.
    for (int i = 0; i < 30; ++i) disparar(Permissao::espera());
    EXPECT_EQ(liberacoes, 0);
    concedida = true;
    // The pointer is kept because the timer ends its work during the tick. It can still be read
    // afterwards, since its deletion waits for the deferred delete events, which this test does
    // not run.
    const QTimer* espera = Permissao::espera();
    disparar(espera);
    EXPECT_EQ(liberacoes, 1);
    EXPECT_FALSE(espera->isActive());
}

TEST_F(PermissaoTest, ThePollGivesUpAfterTwoMinutes) {
    int liberacoes = 0;
    Permissao::pedir(servicos, [&] { ++liberacoes; });
    const QTimer* espera = Permissao::espera();
    // At one tick a second, 119 ticks fall one short of two minutes and the timer must still be
    // running; the 120th stops it.
    for (int i = 0; i < 119; ++i) disparar(espera);
    EXPECT_TRUE(espera->isActive());
    disparar(espera);
    EXPECT_FALSE(espera->isActive());
    // Deletion is deferred, so the events are delivered by hand before checking that espera() has
    // gone back to null and does not point at a deleted timer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Permissao::espera(), nullptr);
    EXPECT_EQ(liberacoes, 0);
}

TEST_F(PermissaoTest, ASecondRequestWhileAnAlertIsOpenIsDroppedAndARefusalGivesTheFocusBack) {
    const AppAtiva outra{42, 4242};
    plataforma.appDaFrente().definirFrente(outra);
    aceitar = false;
    dentro = [this] {
        dentro = nullptr;
        EXPECT_TRUE(Permissao::avisoAberto());
        // Both kinds of request are made while the first alert is open. Neither may add a
        // question, so the list still has one entry when the outer call returns.
        Permissao::pedir(servicos, [] {});
        Permissao::pedirReabrir(servicos);
    };
    Permissao::pedir(servicos, [] {});
    EXPECT_EQ(perguntas.size(), 1u);
    EXPECT_FALSE(Permissao::avisoAberto());
    EXPECT_EQ(pedidosAoSistema, 0);
    // The other application was in front when the alert opened, and it is activated exactly once
    // after the refusal.
    EXPECT_EQ(plataforma.appDaFrente().ativacoes(), std::vector<AppAtiva>{outra});
}

TEST_F(PermissaoTest, AcceptingTheRelaunchRunsItAndDecliningDoesNot) {
    Permissao::pedirReabrir(servicos, [&] { ++reaberturas; });
    EXPECT_EQ(perguntas.at(0), (QStringList{"Falta só reabrir o Tarvelo.", "Reabrir", "Agora não"}));
    EXPECT_EQ(reaberturas, 1);
    aceitar = false;
    Permissao::pedirReabrir(servicos, [&] { ++reaberturas; });
    EXPECT_EQ(reaberturas, 1);
    // No missing piece has been reported through servicos.falta here, so the user is asked about a
    // relaunch and not merely informed.
    EXPECT_TRUE(informados.isEmpty());
}

TEST_F(PermissaoTest, WhereTheDesktopLacksWhatReadingNeedsNoRelaunchIsOfferedButWhatIsMissing) {
    struct Caso {
        const char* nome;
        Escuta::Falta falta;
        QString dito;
    };
    const std::vector<Caso> casos{
        {"no XInput 2", Escuta::Falta::xinput2,
         "O Tarvelo não consegue ler o teclado: falta ao servidor X a extensão XInput 2."},
        {"no XKB", Escuta::Falta::xkb, "O Tarvelo não consegue ler o teclado: falta ao servidor X a extensão XKB."},
        {"something else", Escuta::Falta::desconhecida, "O Tarvelo não consegue ler o teclado deste servidor X."},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        informados.clear();
        // Replaced on each turn, as it refers to the loop's current case. A reported lack turns
        // the request into a message: nothing is asked and the relaunch callback does not run,
        // since starting again would not supply the extension.
        servicos.falta = [&] { return caso.falta; };
        Permissao::pedirReabrir(servicos, [&] { ++reaberturas; });
        EXPECT_EQ(informados, QStringList{caso.dito});
        EXPECT_TRUE(perguntas.empty());
        EXPECT_EQ(reaberturas, 0);
        EXPECT_FALSE(Permissao::avisoAberto());
    }
}

TEST_F(PermissaoTest, TheKeystrokeDisplayOnX11SaysWhatIsMissingInsteadOfOfferingARelaunch) {
    ControleTeclas controle(plataforma, pacote);
    plataforma.escuta().aceitarLigar(false);
    plataforma.escuta().definirFalta(Escuta::Falta::xinput2);
    controle.pedirReabrir = [&] {
        // Takes the controller's own services and replaces just the two dialogs. The reason for
        // the failure therefore still comes from the controller, so the test covers the way from
        // the listener's report to the message.
        Permissao::Servicos s = controle.servicosDePermissao();
        s.perguntar = servicos.perguntar;
        s.informar = servicos.informar;
        Permissao::pedirReabrir(s, [&] { ++reaberturas; });
    };
    controle.ligar();
    EXPECT_FALSE(controle.ligado());
    EXPECT_EQ(informados.size(), 1);
    EXPECT_TRUE(perguntas.empty());
}

TEST_F(PermissaoTest, TheRealAlertAnswersWithItsFirstButton) {
    servicos.perguntar = nullptr;
    // Queued before the request because the real alert blocks in its own event loop. The timer
    // fires inside that loop, finds the alert as the active modal widget and clicks it; queued
    // afterwards it would never be reached.
    QTimer::singleShot(0, [] {
        auto* alerta = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(alerta, nullptr);
        EXPECT_EQ(alerta->text(), "Falta só reabrir o Tarvelo.");
        for (QAbstractButton* b : alerta->buttons()) {
            // The button is found by its text, so the test does not depend on the order in which
            // the platform's style arranges the buttons.
            if (b->text() == "Reabrir") b->click();
        }
    });
    Permissao::pedirReabrir(servicos, [&] { ++reaberturas; });
    EXPECT_EQ(reaberturas, 1);
}

}  // namespace
}  // namespace tarvelo
