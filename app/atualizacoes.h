// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Qt's headers first: moc cannot read the standard <compare> the core's headers bring
// unless Qt's have been read before it.
#include <QObject>
#include <QString>
#include <QUrl>

#include "core/armazem.h"
#include "core/instante.h"
#include "core/pacote.h"
#include "kit/verificador_de_atualizacoes.h"

#include <functional>
#include <optional>
#include <string_view>

class QAction;

namespace tarvelo {

// The application's whole contact with the update check: started at launch, the
// "Procurar atualizações…" menu item and what it shows. A newer version is announced with
// its number and its page opens in the browser; nothing is downloaded. The feed is a
// deployment setting: without one there is no checker (`controle`), the item stays enabled
// and says there is nothing to check.
class Atualizacoes final : public QObject {
    Q_OBJECT
public:
    // When the last automatic check was made; at most one a day, at launch.
    static constexpr std::string_view chaveProcuradasEm = "ravessa.atualizacoesProcuradasEm";

    Atualizacoes(Armazem& defaults, const Pacote& pacote, QObject* pai = nullptr);

    // The feed this build reads: the deployment's, or TARVELO_FEED_ATUALIZACOES when set.
    static QUrl feedConfigurado();

    // Creates the checker (once, and only with a feed) and, when the last check is a day
    // old and nobody is presenting, checks in the background.
    void ligar(const QUrl& feed = feedConfigurado());
    // A new menu item, enabled while a check may start.
    QAction* item(QObject* pai);
    // The menu's action: checks and always answers with an alert.
    void procurar();
    bool podeProcurar() const;
    VerificadorDeAtualizacoes* controle() const { return controle_; }

    // While presenting (highlight on, drawing open) no automatic check runs or shows.
    std::function<bool()> apresentando = [] { return false; };
    std::function<Instante()> agora;
    // Opens a release page in the browser.
    std::function<void(const QUrl&)> abrirPagina;

    // The last result, for the state report: "novidade 1.2.0", "emDia", "falha lento", or empty.
    const QString& ultimoResultado() const { return ultimoResultado_; }

signals:
    // A check started or ended: the menu item follows it while the menu is open.
    void podeProcurarMudou(bool pode);

private:
    bool iniciar(bool manual);
    void mostrar(const VerificadorDeAtualizacoes::Resultado& resultado, bool manual);
    void anotar(const VerificadorDeAtualizacoes::Resultado& resultado);
    QString t(std::string_view chave) const;
    QString t(std::string_view chave, const QString& valor) const;
    QString t(std::string_view chave, std::int64_t numero) const;

    Armazem& defaults_;
    const Pacote& pacote_;
    VerificadorDeAtualizacoes* controle_ = nullptr;
    QString ultimoResultado_;
};

}  // namespace tarvelo
