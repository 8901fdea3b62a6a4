// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/controle_remoto.h"

#include "cliente/controle.h"
#include "cliente/linha_de_comando.h"
#include "app/gnome/extensao_do_gnome.h"
#include "kit/executavel.h"
#include "kit/um_so_aberto.h"
#include "prefs/diario.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <variant>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvelo {

namespace {

constexpr qint64 tamanhoMaximoDoPedido = qint64(cliente::tamanhoMaximoDoPedido);
// A peer that connects and never finishes its line must not hold a socket forever.
constexpr int prazoDoPedidoMs = 3000;

bool donoSomosNos(const struct stat& st) { return st.st_uid == getuid(); }

QString pastaDoControle() { return QString::fromLocal8Bit(cliente::pastaDoControle()); }

// Makes the folder if needed; an existing one must be ours, and is closed to others.
// Refuses a folder owned by someone else (in /tmp anybody may have made it first).
bool prepararPasta(const QString& pasta) {
    const QByteArray p = QFile::encodeName(pasta);
    if (mkdir(p.constData(), 0700) != 0 && errno != EEXIST) {
        qCWarning(diario, "controle remoto: não foi possível criar %s: %s", p.constData(),
                  std::strerror(errno));
        return false;
    }
    struct stat st {};
    if (lstat(p.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || !donoSomosNos(st)) {
        qCWarning(diario, "controle remoto: %s não é uma pasta nossa; recusada", p.constData());
        return false;
    }
    if ((st.st_mode & 077) != 0 && chmod(p.constData(), 0700) != 0) {
        qCWarning(diario, "controle remoto: %s está aberta a outros; recusada", p.constData());
        return false;
    }
    return true;
}

// The uid of the process at the other end of a connected local socket.
std::optional<ucred> credenciaisDoPar(qintptr descritor) {
    ucred credenciais{};
    socklen_t tamanho = sizeof credenciais;
    if (descritor < 0 ||
        getsockopt(static_cast<int>(descritor), SOL_SOCKET, SO_PEERCRED, &credenciais, &tamanho) != 0)
        return std::nullopt;
    return credenciais;
}

bool parDoMesmoUsuario(const QLocalSocket& socket) {
    const auto par = credenciaisDoPar(socket.socketDescriptor());
    return par && par->uid == getuid();
}

QByteArray linhaJson(const QJsonObject& objeto) {
    return QJsonDocument(objeto).toJson(QJsonDocument::Compact) + '\n';
}

// Only objects make a JSON document; other answers travel wrapped.
QJsonObject respostaDe(const QJsonValue& valor) {
    if (valor.isObject()) return valor.toObject();
    return QJsonObject{{QStringLiteral("resultado"), valor}};
}

void responder(QLocalSocket* socket, const QJsonObject& resposta) {
    socket->write(linhaJson(resposta));
    // Now rather than at the next pass of the event loop: the repaints a command set going
    // (a screen-sized overlay for --alternar) would run first and the command wait for them.
    socket->flush();
    socket->disconnectFromServer();
}

void descartar(QLocalSocket* socket) {
    socket->abort();
    socket->deleteLater();
}

// The command's own request, its reply read as Qt reads it.
std::optional<QJsonObject> pedir(const char* comando, const std::function<bool(pid_t)>& aceitar) {
    const auto resposta = cliente::pedir(comando, std::nullopt, aceitar);
    const auto* documento = std::get_if<cliente::DocumentoJson>(&resposta);
    if (documento == nullptr) return std::nullopt;
    return QJsonDocument::fromJson(QByteArray::fromStdString(documento->compacto)).object();
}

}  // namespace

ControleRemoto::ControleRemoto(QObject* pai) : QObject(pai) {}

ControleRemoto::~ControleRemoto() = default;

void ControleRemoto::registrar(const QString& comando, std::function<QJsonValue()> acao) {
    registrar(comando, [acao = std::move(acao), comando](const std::optional<QString>& argumento) {
        if (argumento) return argumentoInvalido(QStringLiteral("%1 takes no argument").arg(comando));
        return acao();
    });
}

void ControleRemoto::registrar(const QString& comando, std::function<QJsonValue(const std::optional<QString>&)> acao) {
    comandos_[comando] = [acao = std::move(acao)](const std::optional<QString>& argumento, const Responder& responder) {
        responder(acao(argumento));
    };
}

void ControleRemoto::registrarAdiado(const QString& comando,
                                     std::function<void(const std::optional<QString>&, Responder)> acao) {
    comandos_[comando] = std::move(acao);
}

QJsonValue ControleRemoto::erro(const QString& mensagem) {
    return QJsonObject{{QStringLiteral("erro"), mensagem}};
}

QJsonValue ControleRemoto::argumentoInvalido(const QString& mensagem) {
    return QJsonObject{{QStringLiteral("erro"), mensagem}, {QStringLiteral("uso"), true}};
}

QString ControleRemoto::caminho() { return pastaDoControle() + QStringLiteral("/controle"); }

bool ControleRemoto::escutar() {
    if (servidor_ != nullptr && servidor_->isListening()) return true;
    const QString pasta = pastaDoControle();
    if (!prepararPasta(pasta)) return false;
    const QString nome = caminho();

    {
        QLocalSocket sonda;
        sonda.connectToServer(nome);
        if (sonda.waitForConnected(500)) {
            qCWarning(diario, "controle remoto: outra instância já responde em %s",
                      qUtf8Printable(nome));
            return false;
        }
    }
    // Nobody answers: whatever lies there is the socket of a copy that died.
    QLocalServer::removeServer(nome);

    delete servidor_;
    servidor_ = new QLocalServer(this);
    servidor_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!servidor_->listen(nome)) {
        qCWarning(diario, "controle remoto: não foi possível escutar em %s: %s", qUtf8Printable(nome),
                  qUtf8Printable(servidor_->errorString()));
        delete servidor_;
        servidor_ = nullptr;
        return false;
    }
    connect(servidor_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = servidor_->nextPendingConnection()) {
            if (!parDoMesmoUsuario(*socket)) {
                qCWarning(diario, "controle remoto: conexão de outro usuário recusada");
                descartar(socket);
                continue;
            }
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { atender(socket); });
            QTimer::singleShot(prazoDoPedidoMs, socket, [socket] { descartar(socket); });
        }
    });
    qCInfo(diario, "controle remoto em %s", qUtf8Printable(nome));
    return true;
}

