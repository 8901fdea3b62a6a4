// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/saida_por_sinal.h"

#include "prefs/diario.h"

#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvelo {

namespace {

// [0] is read on the main thread, [1] written by the handler.
int tubo[2] = {-1, -1};

extern "C" void aoSinal(int) {
    const int errnoSalvo = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t escrito = ::write(tubo[1], &byte, 1);
    errno = errnoSalvo;
}

// What apagarAoSair() removes: kept in plain storage, as the atexit handler runs while
// static objects may already be gone.
char arquivoAApagar[PATH_MAX] = {};
dev_t dispositivoDoArquivo = 0;
ino_t inodeDoArquivo = 0;
// An inode number freed by a removal may come back for the next file made there.
timespec criacaoDoArquivo = {};

extern "C" void apagarArquivoAoSair() {
    if (arquivoAApagar[0] == '\0') return;
    struct stat st {};
    // Normally the socket's owner has closed it already; a file with another identity is
    // a newer copy's.
    if (::lstat(arquivoAApagar, &st) == 0 && st.st_dev == dispositivoDoArquivo && st.st_ino == inodeDoArquivo &&
        st.st_ctim.tv_sec == criacaoDoArquivo.tv_sec && st.st_ctim.tv_nsec == criacaoDoArquivo.tv_nsec) {
        ::unlink(arquivoAApagar);
    }
}

}  // namespace

void apagarAoSair(const QString& caminho) {
    static const bool registrado = std::atexit(apagarArquivoAoSair) == 0;
    if (!registrado) {
        qCWarning(diario, "sem limpeza na saída: %s fica se o programa terminar sem fechar", qUtf8Printable(caminho));
        return;
    }
    const QByteArray nativo = QFile::encodeName(caminho);
    struct stat st {};
    if (nativo.size() >= PATH_MAX || ::lstat(nativo.constData(), &st) != 0) {
        arquivoAApagar[0] = '\0';
        return;
    }
    std::memcpy(arquivoAApagar, nativo.constData(), std::size_t(nativo.size()) + 1);
    dispositivoDoArquivo = st.st_dev;
    inodeDoArquivo = st.st_ino;
    criacaoDoArquivo = st.st_ctim;
}

SaidaPorSinal::SaidaPorSinal(std::initializer_list<int> sinais, QObject* pai) : QObject(pai) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, tubo) != 0) {
        qCWarning(diario, "sinais de término sem tratamento: %s", std::strerror(errno));
        return;
    }
    aviso_ = new QSocketNotifier(tubo[0], QSocketNotifier::Read, this);
    connect(aviso_, &QSocketNotifier::activated, this, [this] {
        char lixo[16];
        while (::read(tubo[0], lixo, sizeof lixo) > 0) {
        }
        pedida_ = true;
        QCoreApplication::quit();
    });

    struct sigaction acao {};
    acao.sa_handler = aoSinal;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    for (const int sinal : sinais) {
        if (::sigaction(sinal, &acao, nullptr) == 0) sinais_.push_back(sinal);
    }
}

SaidaPorSinal::~SaidaPorSinal() {
    if (aviso_ == nullptr) return;
    // Back to the default action before the pipe goes away.
    struct sigaction padrao {};
    padrao.sa_handler = SIG_DFL;
    sigemptyset(&padrao.sa_mask);
    for (const int sinal : sinais_) ::sigaction(sinal, &padrao, nullptr);
    delete aviso_;
    aviso_ = nullptr;
    ::close(tubo[0]);
    ::close(tubo[1]);
    tubo[0] = tubo[1] = -1;
}

}  // namespace tarvelo
