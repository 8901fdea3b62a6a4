// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Which language the texts show in. Portuguese is the keys themselves and needs no
// translator; English is the one table shipped in the binary.

#include <QString>
#include <QStringList>

namespace tarvelo {

// The shipped language that serves a list of preferred languages, best first ("pt-BR",
// "en_GB", …): "pt" or "en" for the first entry in either, "pt" when none is.
QString idiomaDaTraducao(const QStringList& preferidos);

// Makes the application's texts English for a code beginning with "en" and Portuguese for
// any other, replacing an earlier choice. Needs the application object. The table comes from
// `pasta` when an install put it there (packagers may update it), else from the copy inside
// the binary. False when the English table could not be loaded; the texts then stay Portuguese.
bool instalarTraducao(const QString& idioma);
bool instalarTraducao(const QString& idioma, const QString& pasta);

// Where an install puts the translation files: share/tarvelo/translations beside the
// program's bin folder.
QString pastaDeTraducoes();

// The language the application's texts are in since the last instalarTraducao(): "pt" or
// "en"; empty before the first.
QString idiomaInstalado();

}  // namespace tarvelo
