// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/kwin/script_kwin.h"

#include "prefs/diario.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace tarvelo::kwin {

namespace {

const QString servicoKwin = QStringLiteral("org.kde.KWin");
const QString caminhoScripting = QStringLiteral("/Scripting");
const QString interfaceScripting = QStringLiteral("org.kde.kwin.Scripting");

QDBusMessage chamada(const QString& caminho, const QString& interface, const QString& metodo,
                     const QVariantList& argumentos = {}) {
    QDBusMessage m = QDBusMessage::createMethodCall(servicoKwin, caminho, interface, metodo);
    m.setArguments(argumentos);
    return m;
}

// KWin reads the file by its path: a folder only we can write to, so no one swaps it.
QString pastaDosScripts() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty()) return {};
    const QString pasta = base + QStringLiteral("/tarvelo");
    if (!QDir().mkpath(pasta)) return {};
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return pasta;
}

}  // namespace

ScriptKwin::ScriptKwin(QDBusConnection barramento, QString nome)
    : barramento_(std::move(barramento)), nome_(std::move(nome)) {}

ScriptKwin::~ScriptKwin() { descarregar(); }

bool ScriptKwin::kwinTem() const {
    const QDBusReply<bool> tem = barramento_.call(chamada(caminhoScripting, interfaceScripting,
                                                          QStringLiteral("isScriptLoaded"), {nome_}));
    return tem.isValid() && tem.value();
}

bool ScriptKwin::carregar(const QByteArray& codigo) {
    descarregar();
    // A copy of ours that crashed left its script running, reporting to nobody.
    if (kwinTem()) {
        qCInfo(diario, "kwin: script %s deixado por outra cópia, substituído", qUtf8Printable(nome_));
        barramento_.call(chamada(caminhoScripting, interfaceScripting, QStringLiteral("unloadScript"), {nome_}));
    }
    const QString pasta = pastaDosScripts();
    if (pasta.isEmpty()) {
        qCWarning(diario, "kwin: sem pasta para o script %s", qUtf8Printable(nome_));
        return false;
    }
    // KWin's QML engine keeps a component by its file's address for as long as it runs: a
    // new copy of ours (with a new bus name in the code) needs a file name of its own. Those
    // of copies that crashed go.
    QDir dir(pasta);
    for (const QString& velho : dir.entryList({nome_ + QStringLiteral("-*.qml")}, QDir::Files)) dir.remove(velho);
    static int carga = 0;
    arquivo_ = QStringLiteral("%1/%2-%3-%4.qml").arg(pasta, nome_).arg(QCoreApplication::applicationPid()).arg(++carga);
    QSaveFile arquivo(arquivo_);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(codigo) != codigo.size() || !arquivo.commit()) {
        qCWarning(diario, "kwin: não gravou o script %s: %s", qUtf8Printable(arquivo_),
                  qUtf8Printable(arquivo.errorString()));
        return false;
    }
    const QDBusReply<int> id = barramento_.call(
        chamada(caminhoScripting, interfaceScripting, QStringLiteral("loadDeclarativeScript"), {arquivo_, nome_}));
    if (!id.isValid() || id.value() < 0) {
        qCWarning(diario, "kwin: não carregou o script %s: %s", qUtf8Printable(nome_),
                  qUtf8Printable(id.isValid() ? QStringLiteral("recusado") : id.error().message()));
        return false;
    }
    carregado_ = true;
    // start() runs every script loaded and not yet running: in 5.27 a script shows no object
    // of its own to run until it runs.
    const QDBusMessage rodou = barramento_.call(chamada(caminhoScripting, interfaceScripting, QStringLiteral("start")));
    if (rodou.type() == QDBusMessage::ErrorMessage) {
        qCWarning(diario, "kwin: o script %s não rodou: %s", qUtf8Printable(nome_),
                  qUtf8Printable(rodou.errorMessage()));
        descarregar();
        return false;
    }
    return true;
}

void ScriptKwin::descarregar() {
    if (!carregado_) return;
    carregado_ = false;
    barramento_.call(chamada(caminhoScripting, interfaceScripting, QStringLiteral("unloadScript"), {nome_}));
    QFile::remove(arquivo_);
}

}  // namespace tarvelo::kwin
