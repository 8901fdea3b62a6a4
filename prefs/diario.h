// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

namespace tarvelo {

// The application's log, category "tarvelo", info on by default.
Q_DECLARE_LOGGING_CATEGORY(diario)

}  // namespace tarvelo
