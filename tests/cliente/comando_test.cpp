// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// The `tarvelo` command itself, copied into a folder of its own with a stand-in for the
// application program beside it.
#include "cliente/programa.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tarvelo::cliente {
namespace {

namespace fs = std::filesystem;

// One run of the command. codigo keeps -1 when the process did not exit by itself, and no exit
// code can be confused with it, since those run from 0 to 255.
struct Execucao {
    pid_t pid = 0;
    int codigo = -1;
    std::string saida;
    std::string erros;
};

// A file that cannot be opened reads as an empty string, just like an empty one.
std::string lerTudo(const fs::path& arquivo) {
    std::ifstream f(arquivo);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// GoogleTest builds a new fixture for each test, so a test can move or add files in its folder
// without touching another's.
class Comando : public ::testing::Test {
protected:
    void SetUp() override {
        std::string modelo = (fs::temp_directory_path() / "tarvelo-comando-XXXXXX").string();
        // mkdtemp writes the final name over the X's in place, so it needs the string's own
        // mutable buffer. A failure here is fatal and the test body does not run.
        ASSERT_NE(::mkdtemp(modelo.data()), nullptr);
        pasta_ = modelo;
        comando_ = pasta_ / "tarvelo";
        // The command looks for its program relative to where it lies itself, so the copy meets
        // only what a test puts beside it, not the build tree's program.
        fs::copy_file(TARVELO_COMANDO_CONSTRUIDO, comando_);
        // Nobody serves here: options find no running copy.
        runtime_ = pasta_ / "runtime";
        fs::create_directory(runtime_);
        // Mode 0700, as the XDG base directory specification asks of a runtime folder.
        fs::permissions(runtime_, fs::perms::owner_all);
    }

    void TearDown() override { fs::remove_all(pasta_); }

    // A program that says who it is and what it was given, in the same process.
    void porProgramaFalso(const fs::path& onde) {
        fs::create_directories(onde.parent_path());
        // The unnamed stream closes at the end of this statement, so the script is complete before
        // anything runs it. `$$` is the shell's own process id: it matches the spawned one only if
        // the command replaced itself instead of starting a child. The quoted "$@" keeps an
        // argument with a blank on one line.
        std::ofstream(onde) << "#!/bin/sh\necho \"pid $$\"\necho \"comando $TARVELO_COMANDO\"\n"
                               "for a in \"$@\"; do echo \"arg $a\"; done\n";
        // A file made by ofstream has no execute permission, and without it the script would not
        // count as a program.
        fs::permissions(onde, fs::perms::owner_all);
    }

    Execucao rodar(std::vector<std::string> argumentos) {
        // This goes before the pointers are taken: inserting moves the strings, and argv points
        // straight into them.
        argumentos.insert(argumentos.begin(), comando_.string());
        std::vector<char*> argv;
        for (auto& a : argumentos) argv.push_back(a.data());
        argv.push_back(nullptr);
        // Nothing is inherited from whoever runs the tests, so a TARVELO_COMANDO seen in the
        // output was set by the command itself.
        std::vector<std::string> ambiente{"XDG_RUNTIME_DIR=" + runtime_.string(), "PATH=/usr/bin:/bin"};
        std::vector<char*> envp;
        for (auto& a : ambiente) envp.push_back(a.data());
        envp.push_back(nullptr);
        const fs::path saida = pasta_ / "saida", erros = pasta_ / "erros";
        posix_spawn_file_actions_t acoes;
        posix_spawn_file_actions_init(&acoes);
        // Files instead of pipes let the parent wait first and read later, without a full pipe
        // blocking the child. O_TRUNC drops the output of an earlier run in the same test.
        posix_spawn_file_actions_addopen(&acoes, 1, saida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&acoes, 2, erros.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        Execucao e;
        // posix_spawn takes argv[0] as a path and does not search PATH.
        const int r = posix_spawn(&e.pid, argv[0], &acoes, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&acoes);
        EXPECT_EQ(r, 0);
        int status = 0;
        // The output is complete only once the process has ended, so the wait comes before the
        // reading.
        waitpid(e.pid, &status, 0);
        e.codigo = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        e.saida = lerTudo(saida);
        e.erros = lerTudo(erros);
        return e;
    }

    fs::path pasta_, comando_, runtime_;
};

TEST_F(Comando, AStartHandsOverToTheProgramBesideItInTheSameProcess) {
    struct Caso {
        const char* nome;
        fs::path programa;
    };
    // The order matters: the first case needs the command where SetUp left it, and the second
    // moves it into bin/ for good.
    for (const Caso& caso : {Caso{"as in the build tree", "libexec/tarvelo/tarvelo"},
                             Caso{"as installed", "../libexec/tarvelo/tarvelo"}}) {
        SCOPED_TRACE(caso.nome);
        // The installed layout: the command in bin/, the program in libexec/ next to it.
        const bool instalado = caso.programa.string().starts_with("..");
        if (instalado) {
            fs::create_directory(pasta_ / "bin");
            fs::rename(comando_, pasta_ / "bin" / "tarvelo");
            // rodar and the expectations below both read comando_, so it has to follow the file.
            comando_ = pasta_ / "bin" / "tarvelo";
        }
        porProgramaFalso(comando_.parent_path() / caso.programa);

        const Execucao sem = rodar({});
        EXPECT_EQ(sem.codigo, 0) << sem.erros;
        // The equal pid shows that no second process was started. The path is compared in
        // canonical form because the temporary folder may be reached through a symbolic link.
        EXPECT_EQ(sem.saida, "pid " + std::to_string(sem.pid) + "\ncomando " + fs::canonical(comando_).string() + "\n");

        // A relaunch's arguments are the program's to read.
        const Execucao relancamento = rodar({"--substituir", "77", "--retomar-cronometro", "a b"});
        EXPECT_EQ(relancamento.saida, "pid " + std::to_string(relancamento.pid) + "\ncomando " +
                                          fs::canonical(comando_).string() +
                                          "\narg --substituir\narg 77\narg --retomar-cronometro\narg a b\n");
        // Options never reach it.
        EXPECT_EQ(rodar({"--version"}).saida.substr(0, 8), "tarvelo ");
        const Execucao estado = rodar({"--estado"});
        EXPECT_EQ(estado.codigo, 1);
        EXPECT_EQ(estado.erros, "Tarvelo is not running.\n");
        // An unknown option has a code of its own, apart from the 1 for "not running".
        EXPECT_EQ(rodar({"--voar"}).codigo, 2);
        fs::remove_all(comando_.parent_path() / caso.programa);
    }
}

TEST_F(Comando, WithoutItsProgramAStartSaysWhereItLooked) {
    // The installed place is searched too, so a program there would be started and nothing would
    // be missing.
    if (fs::exists(TARVELO_PROGRAMA_INSTALADO)) GTEST_SKIP() << "a program is installed at " << TARVELO_PROGRAMA_INSTALADO;
    const Execucao e = rodar({});
    EXPECT_EQ(e.codigo, 1);
    EXPECT_EQ(e.saida, "");
    EXPECT_NE(e.erros.find("tarvelo: the application program is missing"), std::string::npos) << e.erros;
    EXPECT_NE(e.erros.find((fs::canonical(pasta_) / "libexec/tarvelo/tarvelo").string()), std::string::npos) << e.erros;

    // A file there that cannot run is no program.
    fs::create_directories(pasta_ / "libexec/tarvelo");
    // Written without execute permission, unlike in porProgramaFalso.
    std::ofstream(pasta_ / "libexec/tarvelo/tarvelo") << "#!/bin/sh\necho no\n";
    EXPECT_EQ(rodar({}).codigo, 1);
    EXPECT_EQ(rodar({"--help"}).codigo, 0) << "options answer without it";
}

TEST(LugaresDoPrograma, BesideTheCommandThenInstalledThenWhereTheBuildInstallsIt) {
    // The ".." stays in the path as written; the places are not normalised.
    EXPECT_EQ(lugaresDoPrograma("/opt/t/bin/tarvelo", "/usr/libexec/tarvelo/tarvelo"),
              (std::vector<std::string>{"/opt/t/bin/libexec/tarvelo/tarvelo", "/opt/t/bin/../libexec/tarvelo/tarvelo",
                                        "/usr/libexec/tarvelo/tarvelo"}));
    // Without a path for the command there is no "beside it", so only the installed place is left.
    EXPECT_EQ(lugaresDoPrograma("", "/usr/libexec/tarvelo/tarvelo"),
              std::vector<std::string>{"/usr/libexec/tarvelo/tarvelo"});
    EXPECT_EQ(lugaresDoPrograma("/bin/tarvelo", "relativo/tarvelo"),
              (std::vector<std::string>{"/bin/libexec/tarvelo/tarvelo", "/bin/../libexec/tarvelo/tarvelo"}))
        << "a relative place would depend on the working folder";
}

TEST(AcharPrograma, TheFirstExecutableFileCounts) {
    std::string modelo = (fs::temp_directory_path() / "tarvelo-achar-XXXXXX").string();
    ASSERT_NE(::mkdtemp(modelo.data()), nullptr);
    const fs::path pasta = modelo;
    // A folder usually has execute permission as well, so that bit alone does not make a candidate
    // a program.
    const fs::path pastaComNome = pasta / "pasta", parado = pasta / "parado", bom = pasta / "bom";
    fs::create_directory(pastaComNome);
    std::ofstream(parado) << "x";
    std::ofstream(bom) << "x";
    fs::permissions(bom, fs::perms::owner_all);
    // The missing path, the folder and the file without execute permission are each passed over
    // before the last one is taken.
    EXPECT_EQ(acharPrograma({(pasta / "nada").string(), pastaComNome.string(), parado.string(), bom.string()}),
              bom.string());
    EXPECT_EQ(acharPrograma({parado.string()}), std::nullopt);
    EXPECT_EQ(acharPrograma({}), std::nullopt);
    fs::remove_all(pasta);
}

}  // namespace
}  // namespace tarvelo::cliente
