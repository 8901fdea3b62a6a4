// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The `tarvelo` command line, without Qt: remote-control options talk to the running copy.

#include <iosfwd>
#include <optional>

namespace tarvelo::cliente {

// When the arguments name a remote-control option, talks to the running instance, prints
// its reply (the state it is left in) as one JSON line and returns the exit code (0 done, 1
// no instance running or the instance refused, 2 unknown option or bad argument, with the
// usage printed for a bad command line). --version and --help answer here without an
// instance. Returns none when there are no arguments (start the application) and for
// --instalar-extensao, which the application program carries out.
std::optional<int> tratarLinhaDeComando(int argc, char** argv, std::ostream& saida, std::ostream& erros);

}  // namespace tarvelo::cliente
