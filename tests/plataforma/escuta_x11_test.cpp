// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard listener and its grab sensor against a real server, typed into with xdotool
// (XTest), which reaches the server exactly as a keyboard does.
#include "plataforma/x11/codigo_da_tecla.h"
#include "plataforma/x11/entrada_segura_x11.h"
#include "plataforma/x11/escuta_x11.h"

#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace tarvelo {

void PrintTo(const Tecla& t, std::ostream* os) {
    *os << "{codigo " << t.codigo << ", mods " << t.modificadores.rawValue << ", base \"" << t.base
        << "\", digitado \"" << t.digitado << "\", repeticao " << t.repeticao << "}";
}

namespace {

using M = Modificadores;
using x11::EscutaX11;

constexpr int espera = 5000;  // ms

void xdotool(const QStringList& argumentos) {
    ASSERT_EQ(QProcess::execute("xdotool", argumentos), 0) << argumentos.join(' ').toStdString();
}

void setxkbmap(const QStringList& argumentos) {
    ASSERT_EQ(QProcess::execute("setxkbmap", argumentos), 0) << argumentos.join(' ').toStdString();
}

// Another client that holds the keyboard, as a password prompt or a screen locker does.
class Prendedor {
public:
    Prendedor() {
        int tela = 0;
        c_ = xcb_connect(nullptr, &tela);
        xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        janela_ = xcb_generate_id(c_);
        const std::uint32_t sobreposta = 1;
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, janela_, s->root, 0, 0, 50, 50, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          s->root_visual, XCB_CW_OVERRIDE_REDIRECT, &sobreposta);
        xcb_map_window(c_, janela_);
        auto* r = xcb_grab_keyboard_reply(c_, xcb_grab_keyboard(c_, 1, janela_, XCB_CURRENT_TIME,
                                                                XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
                                          nullptr);
        preso_ = r != nullptr && r->status == XCB_GRAB_STATUS_SUCCESS;
        std::free(r);
    }
    ~Prendedor() { soltar(); }
    void soltar() {
        if (c_ == nullptr) return;
        xcb_ungrab_keyboard(c_, XCB_CURRENT_TIME);
        std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
        xcb_disconnect(c_);
        c_ = nullptr;
    }
    bool preso() const { return preso_; }

private:
    xcb_connection_t* c_ = nullptr;
    xcb_window_t janela_ = 0;
    bool preso_ = false;
};

class EscutaNoX : public testing::Test {
protected:
    void SetUp() override {
        escuta.aoTeclar = [this](const Tecla& t) { teclas.push_back(t); };
    }
    void TearDown() override { escuta.desligar(); }

    // Types the keys, then a final F12 as a marker, and waits for the marker.
    std::vector<Tecla> digitar(const QStringList& teclasXdotool) {
        teclas.clear();
        xdotool(QStringList{"key", "--delay", "20"} + teclasXdotool + QStringList{"F12"});
        const bool chegou = QTest::qWaitFor([&] { return !teclas.empty() && teclas.back().codigo == 111; }, espera);
        EXPECT_TRUE(chegou) << "the marker key never arrived";
        if (chegou) teclas.pop_back();
        return teclas;
    }

