// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/atualizacoes.h"

#include "app/textos_atualizacoes.h"
#include "implantacao.h"
#include "kit/aviso.h"
#include "prefs/diario.h"
#include "versao.h"

#include <QAction>
#include <QDateTime>
#include <QDesktopServices>

namespace tarvelo {

namespace {

// Takes an update check from its trigger to the alert that reports it. ligar creates the checker
// and may start the automatic check, procurar starts the one the user asked for, and both go
// through iniciar. Its callback records the result, stores the time and shows the alert, with the
// manual flag deciding what stays silent. Replacements for apresentando and agora must be set
// before ligar, which may use them at once.
QString texto(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

using Verificador = VerificadorDeAtualizacoes;
namespace T = TextosDeAtualizacoes;

// In seconds, 86400, the unit agora gives by dividing milliseconds by 1000.
constexpr double umDia = 24 * 60 * 60;

}  // namespace

Atualizacoes::Atualizacoes(Armazem& defaults, const Pacote& pacote, QObject* pai)
    : QObject(pai), defaults_(defaults), pacote_(pacote) {
    // The cast comes before the division, so fractions of a second are kept: 1500 ms becomes 1.5.
    agora = [] { return Instante{double(QDateTime::currentMSecsSinceEpoch()) / 1000}; };
    abrirPagina = [](const QUrl& pagina) { QDesktopServices::openUrl(pagina); };
}

QUrl Atualizacoes::feedConfigurado() {
    const QByteArray ambiente = qgetenv("TARVELO_FEED_ATUALIZACOES");
    // isNull tells an unset variable from an empty one. Set but empty, it still replaces the
    // deployment's address, and the empty QUrl that results makes ligar create no checker.
    const QString feed = (ambiente.isNull() ? texto(implantacao::feedDeAtualizacoes) : QString::fromUtf8(ambiente)).trimmed();
    return feed.isEmpty() ? QUrl() : QUrl(feed, QUrl::StrictMode);
}

void Atualizacoes::ligar(const QUrl& feed) {
    if (controle_ != nullptr) return;
    if (feed.isEmpty()) {
        qCInfo(diario, "atualizações: esta compilação não tem endereço de atualizações");
        return;
    }
    // Created before the returns below, so that a manual check works even when the automatic one
    // is skipped. As a child of this object it is deleted with it.
    controle_ = new VerificadorDeAtualizacoes(feed, texto(versao::texto), this);
    if (apresentando()) return;
    const std::optional<Instante> ultima = defaults_.data(chaveProcuradasEm);
    const Instante t = agora();
    // A clock set back (the last check "in the future") must not stop checks for good.
    if (ultima && t - *ultima < umDia && !(t < *ultima)) return;
    iniciar(false);
}

// Needs controle_ to be set, which both callers make sure of. The signals rely on the callback
// running after procurar returns: the other way round, false would come last and leave the menu
// item disabled.
bool Atualizacoes::iniciar(bool manual) {
    const bool comecou = controle_->procurar([this, manual](const Verificador::Resultado& resultado) {
        anotar(resultado);
        emit podeProcurarMudou(true);
        const bool leu = !std::holds_alternative<Verificador::Erro>(resultado);
        // By now anotar has run, so the state report names the new version although no alert
        // opens. Returning before the time is stored is what lets the next launch check again.
        if (!manual && std::holds_alternative<Verificador::Novidade>(resultado) && apresentando()) {
            // Not now, and not lost: the next launch checks again.
            qCInfo(diario, "atualizações: versão nova guardada para depois da apresentação");
            return;
        }
        // A failure leaves the old time, so the next launch is not held back by it. A manual check
        // that succeeds counts too and puts off the automatic one.
        if (leu) defaults_.set(chaveProcuradasEm, agora());
        mostrar(resultado, manual);
    });
    if (comecou) emit podeProcurarMudou(false);
    return comecou;
}

void Atualizacoes::procurar() {
    if (controle_ == nullptr) {
        Aviso::perguntar(t(T::semEndereco),
                         t(T::semEnderecoExplicacao),
                         {});
        return;
    }
    iniciar(true);
}

bool Atualizacoes::podeProcurar() const { return controle_ == nullptr || !controle_->procurando(); }

QAction* Atualizacoes::item(QObject* pai) {
    auto* acao = new QAction(t(T::item), pai);
    acao->setToolTip(t(T::dica));
    // The signal only reports changes, so a new item has to read the current state first.
    acao->setEnabled(podeProcurar());
    connect(this, &Atualizacoes::podeProcurarMudou, acao, &QAction::setEnabled);
    connect(acao, &QAction::triggered, this, &Atualizacoes::procurar);
    return acao;
}

void Atualizacoes::anotar(const Verificador::Resultado& resultado) {
    if (const auto* novidade = std::get_if<Verificador::Novidade>(&resultado)) {
        ultimoResultado_ = QStringLiteral("novidade ") + novidade->lancamento.versao;
        qCInfo(diario, "atualizações: versão nova %s", qUtf8Printable(novidade->lancamento.versao));
    } else if (std::holds_alternative<Verificador::EmDia>(resultado)) {
        ultimoResultado_ = QStringLiteral("emDia");
        qCInfo(diario, "atualizações: em dia");
    } else {
        const auto& erro = std::get<Verificador::Erro>(resultado);
        // Indexed by the number of the Falha value, so the order must match that enum and a new
        // value needs its name at the same position.
        static constexpr const char* nomes[] = {"inseguro", "rede", "http", "grandeDemais", "lento", "redirecionado", "malformado"};
        ultimoResultado_ = QStringLiteral("falha ") + QLatin1String(nomes[int(erro.falha)]);
        qCWarning(diario, "atualizações: falha %s %s", nomes[int(erro.falha)], qUtf8Printable(erro.detalhe));
    }
}

void Atualizacoes::mostrar(const Verificador::Resultado& resultado, bool manual) {
    const QString atual = texto(versao::texto);
    if (const auto* novidade = std::get_if<Verificador::Novidade>(&resultado)) {
        const QUrl& pagina = novidade->lancamento.pagina;
        // Only a web page opens: a feed could name any kind of address.
        const bool temPagina = VerificadorDeAtualizacoes::enderecoSeguro(pagina);
        const QStringList botoes = temPagina ? QStringList{t(T::abrirPagina), t(T::agoraNao)} : QStringList{};
        const int resposta = Aviso::perguntar(t(T::disponivel, novidade->lancamento.versao),
                                              t(T::versaoAtual, atual), botoes, temPagina ? 1 : 0);
        // Button 0 is abrirPagina, but only when there is a page. Without one the button list is
        // empty and an answer of 0 means nothing, hence the second test of temPagina.
        if (temPagina && resposta == 0) abrirPagina(pagina);
        return;
    }
    // An automatic check stays silent when up to date or failed; only a new version interrupts the
    // user.
    if (!manual) return;
    if (std::holds_alternative<Verificador::EmDia>(resultado)) {
        Aviso::perguntar(t(T::emDia), t(T::emDiaExplicacao, atual), {});
        return;
    }
    const auto& erro = std::get<Verificador::Erro>(resultado);
    QString porque;
    switch (erro.falha) {
    case Verificador::Falha::inseguro:
        porque = t(T::inseguro);
        break;
    case Verificador::Falha::rede:
        porque = t(T::rede, erro.detalhe);
        break;
    case Verificador::Falha::http:
        // The detail is text and becomes a number here to reach the numeric overload of t: "404"
        // gives 404, and text that is no number gives 0.
        porque = t(T::http, erro.detalhe.toLongLong());
        break;
    case Verificador::Falha::grandeDemais:
        porque = t(T::grandeDemais);
        break;
    case Verificador::Falha::lento:
        porque = t(T::lento);
        break;
    case Verificador::Falha::redirecionado:
        porque = t(T::redirecionado);
        break;
    case Verificador::Falha::malformado:
        porque = t(T::malformado);
        break;
    }
    Aviso::perguntar(t(T::falhou), porque, {}, std::nullopt, QMessageBox::Warning);
}

QString Atualizacoes::t(std::string_view chave) const { return QString::fromStdString(localizado(pacote_, chave)); }

QString Atualizacoes::t(std::string_view chave, const QString& valor) const {
    return QString::fromStdString(localizado(pacote_, chave, valor.toStdString()));
}

QString Atualizacoes::t(std::string_view chave, std::int64_t numero) const {
    return QString::fromStdString(localizado(pacote_, chave, numero));
}

}  // namespace tarvelo
