// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/informacoes.h"

#include "i18n/traducao.h"
#include "versao.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <sys/utsname.h>

namespace tarvelo {

namespace {

// Gathers the facts for a problem report from the build's constants, the os-release files, uname
// and the DMI product name. Small files are read with a size cap, and a file that cannot be opened
// counts as empty text, so a failed source leads to a fallback, a "?" or an empty field instead of
// an error. The os-release text is parsed apart from the reading, so it can be fed any text.
QString texto(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

QString ouInterrogacao(const QString& s) { return s.isEmpty() ? QStringLiteral("?") : s; }

// The value of an os-release assignment: unquoted, or in double quotes with \-escapes for
// $ " \ `, or in single quotes taken literally.
QString valorDoShell(QByteArrayView bruto) {
    bruto = bruto.trimmed();
    // The size check keeps a lone quote character from being treated as an empty quoted value,
    // which would ask for a slice of negative length.
    if (bruto.size() >= 2 && bruto.front() == '\'' && bruto.back() == '\'')
        return QString::fromUtf8(bruto.sliced(1, bruto.size() - 2));
    if (bruto.size() >= 2 && bruto.front() == '"' && bruto.back() == '"') {
        QByteArray valor;
        const QByteArrayView dentro = bruto.sliced(1, bruto.size() - 2);
        for (qsizetype i = 0; i < dentro.size(); ++i) {
            // A backslash is dropped only before one of the four escapable characters, and the
            // character after it is then copied as is: \" becomes ", while \n keeps its backslash.
            if (dentro[i] == '\\' && i + 1 < dentro.size() && QByteArrayView("$\"\\`").contains(dentro[i + 1])) ++i;
            valor += dentro[i];
        }
        return QString::fromUtf8(valor);
    }
    return QString::fromUtf8(bruto);
}

QByteArray lerPequeno(const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) return {};
    return arquivo.read(64 * 1024);
}

}  // namespace

std::optional<QString> nomeDoSistema(const QByteArray& osRelease) {
    std::optional<QString> nome;
    std::optional<QString> bonito;
    for (const QByteArray& linha : osRelease.split('\n')) {
        const QByteArray limpa = linha.trimmed();
        // 12 is the length of "PRETTY_NAME=", and 5 below that of "NAME=". A repeated key
        // overwrites the earlier value, so the last one wins.
        if (limpa.startsWith("PRETTY_NAME=")) bonito = valorDoShell(QByteArrayView(limpa).sliced(12));
        else if (limpa.startsWith("NAME=")) nome = valorDoShell(QByteArrayView(limpa).sliced(5));
    }
    // An empty PRETTY_NAME counts as absent and gives way to NAME.
    if (bonito && !bonito->isEmpty()) return bonito;
    if (nome && !nome->isEmpty()) return nome;
    return std::nullopt;
}

Informacoes Informacoes::doApp() {
    Informacoes info;
    info.nome = texto(versao::nomeExibido);
    if (info.nome.isEmpty()) info.nome = QCoreApplication::applicationName();
    if (info.nome.isEmpty()) info.nome = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    info.versao = ouInterrogacao(texto(versao::texto));
    info.compilacao = ouInterrogacao(texto(versao::compilacao));

    std::optional<QString> distribuicao = nomeDoSistema(lerPequeno(QStringLiteral("/etc/os-release")));
    if (!distribuicao) distribuicao = nomeDoSistema(lerPequeno(QStringLiteral("/usr/lib/os-release")));
    utsname maquina{};
    const bool temUname = uname(&maquina) == 0;
    QString nucleo;
    if (temUname) nucleo = QString::fromUtf8(maquina.sysname) + u' ' + QString::fromUtf8(maquina.release);
    // The comma appears only when both parts are known; otherwise the one that is known stands
    // alone, or the field stays empty.
    if (distribuicao && !nucleo.isEmpty()) info.sistema = *distribuicao + QStringLiteral(", ") + nucleo;
    else info.sistema = distribuicao.value_or(nucleo);

    // Often unreadable (a virtual machine, a board without DMI, a sandbox): then left out.
    info.modelo = QString::fromUtf8(lerPequeno(QStringLiteral("/sys/class/dmi/id/product_name")).trimmed());
    info.processador = temUname ? QString::fromUtf8(maquina.machine) : QString();
    info.idioma = ouInterrogacao(idiomaInstalado());
    return info;
}

}  // namespace tarvelo