    EscutaX11 escuta;
    std::vector<Tecla> teclas;
};

TEST_F(EscutaNoX, ReadsKeysWithTheirCodeModifiersCharacterAndText) {
    ASSERT_TRUE(escuta.ligar());
    struct Caso {
        const char* xdotool;
        Tecla esperada;
    };
    const std::vector<Caso> casos{
        {"a", {0, M{}, "a", "a", false}},
        {"shift+a", {0, M::shift, "a", "A", false}},
        {"ctrl+z", {6, M::control, "z", "\x1a", false}},
        {"ctrl+alt+super+l", {37, M{M::control, M::option, M::command}, "l", "\x0c", false}},
        {"alt+e", {14, M::option, "e", "e", false}},
        {"Return", {36, M{}, "", "\r", false}},
        {"shift+Tab", {48, M::shift, "", "", false}},
        {"F5", {96, M{}, "", "", false}},
        {"space", {49, M{}, " ", " ", false}},
        {"KP_Enter", {76, M{}, "", "\r", false}},
        {"Left", {123, M{}, "", "", false}},
        {"1", {18, M{}, "1", "1", false}},
        {"shift+1", {18, M::shift, "1", "!", false}},
        {"Print", {EscutaX11::semCodigo, M{}, "", "", false}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.xdotool);
        const std::vector<Tecla> lidas = digitar({caso.xdotool});
        // Modifier keys are key presses too: only the last press is the key itself.
        ASSERT_FALSE(lidas.empty());
        EXPECT_EQ(lidas.back(), caso.esperada);
    }
}

TEST_F(EscutaNoX, TheCharacterFollowsTheLayoutAndTheModifierStateFollowsLocks) {
    ASSERT_TRUE(escuta.ligar());
    setxkbmap({"de"});
    // The German layout swaps Y and Z: the key at Z's place now prints "y".
    std::vector<Tecla> lidas = digitar({"ctrl+y"});
    setxkbmap({"us"});
    ASSERT_FALSE(lidas.empty());
    EXPECT_EQ(lidas.back().codigo, 6);
    EXPECT_EQ(lidas.back().base, "y");
    EXPECT_EQ(lidas.back().modificadores, M::control);

    lidas = digitar({"Caps_Lock", "a", "Caps_Lock", "a"});
    ASSERT_EQ(lidas.size(), 4u);
    EXPECT_EQ(lidas[1].digitado, "A");
    EXPECT_EQ(lidas[1].modificadores, M{}) << "Caps Lock is no modifier of ours";
    EXPECT_EQ(lidas[3].digitado, "a");
}

TEST_F(EscutaNoX, KeysTypedWhileAnotherClientHoldsTheKeyboardNeverArriveButAreNoticed) {
    ASSERT_TRUE(escuta.ligar());
    EXPECT_FALSE(escuta.tecladoPreso());
    {
        Prendedor prendedor;
        ASSERT_TRUE(prendedor.preso());
        teclas.clear();
        xdotool({"type", "--delay", "20", "secret"});
        EXPECT_TRUE(QTest::qWaitFor([&] { return escuta.tecladoPreso(); }, espera));
        EXPECT_TRUE(teclas.empty()) << teclas.size() << " keys leaked through the grab";
    }
    EXPECT_TRUE(escuta.tecladoPreso()) << "nothing says the grab ended until a key gets through";
    const std::vector<Tecla> depois = digitar({"b"});
    ASSERT_EQ(depois.size(), 1u);
    EXPECT_EQ(depois[0].base, "b");
    EXPECT_FALSE(escuta.tecladoPreso());
}

TEST_F(EscutaNoX, KeysOfAllNormalTypingAreNeverTakenForAGrab) {
    ASSERT_TRUE(escuta.ligar());
    QStringList muitas;
    for (int i = 0; i < 40; ++i) muitas << "a" << "ctrl+z";
    teclas.clear();
    xdotool(QStringList{"key", "--delay", "1"} + muitas + QStringList{"F12"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !teclas.empty() && teclas.back().codigo == 111; }, espera));
    EXPECT_FALSE(escuta.tecladoPreso());
}

// Sets the server's key repeat for the test and puts it back after.
class RepeticaoDoServidor {
public:
    explicit RepeticaoDoServidor(const QStringList& argumentos) {
        if (!argumentos.isEmpty()) {
            EXPECT_EQ(QProcess::execute("xset", argumentos), 0);
        }
    }
    ~RepeticaoDoServidor() {
        EXPECT_EQ(QProcess::execute("xset", {"r", "on"}), 0);
        EXPECT_EQ(QProcess::execute("xset", {"r", "53"}), 0);
    }
};

