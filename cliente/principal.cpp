// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// The `tarvelo` command. Remote-control options are answered here, without loading Qt
// (users bind them to their desktop's shortcuts); a start hands over to the application
// program, in this same process.
#include "cliente/linha_de_comando.h"
#include "cliente/programa.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string_view>

#include <unistd.h>

#ifndef TARVELO_PROGRAMA_INSTALADO
#define TARVELO_PROGRAMA_INSTALADO ""
#endif

namespace {

// A relaunch starts the command with what the new copy takes over; the program reads it.
bool ehRelancamento(int argc, char** argv) { return argc > 1 && std::string_view(argv[1]) == "--substituir"; }

}  // namespace

int main(int argc, char** argv) {
    if (!ehRelancamento(argc, argv)) {
        if (const std::optional<int> codigo = tarvelo::cliente::tratarLinhaDeComando(argc, argv, std::cout, std::cerr))
            return *codigo;
    }
    const std::string comando = tarvelo::cliente::esteExecutavel();
    const auto lugares = tarvelo::cliente::lugaresDoPrograma(comando, TARVELO_PROGRAMA_INSTALADO);
    const std::optional<std::string> programa = tarvelo::cliente::acharPrograma(lugares);
    if (!programa) {
        std::cerr << "tarvelo: the application program is missing; looked for it at:\n";
        for (const std::string& lugar : lugares) std::cerr << "  " << lugar << "\n";
        return 1;
    }
    if (!comando.empty()) ::setenv(tarvelo::cliente::variavelDoComando, comando.c_str(), 1);
    ::execv(programa->c_str(), argv);
    std::cerr << "tarvelo: cannot start " << *programa << ": " << std::strerror(errno) << "\n";
    return 1;
}
