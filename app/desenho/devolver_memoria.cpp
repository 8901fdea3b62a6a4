// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/desenho/devolver_memoria.h"

#include <QTimer>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tarvelo {

// Trims glibc's free heap back to the system, at once or from a zero-delay timer; elsewhere does
// nothing.
void devolverMemoria() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void devolverMemoriaDepois() { QTimer::singleShot(0, [] { devolverMemoria(); }); }

}  // namespace tarvelo
