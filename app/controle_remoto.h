// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Remote control of the running instance over a per-user local socket
// ($XDG_RUNTIME_DIR/tarvelo/controle): `tarvelo --alternar`, `tarvelo --estado`, …
// One JSON request line in ({"comando": "estado"}), one JSON reply line out.

#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QString>

#include <functional>
#include <iosfwd>
#include <map>
#include <optional>

class QLocalServer;
class QLocalSocket;

namespace tarvelo {

class ControleRemoto : public QObject {
    Q_OBJECT
public:
    explicit ControleRemoto(QObject* pai = nullptr);
    ~ControleRemoto() override;

    // A command the running instance answers; the reply is what the client prints, and is
    // the instance's whole state once the command has acted. One registered without an
    // argument refuses any (as a usage error).
    void registrar(const QString& comando, std::function<QJsonValue()> acao);
    // A command that takes one optional argument, checked by the action itself.
    void registrar(const QString& comando, std::function<QJsonValue(const std::optional<QString>&)> acao);
    // A command whose reply comes later, once what it started is done: `responder` is to be
    // called once, on the main thread; a client that stopped waiting meanwhile gets nothing.
    using Responder = std::function<void(const QJsonValue&)>;
    void registrarAdiado(const QString& comando,
                         std::function<void(const std::optional<QString>&, Responder)> acao);
    // Replies that fail the client: exit code 1, or 2 for a bad argument (a usage error).
    static QJsonValue erro(const QString& mensagem);
    static QJsonValue argumentoInvalido(const QString& mensagem);

    // Starts serving; false (logged) when the socket cannot be made or another live
    // instance already serves it.
    bool escutar();

    // The socket's path for this user.
    static QString caminho();

private:
    void atender(QLocalSocket* socket);

    QLocalServer* servidor_ = nullptr;
    std::map<QString, std::function<void(const std::optional<QString>&, Responder)>> comandos_;
};

// Client side, run from main() before any GUI exists; the `tarvelo` command (cliente/) runs
// the same code without Qt and starts this program only to start. When the arguments name a
// remote-control option, talks to the running instance, prints its reply (the state it is
// left in) as one JSON line and returns the exit code (0 done, 1 no instance running or the
// instance refused, 2 unknown option or bad argument, with the usage printed for a bad
// command line). --version and --help answer here without an instance.
// Returns none when there are no arguments (start the application).
std::optional<int> tratarLinhaDeComando(int argc, char** argv);
// The same, writing to the given streams instead of standard output and error.
std::optional<int> tratarLinhaDeComando(int argc, char** argv, std::ostream& saida, std::ostream& erros);

// The copy of the program that serves the remote control, whatever its file is called: its
// process id as the kernel gives it (only a process of this user counts) and its reply to
// "estado", kept only when it names that same process (else empty). None when nobody serves.
struct CopiaQueResponde {
    int pid = 0;
    QJsonObject estado;
};
std::optional<CopiaQueResponde> copiaQueResponde();
// The same, asked once for this process: the copy that served as this one started (a second
// start and the launch's takeover mean the same one, and a copy that hangs costs one wait).
const std::optional<CopiaQueResponde>& copiaQueRespondiaAoAbrir();
// Whether that copy runs this very program: the file that started it, as it reports it (the
// executable's identity), else as /proc shows it.
bool mesmoPrograma(const CopiaQueResponde& copia);

// A start without options while a copy of this same program runs and answers: that copy is
// asked to reopen (it shows its welcome window) and true comes back, so that this process
// ends instead of becoming a second copy. False when there is no such copy, when the one
// running is another program file (a moved or newer build: this one takes over) or when it
// does not answer.
bool pedirReabertura();

}  // namespace tarvelo
