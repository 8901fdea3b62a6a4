// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/variantes_de_trava.h"
#include "plataforma/x11/atalhos_x11.h"

#include <QLoggingCategory>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace tarvelo {
namespace {

using x11::AtalhosX11;

constexpr int espera = 5000;  // ms, bound of every wait for the server
constexpr QKeyCombination ctrlAltSuper(Qt::Key tecla) {
    return QKeyCombination(Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier, tecla);
}
// Control, Mod1 (Alt) and Mod4 (Super) in the server's default keymap.
constexpr std::uint16_t mascaraCtrlAltSuper = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;
constexpr std::uint16_t numLock = XCB_MOD_MASK_2;

void executar(const QString& programa, const QStringList& argumentos) {
    ASSERT_EQ(QProcess::execute(programa, argumentos), 0) << (programa + ' ' + argumentos.join(' ')).toStdString();
}

std::uint16_t mascaraDe(std::uint8_t variante) {
    std::uint16_t m = mascaraCtrlAltSuper;
    if (variante & VariantesDeTrava::numLock) m |= numLock;
    if (variante & VariantesDeTrava::capsLock) m |= XCB_MOD_MASK_LOCK;
    return m;
}

// Another X client that grabs keys, as another program's global shortcut would.
class OutroCliente {
public:
    OutroCliente() : c_(xcb_connect(nullptr, nullptr)) {
        raiz_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
    }
    ~OutroCliente() { xcb_disconnect(c_); }
    OutroCliente(const OutroCliente&) = delete;
    OutroCliente& operator=(const OutroCliente&) = delete;

    // The key that types `simbolo` unshifted in the current layout.
    std::uint8_t tecla(std::uint32_t simbolo) {
        const xcb_setup_t* setup = xcb_get_setup(c_);
        const auto quantas = std::uint8_t(setup->max_keycode - setup->min_keycode + 1);
        xcb_get_keyboard_mapping_reply_t* mapa =
            xcb_get_keyboard_mapping_reply(c_, xcb_get_keyboard_mapping(c_, setup->min_keycode, quantas), nullptr);
        std::uint8_t achada = 0;
        if (mapa != nullptr) {
            const xcb_keysym_t* s = xcb_get_keyboard_mapping_keysyms(mapa);
            for (int t = 0; t < quantas && achada == 0; ++t) {
                if (s[t * mapa->keysyms_per_keycode] == simbolo) achada = std::uint8_t(setup->min_keycode + t);
            }
        }
        std::free(mapa);
        return achada;
    }
    // The X error code of the grab, or 0.
    int agarrar(std::uint8_t tecla, std::uint16_t mascara) {
        xcb_generic_error_t* erro = xcb_request_check(
            c_, xcb_grab_key_checked(c_, 0, raiz_, mascara, tecla, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        const int codigo = erro != nullptr ? erro->error_code : 0;
        std::free(erro);
        return codigo;
    }
    // Whether every lock variant of Control+Alt+Super+key is free (they are taken, then let go).
    bool tudoLivre(std::uint8_t tecla) {
        bool livre = true;
        for (const std::uint8_t v : VariantesDeTrava::todas) {
            if (agarrar(tecla, mascaraDe(v)) != 0) livre = false;
        }
        for (const std::uint8_t v : VariantesDeTrava::todas) xcb_ungrab_key(c_, tecla, raiz_, mascaraDe(v));
        xcb_flush(c_);
        return livre;
    }

private:
    xcb_connection_t* c_;
    xcb_window_t raiz_ = XCB_WINDOW_NONE;
};

class AtalhosNoX : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(servico.preparar(), 0);
        servico.aoApertar = [this](std::uint32_t numero) { apertos.push_back(numero); };
        teclaL = outro.tecla('l');
        ASSERT_NE(teclaL, 0);
    }
    void TearDown() override {
        // The server outlives each test: leave it with the layout and locks it had.
        if (mudouLayout) executar("setxkbmap", {"-layout", "us"});
    }
    bool esperarApertos(std::size_t n) {
        return QTest::qWaitFor([&] { return apertos.size() >= n; }, espera);
    }

