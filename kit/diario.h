// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

namespace tarvelo::ravessa {

// The kit's log, category "ravessa", info on by default.
Q_DECLARE_LOGGING_CATEGORY(diario)

}  // namespace tarvelo::ravessa
