// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/kwin/atalhos_kglobalaccel.h"

#include "prefs/diario.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QKeySequence>

namespace tarvelo::kwin {

namespace {

const QString servico = QStringLiteral("org.kde.kglobalaccel");
const QString interfaceDoServico = QStringLiteral("org.kde.KGlobalAccel");
const QString interfaceDoComponente = QStringLiteral("org.kde.kglobalaccel.Component");

// kglobalaccel's flags for setShortcut.
constexpr uint ehPadrao = 1;
constexpr uint definirPresente = 2;

// The four names kglobalaccel knows an action by: component, action, and their shown names.
QStringList identidade(const QString& acao, const QString& nomeDaAcao) {
    return {QLatin1String(AtalhosKglobalaccel::componente), acao, QStringLiteral("Tarvelo"), nomeDaAcao};
}

QDBusMessage chamada(const QString& metodo, const QVariantList& argumentos) {
    QDBusMessage m =
        QDBusMessage::createMethodCall(servico, QStringLiteral("/kglobalaccel"), interfaceDoServico, metodo);
    m.setArguments(argumentos);
    return m;
}

}  // namespace

AtalhosKglobalaccel::AtalhosKglobalaccel(QDBusConnection barramento) : barramento_(std::move(barramento)) {
    qDBusRegisterMetaType<QList<int>>();
}

AtalhosKglobalaccel::~AtalhosKglobalaccel() {
    while (!acoes_.empty()) desregistrar(acoes_.begin()->first);
}

QString AtalhosKglobalaccel::acaoDe(QKeyCombination combinacao) {
    return QKeySequence(combinacao).toString(QKeySequence::PortableText);
}

int AtalhosKglobalaccel::preparar() {
    if (preparado_) return 0;
    if (!barramento_.isConnected() || !barramento_.interface()->isServiceRegistered(servico).value()) {
        return semConexao;
    }
    // The component exists once an action of it is registered; its path is then known.
    const QDBusReply<QDBusObjectPath> caminho =
        barramento_.call(chamada(QStringLiteral("getComponent"), {QLatin1String(componente)}));
    caminhoDoComponente_ = caminho.isValid() ? caminho.value().path()
                                             : QStringLiteral("/component/") + QLatin1String(componente);
    // Bound to the service's name: QtDBus takes the signal from its owner only.
    if (!barramento_.connect(servico, caminhoDoComponente_, interfaceDoComponente,
                             QStringLiteral("globalShortcutPressed"), this,
                             SLOT(apertou(QString, QString, qlonglong)))) {
        return semConexao;
    }
    preparado_ = true;
    return 0;
}

int AtalhosKglobalaccel::registrar(std::uint32_t numero, QKeyCombination combinacao) {
    if (!preparado_) return semConexao;
    desregistrar(numero);
    const QString acao = acaoDe(combinacao);
    const QStringList id = identidade(acao, acao);
    const QList<int> teclas{combinacao.toCombined()};
    if (barramento_.call(chamada(QStringLiteral("doRegister"), {id})).type() == QDBusMessage::ErrorMessage) {
        return semConexao;
    }
    barramento_.call(chamada(QStringLiteral("setShortcut"),
                             {id, QVariant::fromValue(teclas), QVariant::fromValue(ehPadrao)}));
    // Without NoAutoloading the user's own choice from System Settings wins over ours.
    const QDBusReply<QList<int>> dadas = barramento_.call(chamada(
        QStringLiteral("setShortcut"), {id, QVariant::fromValue(teclas), QVariant::fromValue(definirPresente)}));
    if (!dadas.isValid()) return semConexao;
    bool alguma = false;
    for (int tecla : dadas.value()) alguma = alguma || tecla != 0;
    if (!alguma) {
        const QDBusReply<bool> livre = barramento_.call(chamada(QStringLiteral("isGlobalShortcutAvailable"),
                                                                {teclas.front(), QLatin1String(componente)}));
        // Taken by another program: forgotten again, or kglobalaccel would keep "none" as if
        // the user had chosen it, and a later attempt would never get the key once it is free.
        // Free but none given is the user's own choice, and stays.
        if (livre.isValid() && !livre.value()) barramento_.call(chamada(QStringLiteral("unRegister"), {id}));
        return ocupado;
    }
    acoes_[numero] = acao;
    return 0;
}

void AtalhosKglobalaccel::desregistrar(std::uint32_t numero) {
    const auto it = acoes_.find(numero);
    if (it == acoes_.end()) return;
    // Inactive, not unregistered: the user's choice for it is kept for the next start.
    barramento_.call(chamada(QStringLiteral("setInactive"), {identidade(it->second, it->second)}));
    acoes_.erase(it);
}

void AtalhosKglobalaccel::apertou(const QString& componenteDoSinal, const QString& acao, qlonglong) {
    if (componenteDoSinal != QLatin1String(componente)) return;
    for (const auto& [numero, nome] : acoes_) {
        if (nome == acao) {
            aoApertar(numero);
            return;
        }
    }
}

}  // namespace tarvelo::kwin