    AtalhosX11 servico;
    OutroCliente outro;
    std::vector<std::uint32_t> apertos;
    std::uint8_t teclaL = 0;
    bool mudouLayout = false;
};

TEST_F(AtalhosNoX, APressComesOnceWhateverLockKeysAreOn) {
    ASSERT_EQ(servico.registrar(7, ctrlAltSuper(Qt::Key_L)), 0);
    // Each row switches one lock key; after the last two both are off again.
    const std::vector<std::pair<const char*, const char*>> linhas{
        {"none", nullptr}, {"NumLock", "Num_Lock"}, {"NumLock and CapsLock", "Caps_Lock"},
        {"CapsLock", "Num_Lock"}, {"none again", "Caps_Lock"}};
    for (const auto& [nome, trava] : linhas) {
        SCOPED_TRACE(nome);
        if (trava != nullptr) executar("xdotool", {"key", trava});
        const std::size_t antes = apertos.size();
        executar("xdotool", {"key", "ctrl+alt+super+l"});
        ASSERT_TRUE(esperarApertos(antes + 1));
        EXPECT_EQ(apertos.back(), 7U);
    }
}

TEST_F(AtalhosNoX, AHeldCombinationIsOnePressAndOthersStayApart) {
    ASSERT_EQ(servico.registrar(1, ctrlAltSuper(Qt::Key_L)), 0);
    ASSERT_EQ(servico.registrar(2, ctrlAltSuper(Qt::Key_R)), 0);
    // A short delay and a fast rate: holding the key for half a second repeats it often.
    executar("xset", {"r", "on"});
    executar("xset", {"r", "rate", "100", "50"});
    executar("xdotool", {"keydown", "ctrl+alt+super+l"});
    ASSERT_TRUE(esperarApertos(1));
    QTest::qWait(500);
    executar("xdotool", {"keyup", "ctrl+alt+super+l"});
    // The server keeps the order: once R is in, every repeat of L was handled.
    executar("xdotool", {"key", "ctrl+alt+super+r", "ctrl+alt+super+l"});
    ASSERT_TRUE(esperarApertos(3));
    executar("xset", {"r", "rate", "660", "25"});
    EXPECT_EQ(apertos, (std::vector<std::uint32_t>{1, 2, 1}));
}

TEST_F(AtalhosNoX, AnyVariantHeldElsewhereFailsTheWholeCombinationAndNothingOfOursStays) {
    for (const std::uint8_t variante : VariantesDeTrava::todas) {
        SCOPED_TRACE(int(variante));
        {
            OutroCliente dono;
            ASSERT_EQ(dono.agarrar(teclaL, mascaraDe(variante)), 0);
            EXPECT_EQ(servico.registrar(1, ctrlAltSuper(Qt::Key_L)), XCB_ACCESS);
        }
        // The holder is gone: had any variant of ours stayed, it would still be taken. The
        // server reads each client's requests in its own time, hence the wait.
        EXPECT_TRUE(QTest::qWaitFor([&] { return outro.tudoLivre(teclaL); }, espera));
    }
    EXPECT_EQ(servico.teclaDe(1), std::nullopt);
}

TEST_F(AtalhosNoX, UnregisteringOrTheSameCombinationTwiceLeavesOthersFree) {
    ASSERT_EQ(servico.registrar(1, ctrlAltSuper(Qt::Key_L)), 0);
    EXPECT_EQ(outro.agarrar(teclaL, mascaraCtrlAltSuper), XCB_ACCESS);
    // Ours already: a second number may not share it.
    EXPECT_EQ(servico.registrar(2, ctrlAltSuper(Qt::Key_L)), XCB_ACCESS);
    servico.desregistrar(2);
    EXPECT_EQ(servico.teclaDe(1), teclaL);

    servico.desregistrar(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return outro.tudoLivre(teclaL); }, espera));
    servico.desregistrar(1);  // twice is harmless
}

TEST_F(AtalhosNoX, ALayoutSwitchMovesTheCombinationToTheKeyThatNowTypesTheLetter) {
    ASSERT_EQ(servico.registrar(3, ctrlAltSuper(Qt::Key_L)), 0);
    mudouLayout = true;
    executar("setxkbmap", {"-layout", "us", "-variant", "dvorak"});
    const std::uint8_t novaL = outro.tecla('l');
    ASSERT_NE(novaL, teclaL);
    ASSERT_TRUE(QTest::qWaitFor([&] { return servico.teclaDe(3) == novaL; }, espera));

    executar("xdotool", {"key", "ctrl+alt+super+l"});
    ASSERT_TRUE(esperarApertos(1));
    EXPECT_EQ(apertos, std::vector<std::uint32_t>{3});
    // The key that typed the letter before is let go.
    EXPECT_TRUE(QTest::qWaitFor([&] { return outro.tudoLivre(teclaL); }, espera));

    executar("setxkbmap", {"-layout", "us"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return servico.teclaDe(3) == teclaL; }, espera));
}

TEST_F(AtalhosNoX, NoKeyTypesItOrNoServerFailsWithAStatus) {
    EXPECT_EQ(servico.registrar(1, ctrlAltSuper(Qt::Key_Eacute)), Atalhos::semTecla);
    EXPECT_EQ(servico.teclaDe(1), std::nullopt);

    AtalhosX11 semPreparo;
    EXPECT_EQ(semPreparo.registrar(1, ctrlAltSuper(Qt::Key_L)), Atalhos::semConexao);

    const QByteArray display = qgetenv("DISPLAY");
    qputenv("DISPLAY", ":65000");  // no server there
    AtalhosX11 semServidor;
    const int status = semServidor.preparar();
    qputenv("DISPLAY", display);
    EXPECT_EQ(status, Atalhos::semConexao);
}

}  // namespace
}  // namespace tarvelo
