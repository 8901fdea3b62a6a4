// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The application program that the small `tarvelo` command hands a start over to.

#include <optional>
#include <string>
#include <vector>

namespace tarvelo::cliente {

// How the command tells the application program which command started it (its path): the
// program starts again through it, and counts it as part of which copy it is.
inline constexpr const char* variavelDoComando = "TARVELO_COMANDO";

// Where the program may lie for the command at `comando` (a real path), in order: beside
// it as in the build tree (DIR/libexec/tarvelo/tarvelo), in the installed layout
// (DIR/../libexec/tarvelo/tarvelo), then `instalado`, where this build installs it (a copy
// of the command moved elsewhere still finds it).
std::vector<std::string> lugaresDoPrograma(const std::string& comando, const std::string& instalado);
// The first of those that is an executable file.
std::optional<std::string> acharPrograma(const std::vector<std::string>& lugares);

// The file this process runs, as a path (the kernel's "… (deleted)" mark taken off).
std::string esteExecutavel();

}  // namespace tarvelo::cliente
