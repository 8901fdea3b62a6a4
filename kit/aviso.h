// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <optional>

namespace tarvelo::Aviso {

// Runs a modal alert in front of every other window and answers the index of the button
// chosen (0 is the first, also the default for Return), or -1 when it was closed another
// way. Escape answers `cancelar` when given. An accessory program has no window of its own
// to come from, so the alert asks to be activated and kept on top.
int perguntar(const QString& mensagem, const QString& informacao, const QStringList& botoes,
              std::optional<int> cancelar = std::nullopt, QMessageBox::Icon icone = QMessageBox::Information);

// The text as an alert shows it: a path (/tmp, ~/.local/bin) is never broken across two
// lines. Line breaking may split a word after a slash; an invisible word joiner after each
// slash inside a word forbids it.
QString caminhosInteiros(const QString& texto);

// The message of the alert open now (the innermost, should one open over another), empty
// when none is: the application reports it in its state.
QString aberto();

}  // namespace tarvelo::Aviso
