// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "diario.h"

namespace tarvelo::ravessa {

Q_LOGGING_CATEGORY(diario, "ravessa", QtInfoMsg)

}  // namespace tarvelo::ravessa
