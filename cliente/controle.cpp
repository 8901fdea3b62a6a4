// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "cliente/controle.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace tarvelo::cliente {

namespace {

// Exchanges one JSON request line for one JSON reply line over a Unix stream socket, blocking the
// caller meanwhile. pedir checks the folder first, then connects, then asks the kernel who the
// peer is, and writes only after that. Whatever fails before sending starts is reported as
// semInstancia, and whatever fails from there on as semResposta. The socket belongs to a
// scope-bound owner, so every early return closes it.
class Descritor {
public:
    explicit Descritor(int fd) : fd_(fd) {}
    ~Descritor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descritor(const Descritor&) = delete;
    Descritor& operator=(const Descritor&) = delete;
    int operator*() const { return fd_; }

private:
    int fd_;
};

}  // namespace

bool pastaPrivada(const std::string& caminho) {
    struct stat st {};
    if (::lstat(caminho.c_str(), &st) != 0) return false;
    // The mask 077 covers the group and other bits: mode 0700 passes, while 0750 leaves 050 and
    // fails.
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

std::string pastaDoControle() {
    const char* xdg = std::getenv("XDG_RUNTIME_DIR");
    if (xdg != nullptr && xdg[0] == '/' && pastaPrivada(xdg)) return std::string(xdg) + "/tarvelo";
    return "/tmp/tarvelo-" + std::to_string(::getuid());
}

std::string caminhoDoControle() { return pastaDoControle() + "/controle"; }

std::variant<DocumentoJson, Falha> pedir(std::string_view comando, const std::optional<std::string>& argumento,
                                         const std::function<bool(pid_t)>& aceitar) {
    const std::string pasta = pastaDoControle();
    if (!pastaPrivada(pasta)) return Falha::semInstancia;
    const std::string caminho = pasta + "/controle";
    sockaddr_un endereco{};
    endereco.sun_family = AF_UNIX;
    // The length must stay strictly below the array's size: copy adds no terminator, so the last
    // null comes from the zeroed struct.
    if (caminho.size() >= sizeof endereco.sun_path) return Falha::semInstancia;
    caminho.copy(endereco.sun_path, caminho.size());

    const Descritor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (*fd < 0) return Falha::semInstancia;
    // A unix socket's connect and send wait (when the copy's backlog is full, or it reads
    // nothing) for at most the send timeout.
    const timeval prazo{prazoDoClienteMs / 1000, (prazoDoClienteMs % 1000) * 1000};
    ::setsockopt(*fd, SOL_SOCKET, SO_SNDTIMEO, &prazo, sizeof prazo);
    int conectado = -1;
    do {
        conectado = ::connect(*fd, reinterpret_cast<const sockaddr*>(&endereco), sizeof endereco);
    } while (conectado != 0 && errno == EINTR);
    // A connect interrupted by a signal may have gone through meanwhile.
    if (conectado != 0 && errno != EISCONN) return Falha::semInstancia;

    ucred par{};
    socklen_t tamanho = sizeof par;
    if (::getsockopt(*fd, SOL_SOCKET, SO_PEERCRED, &par, &tamanho) != 0 || par.uid != ::getuid())
        return Falha::semInstancia;
    // An empty function means no further condition; calling it would throw.
    if (aceitar && !aceitar(par.pid)) return Falha::semInstancia;

    // Members in the order Qt writes them.
    std::string pedido = "{";
    if (argumento) pedido += "\"argumento\":" + textoJson(*argumento) + ",";
    pedido += "\"comando\":" + textoJson(comando) + "}\n";
    for (std::size_t feito = 0; feito < pedido.size();) {
        // MSG_NOSIGNAL makes a closed peer an ordinary error here instead of a SIGPIPE, which by
        // default ends the process. A short send only advances feito, and the loop sends the rest.
        const ssize_t n = ::send(*fd, pedido.data() + feito, pedido.size() - feito, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return Falha::semResposta;
        feito += std::size_t(n);
    }

    using Relogio = std::chrono::steady_clock;
    // The deadline is fixed once, so a reply trickling in cannot extend it: if the first piece
    // takes 2000 ms, the next poll gets at most 1000.
    const Relogio::time_point fim = Relogio::now() + std::chrono::milliseconds(prazoDoClienteMs);
    std::string recebido;
    std::size_t linha = std::string::npos;
    // The size is tested before each read, so the buffer may pass 4096 * 16 = 65536 bytes by one
    // block, up to 69632.
    while (linha == std::string::npos && recebido.size() <= tamanhoMaximoDoPedido * 16) {
        const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(fim - Relogio::now()).count();
        if (resta <= 0) break;
        pollfd p{*fd, POLLIN, 0};
        const int pronto = ::poll(&p, 1, int(resta));
        if (pronto < 0 && errno == EINTR) continue;
        if (pronto <= 0) break;
        char bloco[4096];
        const ssize_t n = ::recv(*fd, bloco, sizeof bloco, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        const std::size_t antes = recebido.size();
        recebido.append(bloco, std::size_t(n));
        // Earlier bytes are known to hold no newline, so only the new block is searched.
        const std::size_t achado = recebido.find('\n', antes);
        if (achado != std::string::npos) linha = achado;
    }
    if (linha == std::string::npos) return Falha::semResposta;
    std::optional<DocumentoJson> documento = lerObjeto(std::string_view(recebido).substr(0, linha));
    if (!documento) return Falha::semResposta;
    return std::move(*documento);
}

}  // namespace tarvelo::cliente
