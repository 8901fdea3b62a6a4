// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/app_da_frente.h"

#include <unistd.h>

namespace tarvelo {

bool ehEstaAplicacao(const AppAtiva& app) { return app.pid != 0 && app.pid == ::getpid(); }

}  // namespace tarvelo
