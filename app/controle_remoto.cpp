// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/controle_remoto.h"

#include "app/gnome/extensao_do_gnome.h"
#include "kit/executavel.h"
#include "kit/um_so_aberto.h"
#include "prefs/diario.h"
#include "versao.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QTimer>

#include <array>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <string_view>
#include <variant>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvelo {

namespace {

// A request is one short JSON line; anything longer is not one of ours.
constexpr qint64 tamanhoMaximoDoPedido = 4096;
// A peer that connects and never finishes its line must not hold a socket forever.
constexpr int prazoDoPedidoMs = 3000;
constexpr int prazoDoClienteMs = 3000;

// The options the command line knows, in the order the usage lists them. `comando` empty:
// answered locally (help, version, installing the GNOME extension). Every other one prints
// the state the instance is left in, whatever it did. `parametro`: how the usage names the option's argument; empty when it
// takes none.
enum class Argumento { nenhum, opcional, obrigatorio };

struct Opcao {
    std::string_view nome;
    std::string_view comando;
    Argumento argumento;
    std::string_view parametro;
    std::string_view ajuda;
};

constexpr std::array opcoes{
    Opcao{"--alternar", "alternar", Argumento::nenhum, "", "switch the cursor highlight on or off"},
    Opcao{"--desenhar", "desenhar", Argumento::nenhum, "",
          "open drawing mode on the screen under the pointer, or close it"},
    Opcao{"--teclas", "teclas", Argumento::nenhum, "", "show the keys you press in a balloon, or stop"},
    Opcao{"--ajustar-teclas", "ajustar-teclas", Argumento::nenhum, "",
          "drag the key balloon where you want it (Escape or Done ends)"},
    Opcao{"--relatar", "relatar", Argumento::nenhum, "", "prepare a mail to report a problem"},
    Opcao{"--procurar-atualizacoes", "procurar-atualizacoes", Argumento::nenhum, "",
          "check now whether a newer version is out"},
    Opcao{"--cronometro", "cronometro", Argumento::opcional, "[MINUTES|progressivo|parar]",
          "the timer: alone as Ctrl+Alt+Super+T; MINUTES (1-1440) counts down, progressivo up, parar stops"},
    Opcao{"--pausa", "pausa", Argumento::nenhum, "",
          "quick pause: hide the highlight and the drawing; again, bring the highlight back"},
    Opcao{"--menu", "menu", Argumento::nenhum, "", "open the status menu at the pointer"},
    Opcao{"--estado", "estado", Argumento::nenhum, "", "print the state and change nothing"},
    Opcao{"--boas-vindas", "boasVindas", Argumento::nenhum, "", "show the welcome window"},
    Opcao{"--idioma", "idioma", Argumento::opcional, "[automatico|portugues|ingles]",
          "choose the interface language (Tarvelo reopens in it); alone, change nothing"},
    Opcao{"--abrir-ao-iniciar", "abrirAoIniciar", Argumento::nenhum, "", "switch opening at login on or off"},
    Opcao{"--instalar-extensao", "", Argumento::nenhum, "",
          "install the GNOME Shell extension for this user (GNOME on Wayland)"},
    Opcao{"--version", "", Argumento::nenhum, "", "print the version and exit"},
    Opcao{"--help", "", Argumento::nenhum, "", "show this help (also -h, --ajuda)"},
    Opcao{"-h", "", Argumento::nenhum, "", ""},
    Opcao{"--ajuda", "", Argumento::nenhum, "", ""},
};

constexpr std::string_view naoEstaEmExecucao = "Tarvelo is not running.";

void imprimirUso(std::ostream& saida) {
    saida << "Usage: tarvelo [OPTION [ARGUMENT]]\n"
             "Without an option, starts Tarvelo. With one, talks to the running instance and\n"
             "prints the state it is left in as one line of JSON, whatever the option did:\n";
    for (const Opcao& o : opcoes) {
        if (o.ajuda.empty()) continue;  // spelled in another option's line
        std::string rotulo(o.nome);
        if (!o.parametro.empty()) rotulo += " " + std::string(o.parametro);
        saida << "  " << rotulo;
        for (auto n = rotulo.size(); n < 26; ++n) saida << ' ';
        if (rotulo.size() >= 26) saida << "\n" << std::string(28, ' ');
        saida << o.ajuda << '\n';
    }
}

bool donoSomosNos(const struct stat& st) { return st.st_uid == getuid(); }

// A directory of ours that nobody else may enter: lstat, so a symlink planted in its
// place never counts.
bool pastaPrivada(const QByteArray& caminho) {
    struct stat st {};
    if (lstat(caminho.constData(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && donoSomosNos(st) && (st.st_mode & 077) == 0;
}

QString pastaDoControle() {
    const QByteArray xdg = qgetenv("XDG_RUNTIME_DIR");
    if (xdg.startsWith('/') && pastaPrivada(xdg)) return QString::fromLocal8Bit(xdg) + QStringLiteral("/tarvelo");
    return QStringLiteral("/tmp/tarvelo-%1").arg(getuid());
}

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
    socket->disconnectFromServer();
}

void descartar(QLocalSocket* socket) {
    socket->abort();
    socket->deleteLater();
}

enum class Falha { semInstancia, semResposta };

// Sends one request and waits for the single reply line; blocking, for the command line.
// `aceitar` may turn down the peer (by its process id) before anything is sent.
std::variant<QJsonObject, Falha> pedir(const QString& comando, const std::optional<QString>& argumento,
                                       const std::function<bool(pid_t)>& aceitar = {}) {
    const QString pasta = pastaDoControle();
    if (!pastaPrivada(QFile::encodeName(pasta))) return Falha::semInstancia;
    QLocalSocket socket;
    socket.connectToServer(pasta + QStringLiteral("/controle"));
    if (!socket.waitForConnected(prazoDoClienteMs)) return Falha::semInstancia;
    const auto par = credenciaisDoPar(socket.socketDescriptor());
    if (!par || par->uid != getuid()) return Falha::semInstancia;
    if (aceitar && !aceitar(par->pid)) return Falha::semInstancia;
    QJsonObject pedido{{QStringLiteral("comando"), comando}};
    if (argumento) pedido.insert(QStringLiteral("argumento"), *argumento);
    socket.write(linhaJson(pedido));
    if (!socket.waitForBytesWritten(prazoDoClienteMs)) return Falha::semResposta;
    QByteArray recebido;
    QDeadlineTimer prazo(prazoDoClienteMs);
    while (!recebido.contains('\n') && recebido.size() <= tamanhoMaximoDoPedido * 16) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(int(prazo.remainingTime()))) break;
        recebido += socket.readAll();
    }
    const qsizetype fim = recebido.indexOf('\n');
    if (fim < 0) return Falha::semResposta;
    const QJsonDocument documento = QJsonDocument::fromJson(recebido.left(fim));
    if (!documento.isObject()) return Falha::semResposta;
    return documento.object();
}

}  // namespace