void ControleRemoto::atender(QLocalSocket* socket) {
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > tamanhoMaximoDoPedido) {
            qCWarning(diario, "controle remoto: pedido longo demais; conexão fechada");
            descartar(socket);
        }
        return;
    }
    const QByteArray linha = socket->readLine(tamanhoMaximoDoPedido + 1);
    // One request per connection: whatever follows the line is ignored.
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    if (!linha.endsWith('\n')) {
        qCWarning(diario, "controle remoto: pedido longo demais; conexão fechada");
        descartar(socket);
        return;
    }
    QJsonParseError erro{};
    const QJsonDocument documento = QJsonDocument::fromJson(linha, &erro);
    const QJsonValue comando = documento.object().value(QStringLiteral("comando"));
    const QJsonValue argumento = documento.object().value(QStringLiteral("argumento"));
    if (erro.error != QJsonParseError::NoError || !documento.isObject() || !comando.isString() ||
        !(argumento.isUndefined() || argumento.isString())) {
        qCWarning(diario, "controle remoto: pedido inválido; conexão fechada");
        descartar(socket);
        return;
    }
    const auto acao = comandos_.find(comando.toString());
    if (acao == comandos_.end()) {
        responder(socket, QJsonObject{{QStringLiteral("erro"),
                                       QStringLiteral("comando desconhecido: %1").arg(comando.toString())}});
        return;
    }
    // The socket may be gone by the time a late reply comes (the client gave up).
    QPointer<QLocalSocket> alvo(socket);
    acao->second(argumento.isString() ? std::optional(argumento.toString()) : std::nullopt,
                 [alvo](const QJsonValue& valor) {
                     if (alvo) responder(alvo, respostaDe(valor));
                 });
}

std::optional<CopiaQueResponde> copiaQueResponde() {
    pid_t par = 0;
    // The peer's credentials come from the kernel: `pedir` has already refused another user.
    const std::optional<QJsonObject> resposta = pedir("estado", [&par](pid_t pid) {
        par = pid;
        return true;
    });
    if (par <= 0) return std::nullopt;
    CopiaQueResponde copia{int(par), {}};
    if (resposta && resposta->value(QStringLiteral("pid")).toInteger() == par) copia.estado = *resposta;
    return copia;
}

const std::optional<CopiaQueResponde>& copiaQueRespondiaAoAbrir() {
    // Per socket: a process that moves to another runtime folder (tests do) asks again.
    static std::map<QString, std::optional<CopiaQueResponde>> porCaminho;
    const QString caminho = ControleRemoto::caminho();
    const auto achada = porCaminho.find(caminho);
    if (achada != porCaminho.end()) return achada->second;
    return porCaminho.emplace(caminho, copiaQueResponde()).first->second;
}

bool mesmoPrograma(const CopiaQueResponde& copia) {
    const QString informada = copia.estado.value(QStringLiteral("servicos"))
                                  .toObject()
                                  .value(QStringLiteral("executavel"))
                                  .toObject()
                                  .value(QStringLiteral("identidade"))
                                  .toString();
    // Builds from before the identity was reported: the file /proc shows.
    if (informada.isEmpty()) return UmSoAberto::mesmoExecutavel(copia.pid);
    return informada == identidadeDoExecutavel();
}

bool pedirReabertura() {
    const std::optional<CopiaQueResponde>& copia = copiaQueRespondiaAoAbrir();
    if (!copia || !mesmoPrograma(*copia)) return false;
    const std::optional<QJsonObject> resposta = pedir("reabrir", [pid = copia->pid](pid_t par) { return par == pid; });
    return resposta && resposta->value(QStringLiteral("reaberto")).toBool();
}

std::optional<int> tratarLinhaDeComando(int argc, char** argv) {
    return tratarLinhaDeComando(argc, argv, std::cout, std::cerr);
}

std::optional<int> tratarLinhaDeComando(int argc, char** argv, std::ostream& saida, std::ostream& erros) {
    // The extension travels inside the program, which the command hands this option over to.
    if (argc == 2 && std::string_view(argv[1]) == "--instalar-extensao") return ExtensaoDoGnome::instalar(saida, erros);
    return cliente::tratarLinhaDeComando(argc, argv, saida, erros);
}

}  // namespace tarvelo
