// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Helpers for the kit's tests: answering the alerts the code under test opens, stand-in
// programs on PATH, and waiting with a deadline.

#include "kit/aviso.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tarvelo::teste {

// Answers the next alerts that open, in order, by clicking the button labelled with the
// next text, and notes each alert's message and buttons. A deadline ends the wait, so a
// missing alert fails instead of hanging.
class Resposta : public QObject {
public:
    struct Aviso {
        QString mensagem;
        QString informacao;
        QStringList botoes;
    };

    explicit Resposta(QString botao, int prazoMs = 5000) : Resposta(QStringList{std::move(botao)}, prazoMs) {}
    explicit Resposta(QStringList botoes, int prazoMs = 5000) : botoes_(std::move(botoes)), prazo_(prazoMs) {
        relogio_.setInterval(5);
        connect(&relogio_, &QTimer::timeout, this, [this] { tentar(); });
        relogio_.start();
    }

    // Every alert was answered with the expected button.
    bool respondeu() const { return certos_ == botoes_.size(); }
    const QList<Aviso>& avisos() const { return avisos_; }
    // The first alert's.
    QString mensagem() const { return avisos_.value(0).mensagem; }
    QString informacao() const { return avisos_.value(0).informacao; }
    QStringList botoes() const { return avisos_.value(0).botoes; }

private:
    void tentar() {
        if (prazo_.hasExpired() || avisos_.size() == botoes_.size()) {
            relogio_.stop();
            return;
        }
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (caixa == nullptr || !caixa->isVisible() || caixa == ultima_) return;
        ultima_ = caixa;
        // As they read: without the invisible joiners that keep paths on one line.
        Aviso aviso{QString(caixa->text()).remove(QChar(0x2060)), QString(caixa->informativeText()).remove(QChar(0x2060)),
                    {}};
        QAbstractButton* escolhido = nullptr;
        const QString& botao = botoes_[avisos_.size()];
        for (QAbstractButton* b : caixa->buttons()) {
            aviso.botoes.append(b->text());
            if (b->text() == botao) escolhido = b;
        }
        avisos_.append(aviso);
        if (escolhido != nullptr) ++certos_;
        // Unknown button: close it the way Escape would, and let the test see the labels.
        if (escolhido != nullptr) escolhido->click();
        else caixa->reject();
    }

    QStringList botoes_;
    QDeadlineTimer prazo_;
    QTimer relogio_;
    QPointer<QMessageBox> ultima_;
    QList<Aviso> avisos_;
    qsizetype certos_ = 0;
};

// Spins the event loop until `condicao` holds or the deadline passes; answers the condition.
inline bool esperar(const std::function<bool()>& condicao, int prazoMs = 5000) {
    QDeadlineTimer prazo(prazoMs);
    while (!condicao()) {
        if (prazo.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QTest::qSleep(5);
    }
    return true;
}

// A folder put at the front of PATH for the test's lifetime, holding shell scripts that
// stand in for desktop programs (xdg-mime, xdg-email, …).
class Programas {
public:
    Programas() : caminhoAntes_(qgetenv("PATH")) {
        qputenv("PATH", QFile::encodeName(pasta_.path()) + ':' + caminhoAntes_);
    }
    ~Programas() { qputenv("PATH", caminhoAntes_); }
    Programas(const Programas&) = delete;
    Programas& operator=(const Programas&) = delete;

    void criar(const QString& nome, const QByteArray& script) const {
        QFile f(pasta_.path() + u'/' + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n" + script);
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QString pasta() const { return pasta_.path(); }

private:
    QTemporaryDir pasta_;
    QByteArray caminhoAntes_;
};

}  // namespace tarvelo::teste
