// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/atalho_global.h"

#include "../app/auxiliares.h"
#include "plataforma/falsa/atalhos_falsos.h"
#include "plataforma/variantes_de_trava.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <utility>

namespace tarvelo {
namespace {

using falsa::AtalhosFalsos;
using std::chrono::milliseconds;

// Drives global hotkeys against a fake platform service, with the retry clock in the test's hands.
// Each hotkey gets a delay function that only stores the retry in adiados; passarUmSegundo later
// runs the oldest one, so ten attempts take no real time. Presses enter through the fake service
// and reach the hotkey's action only when rodarFila lets Qt deliver its queue. The tests then
// compare the service's attempt counts, the variants it holds and the captured log.
constexpr Qt::KeyboardModifiers ctrlAltSuper{Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier};
constexpr QKeyCombination L(ctrlAltSuper, Qt::Key_L);
constexpr QKeyCombination R(ctrlAltSuper, Qt::Key_R);
// What nossas reports when a combination is held whole, in every lock-key variant; a partial hold
// would give a smaller set.
const std::set<std::uint8_t> todasAsVariantes{0, 1, 2, 3};

class AtalhoGlobalTest : public testing::Test {
protected:
    // The hotkeys are locals of the test bodies, so they are destroyed before these fixture
    // members, which they and their retries refer to.
    AtalhosFalsos servico;
    teste::CapturaDiario diario{"ravessa"};
    // The retries waiting for their time, oldest first.
    std::deque<std::pair<milliseconds, std::function<void()>>> adiados;
    int apertosL = 0;

    std::unique_ptr<AtalhoGlobal> criar(QKeyCombination c, std::function<void()> aoApertar = [] {}) {
        // The label ends in the key code turned into a character, which works because Qt's codes
        // for letter keys equal their upper-case ASCII codes: Key_L gives Ctrl+Alt+Super+L, the
        // text expected in the log.
        return std::make_unique<AtalhoGlobal>(
            servico, c.key(), c.keyboardModifiers(), QStringLiteral("Ctrl+Alt+Super+") + QChar(char(c.key())),
            std::move(aoApertar),
            [this](milliseconds atraso, std::function<void()> f) { adiados.emplace_back(atraso, std::move(f)); });
    }
    std::unique_ptr<AtalhoGlobal> criarL() { return criar(L, [this] { ++apertosL; }); }

