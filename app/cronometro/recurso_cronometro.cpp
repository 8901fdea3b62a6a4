// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cronometro/recurso_cronometro.h"

#include "app/controle_remoto.h"

#include <QJsonArray>
#include <QJsonObject>

#include <optional>
#include <string_view>

namespace tarvelo {

namespace {

// Connects the presentation timer to the rest of the program: a command that changes it, a hotkey
// and a JSON snapshot of its state. The command and the hotkey act on a controller held only by
// reference, and its atualizar() then brings tray, capsule and tick into line. A command's
// argument is tried as absent, then as one of two words, then as a count of minutes; anything else
// is answered with an error and changes nothing. An accepted command answers with estado(), called
// after the change.
QString nomeDa(FaseCronometro fase) {
    switch (fase) {
    case FaseCronometro::normal: return QStringLiteral("normal");
    case FaseCronometro::aviso: return QStringLiteral("aviso");
    case FaseCronometro::fim: return QStringLiteral("fim");
    case FaseCronometro::esgotado: return QStringLiteral("esgotado");
    case FaseCronometro::pausado: return QStringLiteral("pausado");
    }
    // Reached only by a value outside the enumerators; with no default case, the compiler can warn
    // about a phase left out.
    return {};
}

QString texto(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// Whole minutes written with digits only: no sign, no spaces, no other base.
std::optional<int> minutos(const QString& argumento) {
    // Six digits at most keep toInt() far from overflow: "999999" converts and then fails the
    // range test, while "000005" passes as 5.
    if (argumento.isEmpty() || argumento.size() > 6) return std::nullopt;
    for (const QChar c : argumento) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    }
    const int n = argumento.toInt();
    if (n < 1 || n > RecursoCronometro::minutosNoMaximo) return std::nullopt;
    return n;
}

}  // namespace

void RecursoCronometro::registrarComandos(ControleRemoto& controle, const std::function<QJsonValue()>& estado) {
    // The handler outlives this call, so it copies `estado`; it keeps `this` as a pointer, so this
    // object must still exist whenever the command runs.
    controle.registrar(QStringLiteral("cronometro"), [this, estado](const std::optional<QString>& argumento) {
        if (!argumento) {
            cronometro_.atalho();
        } else if (*argumento == QLatin1String("progressivo")) {
            cronometro_.iniciar(ModoCronometro::progressivo, cronometro_.prefs().minutosCronometro);
        } else if (*argumento == QLatin1String("parar")) {
            // parar() changes only the timer itself, so atualizar() must follow; atalho() and
            // iniciar() already call it.
            cronometro_.cronometro.parar();
            cronometro_.atualizar();
        } else if (const std::optional<int> n = minutos(*argumento)) {
            cronometro_.iniciar(ModoCronometro::regressivo, *n);
        } else {
            // The user's text is substituted last, so a "%1" inside it is not taken for a
            // placeholder.
            return ControleRemoto::argumentoInvalido(
                QStringLiteral("--cronometro takes a number of minutes from 1 to %1, \"progressivo\" or \"parar\", "
                               "not \"%2\"")
                    .arg(minutosNoMaximo)
                    .arg(*argumento));
        }
        return estado();
    });
}

QJsonValue RecursoCronometro::relatorio() const {
    const Cronometro& c = cronometro_.cronometro;
    // One instant serves both text and phase, so the two cannot fall on different sides of a
    // second.
    const Instante agora = cronometro_.agora();
    const Capsula& capsula = cronometro_.capsula();
    const Retangulo q = capsula.quadro();
    return QJsonObject{
        {QStringLiteral("ativo"), c.ativo},
        {QStringLiteral("rodando"), c.rodando()},
        {QStringLiteral("pausado"), c.pausado()},
        {QStringLiteral("modo"), texto(rawValue(c.modo))},
        {QStringLiteral("texto"), c.ativo ? QJsonValue(QString::fromStdString(c.texto(agora))) : QJsonValue()},
        {QStringLiteral("fase"), nomeDa(c.fase(agora))},
        {QStringLiteral("capsula"),
         QJsonObject{
             {QStringLiteral("visivel"), capsula.janela().isVisible()},
             {QStringLiteral("quadro"), QJsonArray{q.x, q.y, q.largura, q.altura}},
         }},
    };
}

std::vector<Recurso::Atalho> RecursoCronometro::atalhos() {
    return {{Qt::Key_T, [this] { cronometro_.atalho(); }}};
}

}  // namespace tarvelo
