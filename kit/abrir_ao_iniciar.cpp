// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/abrir_ao_iniciar.h"

#include "kit/diario.h"
#include "kit/executavel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace tarvelo::AbrirAoIniciar {

namespace {

// Turns opening at login on and off by writing or deleting one autostart entry. Entrada::doApp()
// gathers the file path, the name and the program; conteudo() and linhaExec() turn them into text;
// ligado() reads the file back, and alternar() does the opposite of what it finds.
QString pastaDeConfiguracao() {
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (QFileInfo(xdg).isAbsolute()) return xdg;
    return QDir::homePath() + QStringLiteral("/.config");
}

// A key's value in the [Desktop Entry] group, trimmed; empty when absent.
QString valorNaEntrada(const QByteArray& texto, QByteArrayView chave) {
    bool naEntrada = false;
    for (QByteArray linha : texto.split('\n')) {
        linha = linha.trimmed();
        // A group header switches the flag, so the same key in another group, such as an action's,
        // is passed over.
        if (linha.startsWith('[')) {
            naEntrada = linha == "[Desktop Entry]";
            continue;
        }
        if (!naEntrada || linha.startsWith('#')) continue;
        const qsizetype igual = linha.indexOf('=');
        // Spaces around the equals sign do not matter: "Hidden = true" yields "true". The first
        // match in the group wins.
        if (igual < 0 || linha.left(igual).trimmed() != chave) continue;
        return QString::fromUtf8(linha.mid(igual + 1).trimmed());
    }
    return {};
}

void falhou(const QString& motivo) {
    qCCritical(ravessa::diario, "abrir com o Mac: %s", qUtf8Printable(motivo));
}

}  // namespace

Entrada Entrada::doApp() {
    QString nome = QCoreApplication::applicationName();
    const QString arquivo = pastaDeConfiguracao() + QStringLiteral("/autostart/") + nome + QStringLiteral(".desktop");
    // The path above already used the name as it stands, so only Name= gets the capital: "tarvelo"
    // gives tarvelo.desktop and Name=Tarvelo.
    if (!nome.isEmpty()) nome[0] = nome[0].toUpper();
    return {arquivo, nome, executavelDoApp()};
}

// Works in two passes whose order matters: /opt/a$b is first quoted as "/opt/a\$b", then its
// backslash is doubled to give "/opt/a\\$b". A reader undoes them the other way round.
QString linhaExec(const QString& executavel) {
    QString citado = QStringLiteral("\"");
    for (const QChar c : executavel) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') citado += u'\\';
        // A lone % would start a field code in Exec=, so /opt/50% is written with %% at its end.
        if (c == u'%') citado += u'%';
        citado += c;
    }
    citado += u'"';
    // The string-value escapes come on top of the quoting: a quoted backslash is four.
    QString linha;
    for (const QChar c : citado) {
        if (c == u'\\')
            linha += QStringLiteral("\\\\");
        else if (c == u'\n')
            linha += QStringLiteral("\\n");
        else if (c == u'\t')
            linha += QStringLiteral("\\t");
        else if (c == u'\r')
            linha += QStringLiteral("\\r");
        else
            linha += c;
    }
    return linha;
}

QString conteudo(const Entrada& entrada) {
    // Both values go into a single arg() call, so a "%2" inside the name is not replaced by the
    // path.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=%1\n"
                          "Exec=%2\n"
                          "Terminal=false\n")
        .arg(entrada.nome, linhaExec(entrada.executavel));
}

bool ligado(const Entrada& entrada) {
    QFile arquivo(entrada.arquivo);
    if (!arquivo.open(QIODevice::ReadOnly)) return false;
    return valorNaEntrada(arquivo.readAll(), "Hidden") != QLatin1String("true");
}

bool alternar(const Entrada& entrada) {
    // An entry with Hidden=true counts as off, so it is overwritten with a fresh one below, not
    // removed.
    if (ligado(entrada)) {
        QFile arquivo(entrada.arquivo);
        if (!arquivo.remove()) {
            falhou(arquivo.errorString());
            return false;
        }
        return true;
    }
    // A path whose bytes are not UTF-8 has no faithful Exec= line; a wrong one would start
    // nothing, or something else.
    if (QFile::decodeName(QFile::encodeName(entrada.executavel)) != entrada.executavel ||
        entrada.executavel.contains(QChar::ReplacementCharacter) || !QFileInfo(entrada.executavel).isAbsolute()) {
        falhou(QStringLiteral("caminho do programa não cabe numa entrada de início: %1").arg(entrada.executavel));
        return false;
    }
    const QString pasta = QFileInfo(entrada.arquivo).absolutePath();
    if (!QDir().mkpath(pasta)) {
        falhou(QStringLiteral("não foi possível criar %1").arg(pasta));
        return false;
    }
    // QSaveFile replaces the target only on commit(), so a write that fails halfway leaves an
    // existing entry as it was.
    QSaveFile arquivo(entrada.arquivo);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(conteudo(entrada).toUtf8()) < 0 || !arquivo.commit()) {
        falhou(arquivo.errorString());
        return false;
    }
    return true;
}

}  // namespace tarvelo::AbrirAoIniciar
