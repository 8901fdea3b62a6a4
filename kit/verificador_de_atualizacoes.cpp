// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/verificador_de_atualizacoes.h"

#include "kit/diario.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace tarvelo {

// Downloads a release feed and tells a callback whether it lists a version newer than the running
// one. procurar() starts the request, the reply's signals gather the body in recebido_ up to a
// byte limit, and interromper() notes a reason and aborts when a limit or a redirect rule is
// broken. A request ends in chegou(), which sorts failures from a usable feed and passes one
// result to terminar(). resposta_ is set only while a request is under way.
VerificadorDeAtualizacoes::VerificadorDeAtualizacoes(QUrl feed, QString versaoAtual, QObject* pai)
    : QObject(pai),
      feed_(std::move(feed)),
      versaoAtual_(std::move(versaoAtual)),
      rede_(new QNetworkAccessManager(this)),
      prazo_(new QTimer(this)) {
    prazo_->setSingleShot(true);
    // Bounds the whole request. The transfer timeout set in procurar() restarts whenever data
    // moves, so a server that trickles bytes would never trip that one.
    connect(prazo_, &QTimer::timeout, this, [this] { interromper(Falha::lento); });
}

VerificadorDeAtualizacoes::~VerificadorDeAtualizacoes() {
    if (resposta_) {
        // Disconnected before the abort, whose finished() would otherwise run chegou() and the
        // caller's callback on an object being destroyed.
        resposta_->disconnect(this);
        resposta_->abort();
    }
}

bool VerificadorDeAtualizacoes::enderecoSeguro(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty()) return false;
    const QString esquema = url.scheme().toLower();
    if (esquema == QLatin1String("https")) return true;
    if (esquema != QLatin1String("http")) return false;
    if (url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    // A host that is not a numeric address gives a null QHostAddress, which is not loopback.
    return QHostAddress(url.host()).isLoopback();
}

bool VerificadorDeAtualizacoes::procurar(std::function<void(const Resultado&)> aoTerminar) {
    // A refused call drops the new callback and leaves the running check with its own.
    if (procurando()) return false;
    aoTerminar_ = std::move(aoTerminar);
    if (!enderecoSeguro(feed_)) {
        // Queued like every other answer: the caller is never called back from inside procurar().
        QTimer::singleShot(0, this, [this] { terminar(Erro{Falha::inseguro, feed_.toDisplayString()}); });
        return true;
    }
    recebido_.clear();
    interrompido_.reset();

    QNetworkRequest pedido(feed_);
    pedido.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Tarvelo (update check)"));
    pedido.setRawHeader("Accept", "application/rss+xml, application/xml;q=0.9, */*;q=0.5");
    // A cached copy of the feed could hide a new release.
    pedido.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    pedido.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    // With this policy the reply waits at each redirect until redirectAllowed() is emitted, which
    // the handler below does or refuses to do.
    pedido.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    pedido.setMaximumRedirectsAllowed(5);
    pedido.setTransferTimeout(prazoMs);

    resposta_ = rede_->get(pedido);
    QNetworkReply* resposta = resposta_;
    // A feed may move within its own site; anywhere else is not where this build was told to look.
    connect(resposta, &QNetworkReply::redirected, this, [this, resposta](const QUrl& destino) {
        const QUrl de = resposta->url();
        const bool mesmoLugar = destino.scheme().compare(de.scheme(), Qt::CaseInsensitive) == 0 &&
                                destino.host().compare(de.host(), Qt::CaseInsensitive) == 0 &&
                                destino.port(-1) == de.port(-1) && enderecoSeguro(destino);
        if (mesmoLugar) {
            emit resposta->redirectAllowed();
        } else {
            interromper(Falha::redirecionado, destino.toDisplayString());
        }
    });
    connect(resposta, &QNetworkReply::metaDataChanged, this, [this, resposta] {
        // Ends an oversized download before its body is read. Without a usable length header `ok`
        // is false and the count in readyRead decides.
        bool ok = false;
        const qint64 anunciado = resposta->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
        if (ok && anunciado > limiteDeBytes) interromper(Falha::grandeDemais);
    });
    connect(resposta, &QNetworkReply::readyRead, this, [this, resposta] {
        if (interrompido_) return;
        // Asks for at most one byte more than the limit: with 10 bytes of room left it reads up to
        // 11, enough to notice the excess without storing the rest.
        recebido_ += resposta->read(limiteDeBytes + 1 - recebido_.size());
        if (recebido_.size() > limiteDeBytes) interromper(Falha::grandeDemais);
    });
    connect(resposta, &QNetworkReply::finished, this, &VerificadorDeAtualizacoes::chegou);
    prazo_->start(prazoMs);
    return true;
}

