// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// The delegate's part of the kit's services: problem reports, the update check and the
// alerts they open.
#include "app/app_delegate.h"

#include "app/controle_remoto.h"
#include "core/iso8601.h"
#include "kit/aviso.h"
#include "kit/gravador_de_quedas.h"
#include "kit/mover_para_aplicativos.h"
#include "kit/suporte.h"

#include <QJsonObject>
#include <QTimer>

namespace tarvelo {

namespace {

// Hands the kit's crash-report and update services to the delegate and describes their state.
// prepararSuporte only stores callbacks, so it has to run before anything calls them, and nothing
// is checked or shown until then. The remote commands queue their work on the event loop and
// answer at once with the state as it stands. relatorioDeSuporte writes null for whatever does not
// exist yet.
QJsonValue data(const std::optional<Instante>& instante) {
    return instante ? QJsonValue(QString::fromStdString(paraIso8601(*instante))) : QJsonValue(QJsonValue::Null);
}

}  // namespace

void AppDelegate::prepararSuporte() {
    ligarAtualizacoes = [this] { atualizacoes_.ligar(); };
    oferecerMover = [] { return MoverParaAplicativos::oferecerSePreciso(); };
    verificarQuedaAnterior = [this] { Suporte::verificarQuedaAnterior(defaults_); };
    // Evaluated at each call, not copied: ligar asks at launch and iniciar asks again when the
    // result arrives, and the highlight may have been switched on in between.
    atualizacoes_.apresentando = [this] { return estado_.ligado || desenhoNaTela(); };
    atualizacoes_.agora = [this] { return agora(); };
}

void AppDelegate::registrarComandosDeSuporte(ControleRemoto& controle) {
    // Queued: both may open an alert, and the command's reply must not wait for it.
    controle.registrar(QStringLiteral("relatar"), [this] {
        QTimer::singleShot(0, this, [] { Suporte::relatar(); });
        return QJsonValue(relatorio());
    });
    controle.registrar(QStringLiteral("procurar-atualizacoes"), [this] {
        // Also true when there is no checker, so the command is then accepted and procurar opens
        // the alert that explains why. The reply is built before the queued check starts and
        // describes the state from before it.
        if (!atualizacoes_.podeProcurar()) return ControleRemoto::erro(QStringLiteral("a check is already running"));
        QTimer::singleShot(0, this, [this] { atualizacoes_.procurar(); });
        return QJsonValue(relatorio());
    });
}

// The dates come from the stored preferences and survive a relaunch, while resultado covers this
// run only. Without a feed, feed is null and procurando false, yet podeProcurar is true.
QJsonObject AppDelegate::relatorioDeSuporte() const {
    const VerificadorDeAtualizacoes* controle = atualizacoes_.controle();
    const QString ultimo = atualizacoes_.ultimoResultado();
    const QString aviso = Aviso::aberto();
    return {
        {QStringLiteral("suporte"),
         QJsonObject{
             {QStringLiteral("relatorios"), QString::fromStdString(GravadorDeQuedas::pastaPadrao("tarvelo"))},
             {QStringLiteral("vistoAte"), data(defaults_.data(Suporte::chaveVistoAte))},
         }},
        {QStringLiteral("atualizacoes"),
         QJsonObject{
             {QStringLiteral("feed"), controle ? QJsonValue(controle->feed().toString()) : QJsonValue(QJsonValue::Null)},
             {QStringLiteral("podeProcurar"), atualizacoes_.podeProcurar()},
             {QStringLiteral("procurando"), controle != nullptr && controle->procurando()},
             {QStringLiteral("procuradasEm"), data(defaults_.data(Atualizacoes::chaveProcuradasEm))},
             {QStringLiteral("resultado"), ultimo.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(ultimo)},
         }},
        {QStringLiteral("aviso"), aviso.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(aviso)},
    };
}

}  // namespace tarvelo