    // Lets the oldest waiting retry run, as its timer would; false when none waits.
    bool passarUmSegundo() {
        if (adiados.empty()) return false;
        // The entry is moved out and removed before it runs, because a failed retry appends its
        // successor to this same queue. Afterwards adiados holds just what still waits.
        auto [atraso, f] = std::move(adiados.front());
        adiados.pop_front();
        EXPECT_EQ(atraso, milliseconds(1000));
        f();
        return true;
    }
    // Also runs retries that are queued while it works, and counts those that turn out to do
    // nothing. It ends only because each round of attempts is limited.
    int passarTudo() {
        int passos = 0;
        while (passarUmSegundo()) ++passos;
        return passos;
    }
    static void rodarFila() { QCoreApplication::processEvents(); }
};

TEST_F(AtalhoGlobalTest, NumbersFollowOnAndAreNeverHandedOutAgain) {
    auto a = criarL();
    auto b = criar(R);
    EXPECT_EQ(b->numero, a->numero + 1);
    // With a holding n and b holding n + 1, the next hotkey must get n + 2 even though n + 1 is
    // free again. A late press that carries the old number then cannot reach a newer hotkey.
    b.reset();
    EXPECT_EQ(criar(R)->numero, a->numero + 2);
}

TEST_F(AtalhoGlobalTest, RegistersAtOnceAndAPressRunsItsActionOnceAfterTheHandlerReturned) {
    QThread* linhaDoApertar = nullptr;
    auto a = criar(L, [&] {
        ++apertosL;
        linhaDoApertar = QThread::currentThread();
    });
    EXPECT_TRUE(a->registrado());
    EXPECT_EQ(servico.deNumero(a->numero), L);
    EXPECT_EQ(servico.nossas(L), todasAsVariantes);
    EXPECT_EQ(a->tecla, std::uint32_t(Qt::Key_L));
    EXPECT_EQ(a->modificadores, std::uint32_t(ctrlAltSuper.toInt()));

    // Whatever lock keys are on.
    for (const std::uint8_t travas : VariantesDeTrava::todas) {
        const int antes = apertosL;
        ASSERT_TRUE(servico.apertar(L, travas));
        // The press must only queue the action: the count is unchanged when apertar returns and
        // one higher after the queue has run.
        EXPECT_EQ(apertosL, antes) << "ran inside the platform's handler";
        rodarFila();
        EXPECT_EQ(apertosL, antes + 1);
    }
    EXPECT_EQ(apertosL, 4);
    EXPECT_EQ(linhaDoApertar, QCoreApplication::instance()->thread());
    EXPECT_TRUE(adiados.empty());
    EXPECT_TRUE(diario.linhas().isEmpty());
}

TEST_F(AtalhoGlobalTest, ATakenCombinationIsTriedTenTimesASecondApartAndLoggedOnceAfterTheTenth) {
    servico.ocupar(L);
    auto a = criarL();
    EXPECT_FALSE(a->registrado());
    EXPECT_TRUE(a->tentando());
    // Creation made attempt 1, so this loop runs nine retries, and the log has to stay empty until
    // the tenth attempt has failed.
    for (int tentativa = 2; tentativa <= 10; ++tentativa) {
        EXPECT_TRUE(diario.linhas().isEmpty()) << "before attempt " << tentativa;
        ASSERT_TRUE(passarUmSegundo());
        EXPECT_EQ(servico.tentativas(L), tentativa);
    }
    EXPECT_EQ(diario.linhas(), QStringList{"atalho Ctrl+Alt+Super+L: não registrou (10)"});
    EXPECT_TRUE(adiados.empty()) << "an eleventh attempt waits";
    EXPECT_FALSE(a->registrado());
    EXPECT_FALSE(a->tentando());
    EXPECT_FALSE(servico.apertar(L));
}

TEST_F(AtalhoGlobalTest, ACombinationHeldOnlyInPartIsTakenAndLetGoWhole) {
    // Another program holds the NumLock variant only: the plain one we took first is given back.
    servico.ocupar(L, {VariantesDeTrava::numLock});
    auto a = criarL();
    EXPECT_FALSE(a->registrado());
    EXPECT_TRUE(servico.nossas(L).empty());

    servico.desocupar(L);
    ASSERT_TRUE(passarUmSegundo());
    EXPECT_TRUE(a->registrado());
    EXPECT_EQ(servico.nossas(L), todasAsVariantes);
}

TEST_F(AtalhoGlobalTest, ACombinationFreedDuringTheRetriesIsTakenAndNothingIsLogged) {
    servico.ocupar(L);
    auto a = criarL();
    ASSERT_TRUE(passarUmSegundo());
    ASSERT_TRUE(passarUmSegundo());
    servico.desocupar(L);
    ASSERT_TRUE(passarUmSegundo());

    EXPECT_TRUE(a->registrado());
    EXPECT_FALSE(a->tentando());
    // One attempt at creation plus three retries, the last of which succeeded after the
    // combination was freed.
    EXPECT_EQ(servico.tentativas(L), 4);
    EXPECT_EQ(passarTudo(), 0);
    ASSERT_TRUE(servico.apertar(L));
    rodarFila();
    EXPECT_EQ(apertosL, 1);
    EXPECT_TRUE(diario.linhas().isEmpty());
}

TEST_F(AtalhoGlobalTest, UnregisteringStopsTheRetries) {
    servico.ocupar(L);
    auto a = criarL();
    ASSERT_TRUE(passarUmSegundo());
    a->desregistrar();
    EXPECT_FALSE(a->tentando());
    EXPECT_EQ(passarTudo(), 1);  // the retry that was waiting, and nothing after it
    // Creation and the first retry make two; the retry left waiting ran but no longer asked the
    // service.
    EXPECT_EQ(servico.tentativas(L), 2);
    EXPECT_TRUE(diario.linhas().isEmpty());
}

TEST_F(AtalhoGlobalTest, RegisteringAgainDuringTheRetriesStartsOneFreshRoundOfTen) {
    servico.ocupar(L);
    auto a = criarL();
    ASSERT_TRUE(passarUmSegundo());
    ASSERT_TRUE(passarUmSegundo());
    a->desregistrar();
    a->registrarDeNovo();
    // The retry of the first round still waits, but only the new round goes on.
    passarTudo();
    // The first round made three attempts, one at creation and two retries, and the new round
    // makes its full ten. A stale retry that still took part would change this sum or cut the new
    // round short.
    EXPECT_EQ(servico.tentativas(L), 3 + 10);
    EXPECT_EQ(diario.linhas().size(), 1);
}

TEST_F(AtalhoGlobalTest, RegisterAgainDoesNothingWhileRegisteredAndStartsOverOnceGivenUp) {
    auto a = criarL();
    a->registrarDeNovo();
    // Still the single attempt from creation: asking again while registered does not reach the
    // service.
    EXPECT_EQ(servico.tentativas(L), 1);
    EXPECT_TRUE(a->registrado());

    servico.ocupar(R);
    auto b = criar(R);
    passarTudo();
    ASSERT_EQ(diario.linhas().size(), 1);
    // Given up: a new request starts over, and the combination being free now, takes it.
    servico.desocupar(R);
    b->registrarDeNovo();
    EXPECT_TRUE(b->registrado());
    EXPECT_EQ(servico.tentativas(R), 10 + 1);
}

TEST_F(AtalhoGlobalTest, UnregisteredOrDestroyedHotkeysLetGoAndIgnorePressesAlreadyQueued) {
    auto a = criarL();
    // This press is accepted but its action still sits in the event queue, so it has to be dropped
    // at delivery, after the hotkey was unregistered.
    ASSERT_TRUE(servico.apertar(L));
    a->desregistrar();
    EXPECT_FALSE(a->registrado());
    EXPECT_TRUE(servico.nossas(L).empty());
    EXPECT_FALSE(servico.apertar(L));
    rodarFila();
    EXPECT_EQ(apertosL, 0);

    a->registrarDeNovo();
    EXPECT_TRUE(a->registrado());
    ASSERT_TRUE(servico.apertar(L));
    // Copied now because the hotkey is gone when the late press is simulated.
    const std::uint32_t numero = a->numero;
    a.reset();
    EXPECT_TRUE(servico.nossas(L).empty());
    rodarFila();
    EXPECT_EQ(apertosL, 0);
    // A press under a number nobody holds any longer, as a late platform event would bring.
    servico.aoApertar(numero);
    rodarFila();
    EXPECT_EQ(apertosL, 0);

    // A destroyed hotkey's waiting retry does nothing.
    servico.ocupar(R);
    auto b = criar(R);
    b.reset();
    // The callback outlives its hotkey inside adiados, so it still runs once, but it must not
    // touch the destroyed object or make a second attempt.
    EXPECT_EQ(passarTudo(), 1);
    EXPECT_EQ(servico.tentativas(R), 1);
}

TEST_F(AtalhoGlobalTest, AHandlerThatCannotBeInstalledIsLoggedAndTriedAgainByTheNextHotkey) {
    servico.falharAoPreparar(Atalhos::semConexao);
    auto a = criarL();
    EXPECT_EQ(diario.linhas(), QStringList{"atalhos: não instalou o tratador (-1)"});
    EXPECT_FALSE(a->registrado());
    // Without a handler there is nothing to retry: no timer is queued and the combination is never
    // requested.
    EXPECT_FALSE(a->tentando());
    EXPECT_EQ(servico.tentativas(L), 0);

    servico.falharAoPreparar(0);
    auto b = criar(R);
    EXPECT_TRUE(b->registrado());
    // One call for each hotkey: the failure was not remembered as final, so the second hotkey
    // prepared the service again.
    EXPECT_EQ(servico.chamadasPreparar(), 2);
}

}  // namespace
}  // namespace tarvelo
