// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Readable failure messages for the core's values in the platform tests.

#include "core/enums.h"
#include "core/ponto.h"
#include "plataforma/app_da_frente.h"

#include <ostream>

namespace tarvelo {

inline void PrintTo(const Ponto& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
inline void PrintTo(const Retangulo& r, std::ostream* os) {
    *os << "(" << r.x << ", " << r.y << ", " << r.largura << " x " << r.altura << ")";
}
inline void PrintTo(Botao b, std::ostream* os) { *os << rawValue(b); }
inline void PrintTo(const AppAtiva& a, std::ostream* os) { *os << "{janela " << a.janela << ", pid " << a.pid << "}"; }

}  // namespace tarvelo
