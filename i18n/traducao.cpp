// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/traducao.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTranslator>

namespace tarvelo {

namespace {

// Keeps one translator at a time on the application and remembers which language that leaves the
// texts in. The statics behind instalado() and emUso() hold that state, and instalarTraducao()
// changes both: it drops the earlier translator, falls back to Portuguese, then loads English if
// asked. Codes match by prefix, so "en_GB" counts as English.
bool eh(const QString& codigo, QLatin1StringView idioma) { return codigo.startsWith(idioma, Qt::CaseInsensitive); }

// Owned by the application object, so it goes with it; the guard then reads null.
QPointer<QTranslator>& instalado() {
    static QPointer<QTranslator> tradutor;
    return tradutor;
}

QString& emUso() {
    static QString idioma;
    return idioma;
}

}  // namespace

QString idiomaDaTraducao(const QStringList& preferidos) {
    for (const auto& codigo : preferidos) {
        if (eh(codigo, QLatin1StringView("pt"))) return QStringLiteral("pt");
        if (eh(codigo, QLatin1StringView("en"))) return QStringLiteral("en");
    }
    return QStringLiteral("pt");
}

QString pastaDeTraducoes() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../share/tarvelo/translations");
}

bool instalarTraducao(const QString& idioma) { return instalarTraducao(idioma, pastaDeTraducoes()); }

bool instalarTraducao(const QString& idioma, const QString& pasta) {
    if (auto& anterior = instalado()) {
        QCoreApplication::removeTranslator(anterior);
        // Deleting also clears the QPointer, so a failed load below leaves nothing stale for the
        // next call to remove.
        delete anterior;
    }
    // Set before anything can fail, so both the Portuguese return and a failed load already report
    // "pt".
    emUso() = QStringLiteral("pt");
    if (!eh(idioma, QLatin1StringView("en"))) return true;

    auto* tradutor = new QTranslator(QCoreApplication::instance());
    const bool carregou = (!pasta.isEmpty() && tradutor->load(pasta + QStringLiteral("/tarvelo_en.qm"))) ||
                          tradutor->load(QStringLiteral(":/i18n/tarvelo_en.qm"));
    if (!carregou || !QCoreApplication::installTranslator(tradutor)) {
        delete tradutor;
        return false;
    }
    instalado() = tradutor;
    emUso() = QStringLiteral("en");
    return true;
}

QString idiomaInstalado() { return emUso(); }

}  // namespace tarvelo
