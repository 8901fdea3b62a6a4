// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/appcast.h"

#include <QStringList>
#include <QXmlStreamReader>

namespace tarvelo::Appcast {

namespace {

// Reads the update feed and orders the versions it announces. ler() walks the XML and hands each
// item to lerItem(), which keeps it only if analisar() can split its version into numbers and
// pre-release parts. comparar() orders two versions through the same analisar(), so what ler()
// accepts can be compared, and maisNovo() uses that to pick the highest.
struct Versao {
    QList<qulonglong> numeros;
    QStringList previa;  // empty for a release
};

bool soDigitos(const QString& s) {
    // Eighteen digits fit in a qulonglong, so toULongLong() on an accepted string cannot overflow.
    // A longer run makes a dotted version unreadable, but inside a pre-release it is just compared
    // as text.
    if (s.isEmpty() || s.size() > 18) return false;
    for (const QChar c : s) {
        if (c < u'0' || c > u'9') return false;
    }
    return true;
}

std::optional<Versao> analisar(QString texto) {
    texto = texto.trimmed();
    if (texto.startsWith(u'v') || texto.startsWith(u'V')) texto.remove(0, 1);
    // Build metadata is cut first because it may hold hyphens: "1.0+a-b" must not end up with "b"
    // as its pre-release.
    if (const qsizetype mais = texto.indexOf(u'+'); mais >= 0) texto.truncate(mais);
    QString previa;
    // Only the first hyphen splits, so "2.0-rc-1" has the pre-release "rc-1". A trailing hyphen
    // with nothing after it is refused.
    if (const qsizetype traco = texto.indexOf(u'-'); traco >= 0) {
        previa = texto.mid(traco + 1);
        texto.truncate(traco);
        if (previa.isEmpty()) return std::nullopt;
    }
    Versao v;
    for (const QString& parte : texto.split(u'.')) {
        // Empty parts fail here too, so neither "1..2" nor an empty string is a version.
        if (!soDigitos(parte)) return std::nullopt;
        v.numeros.append(parte.toULongLong());
    }
    if (!previa.isEmpty()) {
        v.previa = previa.split(u'.');
        for (const QString& p : v.previa) {
            if (p.isEmpty()) return std::nullopt;
        }
    }
    return v;
}

int sinal(qulonglong a, qulonglong b) { return a < b ? -1 : (a > b ? 1 : 0); }

// Numeric identifiers compare as numbers and before alphanumeric ones.
int compararPrevia(const QStringList& a, const QStringList& b) {
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i) {
        const bool na = soDigitos(a[i]);
        const bool nb = soDigitos(b[i]);
        int r = 0;
        if (na && nb) r = sinal(a[i].toULongLong(), b[i].toULongLong());
        else if (na != nb) r = na ? -1 : 1;
        else r = QString::compare(a[i], b[i], Qt::CaseInsensitive);
        if (r != 0) return r < 0 ? -1 : 1;
    }
    // With the shared parts equal, the longer list is the higher one: "beta" comes before
    // "beta.1".
    return sinal(qulonglong(a.size()), qulonglong(b.size()));
}

// One <item>: its version and page, from whichever of the accepted names it uses.
std::optional<Lancamento> lerItem(QXmlStreamReader& xml) {
    QString curta;
    QString versao;
    QString notas;
    QString link;
    while (xml.readNextStartElement()) {
        const QStringView nome = xml.name();
        if (nome == u"enclosure") {
            for (const QXmlStreamAttribute& a : xml.attributes()) {
                // Attributes only fill a gap while the elements below overwrite, so a non-empty
                // element wins over the enclosure whichever comes first.
                if (a.name() == u"shortVersionString" && curta.isEmpty()) curta = a.value().toString();
                else if (a.name() == u"version" && versao.isEmpty()) versao = a.value().toString();
            }
            // Reads past the enclosure's end tag; left unread, it would end the loop as if the
            // item had closed.
            xml.skipCurrentElement();
        } else if (nome == u"shortVersionString") {
            curta = xml.readElementText(QXmlStreamReader::SkipChildElements);
        } else if (nome == u"version") {
            versao = xml.readElementText(QXmlStreamReader::SkipChildElements);
        } else if (nome == u"releaseNotesLink") {
            notas = xml.readElementText(QXmlStreamReader::SkipChildElements);
        } else if (nome == u"link" && xml.namespaceUri().isEmpty()) {
            link = xml.readElementText(QXmlStreamReader::SkipChildElements);
        } else {
            xml.skipCurrentElement();
        }
    }
    QString escolhida = curta.trimmed();
    // A short version that does not parse gives way to the other one: "Spring" beside "1.4" yields
    // "1.4".
    if (!analisar(escolhida)) escolhida = versao.trimmed();
    if (!analisar(escolhida)) return std::nullopt;
    const QString pagina = (notas.trimmed().isEmpty() ? link : notas).trimmed();
    return Lancamento{escolhida, pagina.isEmpty() ? QUrl() : QUrl(pagina, QUrl::StrictMode)};
}

}  // namespace

std::optional<QList<Lancamento>> ler(const QByteArray& texto) {
    QXmlStreamReader xml(texto);
    if (!xml.readNextStartElement() || xml.name() != u"rss") return std::nullopt;
    QList<Lancamento> lancamentos;
    int itens = 0;
    while (xml.readNextStartElement()) {
        if (xml.name() != u"channel") {
            xml.skipCurrentElement();
            continue;
        }
        while (xml.readNextStartElement()) {
            if (xml.name() != u"item") {
                xml.skipCurrentElement();
                continue;
            }
            ++itens;
            if (std::optional<Lancamento> l = lerItem(xml)) lancamentos.append(*l);
        }
    }
    // Whatever follows must still be well formed: a truncated feed is not a short one.
    while (!xml.atEnd()) xml.readNext();
    if (xml.hasError()) return std::nullopt;
    if (itens > 0 && lancamentos.isEmpty()) return std::nullopt;
    return lancamentos;
}

std::optional<int> comparar(const QString& a, const QString& b) {
    const std::optional<Versao> va = analisar(a);
    const std::optional<Versao> vb = analisar(b);
    if (!va || !vb) return std::nullopt;
    const qsizetype n = std::max(va->numeros.size(), vb->numeros.size());
    for (qsizetype i = 0; i < n; ++i) {
        // Missing numbers count as 0, so "1.2" against "1.2.1" compares 0 with 1 in the third
        // place and comes first.
        const int r = sinal(va->numeros.value(i, 0), vb->numeros.value(i, 0));
        if (r != 0) return r;
    }
    // The numbers are equal from here on, so a version without a pre-release outranks one that has
    // it.
    if (va->previa.isEmpty() != vb->previa.isEmpty()) return va->previa.isEmpty() ? 1 : -1;
    return compararPrevia(va->previa, vb->previa);
}

std::optional<Lancamento> maisNovo(const QList<Lancamento>& lancamentos) {
    std::optional<Lancamento> melhor;
    for (const Lancamento& l : lancamentos) {
        // Strictly greater, so among equal versions the one earliest in the feed is kept.
        if (!melhor || comparar(l.versao, melhor->versao).value_or(0) > 0) melhor = l;
    }
    return melhor;
}

}  // namespace tarvelo::Appcast
