// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../pacote_que_anota.h"
#include "app/controle_remoto.h"

#include <QByteArray>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <optional>

namespace tarvelo::teste {

// A global hotkey of ours: Control+Alt+Super with the letter.
constexpr QKeyCombination combinacao(Qt::Key tecla) {
    return QKeyCombination(Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier, tecla);
}

// What the widget paints, on a transparent image of its size. render() places the top-left
// of what it paints at the offset, and a mask shrinks that: put it back where it belongs.
inline QImage renderizar(QWidget& janela) {
    QImage imagem(janela.size(), QImage::Format_ARGB32_Premultiplied);
    imagem.fill(Qt::transparent);
    QRegion pintada(janela.rect());
    if (!janela.mask().isEmpty()) pintada &= janela.mask();
    if (pintada.isEmpty()) return imagem;
    janela.render(&imagem, pintada.boundingRect().topLeft(), QRegion(), QWidget::DrawChildren);
    return imagem;
}

// The lines logged on a category while it lives ("tarvelo", "ravessa").
class CapturaDiario {
public:
    explicit CapturaDiario(const char* categoria) {
        categoria_ = categoria;
        linhas_.clear();
        anterior_ = qInstallMessageHandler(&CapturaDiario::anotar);
    }
    ~CapturaDiario() { qInstallMessageHandler(anterior_); }
    CapturaDiario(const CapturaDiario&) = delete;
    CapturaDiario& operator=(const CapturaDiario&) = delete;

    const QStringList& linhas() const { return linhas_; }

private:
    static void anotar(QtMsgType, const QMessageLogContext& contexto, const QString& texto) {
        if (contexto.category != nullptr && categoria_ == contexto.category) linhas_.append(texto);
    }

    static inline QString categoria_;
    static inline QStringList linhas_;
    QtMessageHandler anterior_ = nullptr;
};

// Sends one request line to the running server and waits for its reply line.
inline QJsonObject pedir(const QString& comando, const std::optional<QString>& argumento = std::nullopt) {
    QJsonObject pedido{{QStringLiteral("comando"), comando}};
    if (argumento) pedido.insert(QStringLiteral("argumento"), *argumento);
    QLocalSocket socket;
    socket.connectToServer(ControleRemoto::caminho());
    QByteArray recebido;
    QObject::connect(&socket, &QLocalSocket::readyRead, [&] { recebido += socket.readAll(); });
    if (!QTest::qWaitFor([&] { return socket.state() == QLocalSocket::ConnectedState; }, 2000)) return {};
    socket.write(QJsonDocument(pedido).toJson(QJsonDocument::Compact) + '\n');
    if (!QTest::qWaitFor([&] { return recebido.contains('\n'); }, 2000)) return {};
    return QJsonDocument::fromJson(recebido.left(recebido.indexOf('\n'))).object();
}

// Keeps every order the delegate gives before carrying it out, as it would.
template <typename Delegado, typename Ordens>
void anotarEExecutar(Delegado& delegado, Ordens& ordens) {
    delegado.executor = [&delegado, &ordens](const auto& ordem) {
        ordens.push_back(ordem);
        delegado.executar(ordem);
    };
}

}  // namespace tarvelo::teste
