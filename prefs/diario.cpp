// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "diario.h"

namespace tarvelo {

Q_LOGGING_CATEGORY(diario, "tarvelo", QtInfoMsg)

}  // namespace tarvelo
