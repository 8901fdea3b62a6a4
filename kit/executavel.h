// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace tarvelo {

// The file that starts this application again: the AppImage when running from one (its
// mounted inside vanishes with the process), else the running executable.
QString executavelDoApp();

// Which program this is, to tell a second start of it from another build or copy: the
// device and inode of the file that starts it (the AppImage, else the running executable,
// even if it was replaced since), as "device:inode", taken at the first call; empty when
// unreadable.
QString identidadeDoExecutavel();
// The same for a file.
QString identidadeDe(const QString& arquivo);

}  // namespace tarvelo
