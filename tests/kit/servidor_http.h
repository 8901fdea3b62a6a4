// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A small HTTP/1.1 server on the loopback address for the update check's tests: each path
// answers as its route says, in full, in slow drips, or not at all.

#include <QByteArray>
#include <QHostAddress>
#include <QMap>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace tarvelo::teste {

class ServidorHttp : public QObject {
public:
    enum class Modo {
        normal,   // status, headers and body at once
        calado,   // reads the request and never answers
        gotejar,  // the headers, then one byte of a 1000-byte body every 50 ms
        semFim,   // no length, then body in 64 KiB pieces as fast as the client reads, for ever
    };
    struct Rota {
        int status = 200;
        QByteArray corpo;
        QByteArray cabecalhos;  // extra header lines, each ending in \r\n
        Modo modo = Modo::normal;
    };

    ServidorHttp() {
        servidor_.listen(QHostAddress::LocalHost);
        connect(&servidor_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = servidor_.nextPendingConnection()) atender(s);
        });
    }

    void rota(const QString& caminho, Rota r) { rotas_[caminho] = std::move(r); }
    QUrl url(const QString& caminho) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(servidor_.serverPort()).arg(caminho));
    }
    quint16 porta() const { return servidor_.serverPort(); }
    int pedidos() const { return pedidos_; }

private:
    void atender(QTcpSocket* s) {
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        auto* lido = new QByteArray;
        connect(s, &QObject::destroyed, [lido] { delete lido; });
        connect(s, &QTcpSocket::readyRead, this, [this, s, lido] {
            *lido += s->readAll();
            if (!lido->contains("\r\n\r\n")) return;
            const QList<QByteArray> linha = lido->left(lido->indexOf("\r\n")).split(' ');
            lido->clear();
            ++pedidos_;
            responder(s, linha.value(1));
        });
    }

    void responder(QTcpSocket* s, const QByteArray& caminho) {
        const auto it = rotas_.constFind(QString::fromUtf8(caminho));
        const Rota r = it == rotas_.cend() ? Rota{404, "nada", {}, Modo::normal} : *it;
        if (r.modo == Modo::calado) return;
        QByteArray cabeca = "HTTP/1.1 " + QByteArray::number(r.status) + " X\r\nContent-Type: application/rss+xml\r\n" +
                            r.cabecalhos;
        if (r.modo == Modo::semFim) {
            s->write(cabeca + "Connection: close\r\n\r\n");
            auto encher = [s] {
                while (s->bytesToWrite() < 256 * 1024) s->write(QByteArray(64 * 1024, 'x'));
            };
            connect(s, &QTcpSocket::bytesWritten, s, encher);
            encher();
            return;
        }
        if (r.modo == Modo::gotejar) {
            s->write(cabeca + "Content-Length: 1000\r\n\r\n");
            auto* gota = new QTimer(s);
            connect(gota, &QTimer::timeout, s, [s] { s->write("<"); });
            gota->start(50);
            return;
        }
        s->write(cabeca + "Content-Length: " + QByteArray::number(r.corpo.size()) + "\r\n\r\n" + r.corpo);
    }

    QTcpServer servidor_;
    QMap<QString, Rota> rotas_;
    int pedidos_ = 0;
};

}  // namespace tarvelo::teste
