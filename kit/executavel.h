// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace tarvelo {

// The file that starts this application again: the AppImage when running from one (its
// mounted inside vanishes with the process), else the running executable.
QString executavelDoApp();

}  // namespace tarvelo
