// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace tarvelo {

// Whether a process of this user runs an executable with this file name. Read from the
// process table under `proc` (the system's unless a test gives another).
bool processoDoUsuarioAberto(std::string_view nome, const std::string& proc = "/proc");

}  // namespace tarvelo