void VerificadorDeAtualizacoes::interromper(Falha falha, const QString& detalhe) {
    // The first reason stands: a later signal or the timer cannot replace it.
    if (!resposta_ || interrompido_) return;
    interrompido_ = Erro{falha, detalhe};
    // abort() delivers finished() at once, which ends the check with the reason kept here.
    resposta_->abort();
}

void VerificadorDeAtualizacoes::chegou() {
    QNetworkReply* resposta = resposta_;
    if (resposta == nullptr) return;
    prazo_->stop();
    // Deleted later because this runs inside the reply's own signal. The member is cleared before
    // any result goes out, so a callback that starts another check finds no old reply.
    resposta->deleteLater();
    resposta_ = nullptr;

    // Must come before the error tests: an abort from interromper() also shows as
    // OperationCanceledError and would be reported as slow.
    if (interrompido_) {
        terminar(*interrompido_);
        return;
    }
    if (resposta->error() == QNetworkReply::OperationCanceledError ||
        resposta->error() == QNetworkReply::TimeoutError) {
        // The transfer timeout: the server stopped sending.
        terminar(Erro{Falha::lento, {}});
        return;
    }
    const int status = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Status 0 means no HTTP answer came. Replies such as 404 set an error too, but carry a status
    // and are reported by it below.
    if (resposta->error() != QNetworkReply::NoError && status == 0) {
        terminar(Erro{Falha::rede, resposta->errorString()});
        return;
    }
    if (status >= 300 && status < 400) {
        // A redirect not followed: one without a target, or beyond the allowed count.
        terminar(Erro{Falha::redirecionado, resposta->header(QNetworkRequest::LocationHeader).toUrl().toDisplayString()});
        return;
    }
    if (status != 200) {
        terminar(Erro{Falha::http, QString::number(status)});
        return;
    }
    // Picks up what arrived since the last readyRead, under the same limit.
    recebido_ += resposta->read(limiteDeBytes + 1 - recebido_.size());
    if (recebido_.size() > limiteDeBytes) {
        terminar(Erro{Falha::grandeDemais, {}});
        return;
    }
    const std::optional<QList<Lancamento>> lancamentos = Appcast::ler(recebido_);
    recebido_.clear();
    if (!lancamentos) {
        terminar(Erro{Falha::malformado, {}});
        return;
    }
    const std::optional<Lancamento> novo = Appcast::maisNovo(*lancamentos);
    // Versions that cannot be compared count as 0, not newer. That case, an equal version and a
    // feed without a newest release all end in EmDia, the last with an empty version.
    if (novo && Appcast::comparar(novo->versao, versaoAtual_).value_or(0) > 0) {
        terminar(Novidade{*novo});
    } else {
        terminar(EmDia{novo ? novo->versao : QString()});
    }
}

void VerificadorDeAtualizacoes::terminar(const Resultado& resultado) {
    // Taken out first: the callback may start the next check.
    auto aoTerminar = std::move(aoTerminar_);
    // A moved-from std::function has no specified content, so it is emptied explicitly.
    aoTerminar_ = nullptr;
    if (aoTerminar) aoTerminar(resultado);
}

}  // namespace tarvelo
