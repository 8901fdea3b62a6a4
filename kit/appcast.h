// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The update feed: an RSS document whose items each announce a version and the page that
// tells about it. The version is an element or an enclosure attribute named
// "shortVersionString" (preferred) or "version", in any namespace; the page is the item's
// "releaseNotesLink", else its "link". Nothing in it is ever downloaded or run.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace tarvelo {

struct Lancamento {
    QString versao;
    QUrl pagina;  // empty when the item gives none
    friend bool operator==(const Lancamento&, const Lancamento&) = default;
};

namespace Appcast {

// The announced versions in the feed's order, items without a readable version left out;
// none when the text is not an RSS document, or when it has items and none is readable.
std::optional<QList<Lancamento>> ler(const QByteArray& xml);

// Orders two versions: negative, zero or positive. Dotted numbers compare as numbers
// ("1.10" after "1.9", "1.0" equal to "1.0.0"), a leading "v" is ignored, a pre-release
// ("2.0-beta.2") comes before its release and pre-releases compare part by part, and
// build metadata ("+abc") is ignored. None when either is not a version.
std::optional<int> comparar(const QString& a, const QString& b);

// The highest announced version, none when the list is empty.
std::optional<Lancamento> maisNovo(const QList<Lancamento>& lancamentos);

}  // namespace Appcast

}  // namespace tarvelo
