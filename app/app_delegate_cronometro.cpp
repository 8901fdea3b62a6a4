// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// The delegate's part of the presentation timer: the controller's callbacks, the time on
// the tray icon, the remote command and the timer's section of the report.
#include "app/app_delegate.h"
#include "app/controle_remoto.h"

#include <QJsonArray>

#include <cmath>

namespace tarvelo {

namespace {

// The longest count-down the command line starts: a day.
constexpr int minutosNoMaximo = 24 * 60;
// The ring moves in steps of 2 degrees: finer than that no tray icon can show.
constexpr double passosDoAnel = 180;

QString nomeDa(FaseCronometro fase) {
    switch (fase) {
    case FaseCronometro::normal: return QStringLiteral("normal");
    case FaseCronometro::aviso: return QStringLiteral("aviso");
    case FaseCronometro::fim: return QStringLiteral("fim");
    case FaseCronometro::esgotado: return QStringLiteral("esgotado");
    case FaseCronometro::pausado: return QStringLiteral("pausado");
    }
    return {};
}

QString texto(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// Whole minutes written with digits only: no sign, no spaces, no other base.
std::optional<int> minutos(const QString& argumento) {
    if (argumento.isEmpty() || argumento.size() > 6) return std::nullopt;
    for (const QChar c : argumento) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    }
    const int n = argumento.toInt();
    if (n < 1 || n > minutosNoMaximo) return std::nullopt;
    return n;
}

}  // namespace

void AppDelegate::conectarCronometro() {
    cronometro_.prefs = [this] { return prefs; };
    cronometro_.mostrarNaBarra = [this](const std::optional<QString>& texto, const std::optional<QColor>& cor) {
        mostrarTempoNaBarra(texto, cor);
    };
}

void AppDelegate::mostrarTempoNaBarra(const std::optional<QString>& texto, const std::optional<QColor>& cor) {
    if (!texto) {
        if (!tempoNaBarra_ && !anelNaBarra_) return;
        tempoNaBarra_.reset();
        corNaBarra_.reset();
        anelNaBarra_.reset();
        atualizarIcone();
        return;
    }
    // Four ticks a second bring the same text three times out of four.
    if (texto == tempoNaBarra_ && cor == corNaBarra_) return;
    tempoNaBarra_ = texto;
    corNaBarra_ = cor;
    const IconeBarra::Anel anel{
        std::round(cronometro_.anel() * passosDoAnel) / passosDoAnel,
        cronometro_.cronometro.modo == ModoCronometro::regressivo,
        cor.value_or(IconeBarra::corComum()),
    };
    if (anel != anelNaBarra_) {
        anelNaBarra_ = anel;
        atualizarIcone();
    } else if (item_) {
        item_->setToolTip(*tempoNaBarra_ + QLatin1Char('\n') + IconeBarra::descricao(estado_.ligado, pacote_));
    }
}

void AppDelegate::registrarComandosCronometro(ControleRemoto& controle) {
    controle.registrar(QStringLiteral("cronometro"), [this](const std::optional<QString>& argumento) {
        if (!argumento) {
            cronometro_.atalho();
        } else if (*argumento == QLatin1String("progressivo")) {
            cronometro_.iniciar(ModoCronometro::progressivo, prefs.minutosCronometro);
        } else if (*argumento == QLatin1String("parar")) {
            cronometro_.cronometro.parar();
            cronometro_.atualizar();
        } else if (const std::optional<int> n = minutos(*argumento)) {
            cronometro_.iniciar(ModoCronometro::regressivo, *n);
        } else {
            return ControleRemoto::argumentoInvalido(
                QStringLiteral("--cronometro takes a number of minutes from 1 to %1, \"progressivo\" or \"parar\", "
                               "not \"%2\"")
                    .arg(minutosNoMaximo)
                    .arg(*argumento));
        }
        return QJsonValue(relatorio());
    });
}

QJsonObject AppDelegate::relatorioDoCronometro() const {
    const Cronometro& c = cronometro_.cronometro;
    const Instante agora = cronometro_.agora();
    const Capsula& capsula = cronometro_.capsula();
    const Retangulo q = capsula.quadro();
    return {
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

}  // namespace tarvelo