// The server repeats a held key for the focused window alone: no raw event carries the
// repeats. The listener hands them on as the server makes them, and only while it does.
TEST_F(EscutaNoX, AHeldKeyRepeatsAsTheServerRepeatsItUntilItIsReleased) {
    struct Caso {
        const char* nome;
        QStringList xset;
        QStringList xdotool;
        bool repete;
        // What the last repeat types, when it repeats.
        std::string ultima;
    };
    const std::vector<Caso> casos{
        {"a held letter", {}, {"keydown", "x", "sleep", "1", "keyup", "x"}, true, "x"},
        {"Shift pressed while it is held",
         {},
         {"keydown", "x", "sleep", "0.9", "keydown", "shift", "sleep", "0.3", "keyup", "x", "keyup", "shift"},
         true,
         "X"},
        {"repeats switched off", {"r", "off"}, {"keydown", "x", "sleep", "1", "keyup", "x"}, false, ""},
        {"this key's repeat switched off", {"-r", "53"}, {"keydown", "x", "sleep", "1", "keyup", "x"}, false, ""},
    };
    ASSERT_TRUE(escuta.ligar());
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        RepeticaoDoServidor repeticao(caso.xset);
        teclas.clear();
        // The event loop runs meanwhile: that is where repeats are made.
        QProcess segurar;
        segurar.start("xdotool", caso.xdotool);
        ASSERT_TRUE(QTest::qWaitFor([&] { return segurar.state() == QProcess::NotRunning; }, espera));
        ASSERT_EQ(segurar.exitCode(), 0);
        // A marker: everything typed before it has come.
        xdotool({"key", "F12"});
        ASSERT_TRUE(QTest::qWaitFor([&] { return !teclas.empty() && teclas.back().codigo == 111; }, espera));
        std::vector<Tecla> lidas = teclas;
        // Shift is a key press of its own: only the x key's presses count.
        std::erase_if(lidas, [](const Tecla& t) { return t.base != "x"; });
        ASSERT_FALSE(lidas.empty());
        EXPECT_FALSE(lidas.front().repeticao) << "the press itself";
        if (!caso.repete) {
            EXPECT_EQ(lidas.size(), 1u);
            continue;
        }
        EXPECT_GE(lidas.size(), 4u) << "a press and its repeats";
        for (std::size_t i = 1; i < lidas.size(); ++i) {
            EXPECT_TRUE(lidas[i].repeticao) << i;
            EXPECT_EQ(lidas[i].codigo, 7) << i;
        }
        EXPECT_EQ(lidas.back().digitado, caso.ultima) << testing::PrintToString(lidas);
        EXPECT_TRUE(digitar({}).empty()) << "no repeat after the release";
    }
}

TEST_F(EscutaNoX, StartsOnceStopsSilentlyAndHearsNothingWhenOff) {
    EXPECT_TRUE(escuta.ligar());
    EXPECT_TRUE(escuta.ligar());
    EXPECT_TRUE(escuta.ativa());
    escuta.desligar();
    escuta.desligar();
    EXPECT_FALSE(escuta.ativa());
    teclas.clear();
    xdotool({"key", "a"});
    // Listening again and typing a marker: anything typed while off would come first.
    ASSERT_TRUE(escuta.ligar());
    const std::vector<Tecla> lidas = digitar({});
    EXPECT_TRUE(lidas.empty());
}

TEST(EntradaSeguraNoX, IsTheGrabSensorWhileWatchingAndNothingOtherwise) {
    EscutaX11 escuta;
    x11::EntradaSeguraX11 entrada(escuta);
    ASSERT_TRUE(escuta.ligar());
    Prendedor prendedor;
    ASSERT_TRUE(prendedor.preso());
    xdotool({"key", "x"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return escuta.tecladoPreso(); }, espera));
    EXPECT_FALSE(entrada.ativa()) << "not watching yet";
    entrada.vigiar();
    EXPECT_TRUE(entrada.ativa());
    entrada.parar();
    EXPECT_FALSE(entrada.ativa());
}

TEST(CodigoDaTecla, MapsEveryKeyOfAFullKeyboardByPlaceAndLeavesTheRestOut) {
    struct Caso {
        std::uint32_t evdev;
        std::optional<std::uint16_t> codigo;
    };
    const std::vector<Caso> casos{
        {30, 0},    {38, 37},   {19, 15},   {20, 17},   {21, 16},  {35, 4},  {44, 6},    {16, 12},
        {11, 29},   {2, 18},    {57, 49},   {28, 36},   {96, 76},  {1, 53},  {14, 51},   {111, 117},
        {59, 122},  {88, 111},  {183, 105}, {190, 90},  {105, 123}, {103, 126}, {102, 115}, {109, 121},
        {86, 10},   {41, 50},   {43, 42},   {82, 82},   {73, 92},  {125, 55}, {29, 59},   {100, 61},
        {99, std::nullopt}, {70, std::nullopt}, {119, std::nullopt}, {0, std::nullopt}, {255, std::nullopt},
        {100000, std::nullopt},
    };
    for (const Caso& c : casos) EXPECT_EQ(x11::codigoDaTecla(c.evdev), c.codigo) << c.evdev;
}

}  // namespace
}  // namespace tarvelo
