// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/um_so_aberto.h"

#include <gtest/gtest.h>

#include <QtGlobal>

#include <algorithm>
#include <csignal>
#include <optional>
#include <map>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace tarvelo {
namespace {

using UmSoAberto::paraFechar;

TEST(UmSoAberto, EveryOtherProcessIsClosedInOrder) {
    EXPECT_EQ(paraFechar(10, {10, 20, 30}), (std::vector<int>{20, 30}));
    EXPECT_EQ(paraFechar(10, {10}), std::vector<int>{});
    EXPECT_EQ(paraFechar(10, {}), std::vector<int>{});
    EXPECT_EQ(paraFechar(10, {30, 10, 20, 30}), (std::vector<int>{30, 20, 30}));
}

TEST(UmSoAberto, TestRunsAreMarkedByTheirVariablesNames) {
    struct Caso {
        const char* nome;
        QStringList variaveis;
        bool teste;
    };
    const std::vector<Caso> casos{
        {"an ordinary session", {"HOME", "PATH", "DISPLAY"}, false},
        {"the maker's variable", {"HOME", "SORV_PROVA"}, true},
        {"PROVA anywhere in a name", {"MY_PROVA_RUN"}, true},
        {"AUTOTESTE anywhere in a name", {"CI_AUTOTESTE"}, true},
        {"case matters", {"my_prova_run"}, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(UmSoAberto::ehExecucaoDeTeste(caso.variaveis), caso.teste);
    }
}

// Copies that quit at given moments of a fake clock (never: ignore the request), and a
// record of what was done to them.
class CopiasFalsas final : public UmSoAberto::Copias {
public:
    std::vector<int> lista;
    std::map<int, double> saiDepoisDe;  // seconds after its SIGTERM; absent: ignores it
    std::vector<std::string> feito;
    double relogio = 100;
    double esperado = 0;

    std::vector<int> abertas() const override { return lista; }
    void terminar(int pid) override {
        feito.push_back("terminar " + std::to_string(pid));
        pedidoEm_[pid] = relogio;
    }
    void forcar(int pid) override {
        feito.push_back("forcar " + std::to_string(pid));
        forcados_.push_back(pid);
    }
    bool terminou(int pid) const override {
        for (const int f : forcados_)
            if (f == pid) return true;
        const auto sai = saiDepoisDe.find(pid);
        const auto pedido = pedidoEm_.find(pid);
        return sai != saiDepoisDe.end() && pedido != pedidoEm_.end() && relogio >= pedido->second + sai->second;
    }
    double agora() const override { return relogio; }
    void rodarEventos(double segundos) override {
        relogio += segundos;
        esperado += segundos;
    }

private:
    std::map<int, double> pedidoEm_;
    std::vector<int> forcados_;
};

TEST(UmSoAberto, WithNoOtherCopyNothingIsDoneAndNothingWaits) {
    CopiasFalsas copias;
    copias.lista = {7};
    EXPECT_TRUE(UmSoAberto::fecharCopiasAntigas(copias, 7).empty());
    EXPECT_TRUE(copias.feito.empty());
    EXPECT_EQ(copias.esperado, 0);
}

TEST(UmSoAberto, ACopyThatQuitsAfterOneSecondEndsTheWaitThen) {
    CopiasFalsas copias;
    copias.lista = {20, 7, 30};
    copias.saiDepoisDe = {{20, 0.3}, {30, 1.0}};
    EXPECT_TRUE(UmSoAberto::fecharCopiasAntigas(copias, 7).empty());
    EXPECT_EQ(copias.feito, (std::vector<std::string>{"terminar 20", "terminar 30"}));
    EXPECT_NEAR(copias.esperado, 1.0, 0.11);
}

TEST(UmSoAberto, ACopyThatIgnoresTheRequestIsForcedAfterThreeSeconds) {
    CopiasFalsas copias;
    copias.lista = {20, 30, 40};
    copias.saiDepoisDe = {{30, 0.5}};
    EXPECT_EQ(UmSoAberto::fecharCopiasAntigas(copias, 7), (std::vector<int>{20, 40}));
    EXPECT_EQ(copias.feito, (std::vector<std::string>{"terminar 20", "terminar 30", "terminar 40", "forcar 20",
                                                      "forcar 40"}));
    EXPECT_GE(copias.esperado, UmSoAberto::prazoSegundos - 1e-9);
    EXPECT_LT(copias.esperado, UmSoAberto::prazoSegundos + 0.11);
}

TEST(UmSoAberto, TheSameExecutableIsTheSameFileNotTheSameName) {
    const pid_t filho = fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
        pause();
        _exit(0);
    }
    const pid_t outro = fork();
    ASSERT_GE(outro, 0);
    if (outro == 0) {
        execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
        _exit(127);
    }
    // The exec has happened once the child's executable is no longer ours.
    for (int i = 0; i < 500 && UmSoAberto::mesmoExecutavel(outro); ++i) usleep(10'000);

    EXPECT_TRUE(UmSoAberto::mesmoExecutavel(filho));
    EXPECT_FALSE(UmSoAberto::mesmoExecutavel(outro));
    EXPECT_FALSE(UmSoAberto::mesmoExecutavel(0x3fffffff));  // no such process

    UmSoAberto::CopiasDoSistema sistema;
    // A copy of this executable started after this one is never one to close: of two
    // started together, only the older gives way.
    for (const int pid : sistema.abertas()) EXPECT_NE(pid, filho);

    // The system's copies see a child of ours end, also before it is reaped.
    EXPECT_FALSE(sistema.terminou(filho));
    sistema.forcar(filho);
    sistema.forcar(outro);
    for (int i = 0; i < 500 && !sistema.terminou(filho); ++i) usleep(10'000);
    EXPECT_TRUE(sistema.terminou(filho));
    waitpid(filho, nullptr, 0);
    waitpid(outro, nullptr, 0);
    EXPECT_TRUE(sistema.terminou(filho));
}

TEST(UmSoAberto, AnOlderProcessOfThisExecutablesNameIsACopy) {
    // A child started after this test looks from its side: this process is older, of the
    // same name, user and session.
    int canal[2];
    ASSERT_EQ(pipe(canal), 0);
    const int eu = int(getpid());
    const pid_t filho = fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
        const std::vector<int> abertas = UmSoAberto::CopiasDoSistema().abertas();
        const char achou = std::find(abertas.begin(), abertas.end(), eu) != abertas.end() ? 's' : 'n';
        const char incluiSi = std::find(abertas.begin(), abertas.end(), int(getpid())) != abertas.end() ? 's' : 'n';
        const char resposta[2] = {achou, incluiSi};
        _exit(write(canal[1], resposta, 2) == 2 ? 0 : 1);
    }
    close(canal[1]);
    char resposta[2] = {};
    ASSERT_EQ(read(canal[0], resposta, 2), 2);
    close(canal[0]);
    waitpid(filho, nullptr, 0);
    EXPECT_EQ(resposta[0], 's') << "the older copy is found by its name";
    EXPECT_EQ(resposta[1], 'n') << "a process is never its own copy";
}

// A child that runs another program (so that no name matches ours), as `uid` when given.
pid_t filhoDormindo(std::optional<uid_t> uid = std::nullopt) {
    const pid_t filho = fork();
    if (filho == 0) {
        if (uid && setuid(*uid) != 0) _exit(126);
        execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
        _exit(127);
    }
    // Until the exec, the child still runs this test's executable.
    for (int i = 0; i < 500 && UmSoAberto::mesmoExecutavel(filho); ++i) usleep(10'000);
    return filho;
}

TEST(UmSoAberto, ACopyFoundByOtherMeansIsClosedWhateverItsFileIsCalled) {
    const pid_t outro = filhoDormindo();
    ASSERT_GT(outro, 0);
    UmSoAberto::CopiasDoSistema soConhecidas({outro, int(getpid()), outro, 0x3fffffff}, false);
    EXPECT_EQ(soConhecidas.abertas(), std::vector<int>{outro}) << "itself, duplicates and the dead are left out";
    const std::vector<int> todas = UmSoAberto::CopiasDoSistema({outro}).abertas();
    EXPECT_EQ(std::count(todas.begin(), todas.end(), outro), 1);

    // A relaunch ends the copy it replaces even in a test run, which closes nothing else.
    qputenv("MEU_PROVA", "1");
    EXPECT_TRUE(UmSoAberto::substituir(outro));
    qunsetenv("MEU_PROVA");
    int status = 0;
    ASSERT_EQ(waitpid(outro, &status, 0), outro);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "asked to quit, not forced";
    EXPECT_FALSE(UmSoAberto::substituir(outro)) << "gone";
}

TEST(UmSoAberto, AProcessOfAnotherUserIsNeverACopy) {
    if (getuid() != 0) GTEST_SKIP() << "needs the right to start a process as another user";
    const pid_t alheio = filhoDormindo(65534);
    ASSERT_GT(alheio, 0);
    EXPECT_TRUE(UmSoAberto::CopiasDoSistema({alheio}, false).abertas().empty());
    EXPECT_FALSE(UmSoAberto::substituir(alheio));
    kill(alheio, SIGKILL);
    waitpid(alheio, nullptr, 0);
}

}  // namespace
}  // namespace tarvelo
