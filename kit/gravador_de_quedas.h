// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Our own crash handler. On SIGSEGV, SIGBUS, SIGILL, SIGFPE or SIGABRT it writes
// "<executavel>-<YYYY-MM-DD-HHMMSS>.ips" into the reports folder: a first line that is a JSON
// object with "bug_type": "309" and the application's name and version, then the signal and a
// backtrace. Then the signal is raised again with its default action, so the process ends
// the way it would have without us. Nothing the handler does allocates, locks or touches Qt
// or stdio: everything it needs is prepared by instalar().

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvelo::GravadorDeQuedas {

struct Identidade {
    std::string executavel;  // the file name reports start with
    std::string nome;        // the name people know the application by
    std::string versao;
    std::string compilacao;

    // This program: the executable's file name and the build's name and version.
    static Identidade desteProcesso();
};

// "$XDG_STATE_HOME/<app>/relatorios" (an absolute XDG_STATE_HOME only, as the base
// directory rules ask), else "$HOME/.local/state/<app>/relatorios"; empty without either.
std::string pastaPadrao(std::string_view app);

// Creates the folder (and its parents) closed to others, prepares the report's header and
// installs the handler for the five signals. Once per process; a second call only changes
// the folder and identity. False, logged, when the folder cannot be made ours; the handler
// is then not installed.
bool instalar(const std::string& pasta, const Identidade& identidade);
// The same into pastaPadrao() for this program.
bool instalar();

// The file name for a crash at `segundosUtc`, in local time `deslocamento` seconds east of
// UTC, written into `destino` with a terminating zero. Answers the length, or 0 when it does
// not fit. Allocation-free: the handler uses it.
std::size_t nomeDoRelatorio(char* destino, std::size_t tamanho, std::string_view executavel,
                            std::int64_t segundosUtc, std::int32_t deslocamento);

// The header line (without the timestamp member and the closing brace): exposed for tests.
std::string cabecalho(const Identidade& identidade);

}  // namespace tarvelo::GravadorDeQuedas