ControleRemoto::ControleRemoto(QObject* pai) : QObject(pai) {}

ControleRemoto::~ControleRemoto() = default;

void ControleRemoto::registrar(const QString& comando, std::function<QJsonValue()> acao) {
    comandos_[comando] = [acao = std::move(acao), comando](const std::optional<QString>& argumento) {
        if (argumento) return argumentoInvalido(QStringLiteral("%1 takes no argument").arg(comando));
        return acao();
    };
}

void ControleRemoto::registrar(const QString& comando, std::function<QJsonValue(const std::optional<QString>&)> acao) {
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
    responder(socket, respostaDe(acao->second(argumento.isString() ? std::optional(argumento.toString())
                                                                   : std::nullopt)));
}

std::optional<CopiaQueResponde> copiaQueResponde() {
    pid_t par = 0;
    // The peer's credentials come from the kernel: `pedir` has already refused another user.
    const auto resposta = pedir(QStringLiteral("estado"), std::nullopt, [&par](pid_t pid) {
        par = pid;
        return true;
    });
    if (par <= 0) return std::nullopt;
    CopiaQueResponde copia{int(par), {}};
    if (const auto* objeto = std::get_if<QJsonObject>(&resposta)) {
        if (objeto->value(QStringLiteral("pid")).toInteger() == par) copia.estado = *objeto;
    }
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
    const auto resposta =
        pedir(QStringLiteral("reabrir"), std::nullopt, [pid = copia->pid](pid_t par) { return par == pid; });
    const auto* objeto = std::get_if<QJsonObject>(&resposta);
    return objeto != nullptr && objeto->value(QStringLiteral("reaberto")).toBool();
}

std::optional<int> tratarLinhaDeComando(int argc, char** argv) {
    return tratarLinhaDeComando(argc, argv, std::cout, std::cerr);
}

std::optional<int> tratarLinhaDeComando(int argc, char** argv, std::ostream& saida, std::ostream& erros) {
    if (argc <= 1) return std::nullopt;
    const std::string_view argumento = argv[1];
    const Opcao* opcao = nullptr;
    for (const Opcao& o : opcoes)
        if (o.nome == argumento) opcao = &o;
    if (opcao == nullptr) {
        erros << "tarvelo: unknown option " << argumento << "\n";
        imprimirUso(erros);
        return 2;
    }
    const int maximo = opcao->argumento != Argumento::nenhum ? 3 : 2;
    if (argc > maximo) {
        erros << "tarvelo: " << opcao->nome;
        if (opcao->argumento == Argumento::nenhum)
            erros << " takes no argument\n";
        else
            erros << " takes one argument, " << opcao->parametro << ", not " << argc - 2 << "\n";
        imprimirUso(erros);
        return 2;
    }
    if (opcao->argumento == Argumento::obrigatorio && argc < 3) {
        erros << "tarvelo: " << opcao->nome << " needs " << opcao->parametro << "\n";
        imprimirUso(erros);
        return 2;
    }
    if (opcao->comando.empty()) {
        if (opcao->nome == "--version")
            saida << "tarvelo " << versao::texto << "\n";
        else if (opcao->nome == "--instalar-extensao")
            return ExtensaoDoGnome::instalar(saida, erros);
        else
            imprimirUso(saida);
        return 0;
    }

    std::optional<QString> valor;
    if (argc == 3) valor = QString::fromLocal8Bit(argv[2]);
    const auto resposta = pedir(QString::fromUtf8(opcao->comando.data(), qsizetype(opcao->comando.size())), valor);
    if (const auto* falha = std::get_if<Falha>(&resposta)) {
        if (*falha == Falha::semInstancia)
            erros << naoEstaEmExecucao << "\n";
        else
            erros << "tarvelo: the running instance did not answer.\n";
        return 1;
    }
    const QJsonObject& objeto = std::get<QJsonObject>(resposta);
    if (objeto.contains(QStringLiteral("erro"))) {
        erros << "tarvelo: " << qPrintable(objeto.value(QStringLiteral("erro")).toString()) << "\n";
        return objeto.value(QStringLiteral("uso")).toBool() ? 2 : 1;
    }
    saida << QJsonDocument(objeto).toJson(QJsonDocument::Compact).constData() << "\n";
    return 0;
}

}  // namespace tarvelo
