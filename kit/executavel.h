// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace tarvelo {

// The command that started this program (the small `tarvelo` that hands a start over to
// it), told once, first thing at start. From then on it is what starting again means, and
// part of which copy this is: its file and the program's together.
void iniciadoPeloComando(const QString& comando);

// The running program's own file when a command started it (that command is then
// executavelDoApp()), else empty.
QString programaDoComando();

// The file that starts this application again: the AppImage when running from one (its
// mounted inside vanishes with the process), else the command that started it, else the
// running executable.
QString executavelDoApp();

// Which program this is, to tell a second start of it from another build or copy: the
// device and inode of the file that starts it (the AppImage, else the running executable,
// even if it was replaced since), as "device:inode", taken at the first call; empty when
// unreadable. Started by a command, the command's file comes first ("command+program"): a
// copy of the command elsewhere and a rebuilt program are each another program.
QString identidadeDoExecutavel();
// The same for a file.
QString identidadeDe(const QString& arquivo);

}  // namespace tarvelo
