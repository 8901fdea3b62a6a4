// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reads the update feed and says whether a newer version is out. It only reads a small RSS
// document: it never downloads or runs anything. HTTPS only (plain HTTP is accepted on the
// loopback address alone, where tests serve their feeds); a redirect to another place, a
// feed larger than the limit or slower than the deadline ends the check with its reason.

#include "kit/appcast.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <variant>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace tarvelo {

class VerificadorDeAtualizacoes final : public QObject {
    Q_OBJECT
public:
    struct Novidade {
        Lancamento lancamento;
    };
    struct EmDia {
        QString versao;  // the newest the feed knows, may be empty for an empty feed
    };
    enum class Falha { inseguro, rede, http, grandeDemais, lento, redirecionado, malformado };
    struct Erro {
        Falha falha;
        QString detalhe;  // the network's own message, or the HTTP status
    };
    using Resultado = std::variant<Novidade, EmDia, Erro>;

    VerificadorDeAtualizacoes(QUrl feed, QString versaoAtual, QObject* pai = nullptr);
    ~VerificadorDeAtualizacoes() override;

    const QUrl& feed() const { return feed_; }
    const QString& versaoAtual() const { return versaoAtual_; }

    // A feed far larger than any list of versions is not read at all.
    qint64 limiteDeBytes = 1024 * 1024;
    // The whole answer, redirects included, must arrive within this.
    int prazoMs = 20'000;

    // Starts a check; `aoTerminar` gets its one result. False (and nothing else happens)
    // while a check runs.
    bool procurar(std::function<void(const Resultado&)> aoTerminar);
    bool procurando() const { return static_cast<bool>(aoTerminar_); }

    // HTTPS with a host, or HTTP to the loopback address.
    static bool enderecoSeguro(const QUrl& url);

private:
    void terminar(const Resultado& resultado);
    void interromper(Falha falha, const QString& detalhe = {});
    void chegou();

    QUrl feed_;
    QString versaoAtual_;
    QNetworkAccessManager* rede_;
    QPointer<QNetworkReply> resposta_;
    QTimer* prazo_;
    QByteArray recebido_;
    std::optional<Erro> interrompido_;
    std::function<void(const Resultado&)> aoTerminar_;
};

}  // namespace tarvelo
