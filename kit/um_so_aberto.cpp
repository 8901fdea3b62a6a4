// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/um_so_aberto.h"

#include "kit/diario.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcessEnvironment>
#include <QTimer>

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvelo::UmSoAberto {

namespace {

// Finds other running copies of this program through /proc and ends them, with SIGTERM first and
// SIGKILL for those still running at the deadline. fecharCopiasAntigas drives the work through the
// Copias interface: abertas() gives the pids, terminar() asks, terminou() is polled between slices
// of rodarEventos(), and forcar() comes last. The small readers at the top each parse one /proc
// entry and answer empty or nullopt when it cannot be read, so a process that vanishes before its
// state is read is passed over.
QByteArray ler(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

struct Estado {
    char letra = '?';
    unsigned long long inicio = 0;  // clock ticks since boot
};

// /proc/PID/stat: the command may hold spaces and parentheses, so fields count from the last ')'.
std::optional<Estado> estadoDe(int pid) {
    const QByteArray stat = ler(QStringLiteral("/proc/%1/stat").arg(pid));
    const qsizetype fim = stat.lastIndexOf(')');
    if (fim < 0) return std::nullopt;
    // One space follows the ')', so fim + 2 lands on the state letter: in "42 (a b) S 1" the ')'
    // is at 7 and the text kept starts at 9, with "S".
    const QList<QByteArray> campos = stat.mid(fim + 2).split(' ');
    // state is field 3, starttime field 22: indexes 0 and 19 after the command.
    if (campos.size() < 20 || campos[0].isEmpty()) return std::nullopt;
    bool ok = false;
    const unsigned long long inicio = campos[19].toULongLong(&ok);
    if (!ok) return std::nullopt;
    return Estado{campos[0][0], inicio};
}

std::optional<uid_t> usuarioReal(int pid) {
    for (const QByteArray& linha : ler(QStringLiteral("/proc/%1/status").arg(pid)).split('\n')) {
        if (!linha.startsWith("Uid:")) continue;
        // The line lists the real, effective, saved and filesystem ids, separated by tabs.
        // simplified() turns the tabs into single spaces, so "Uid: 1000 0 0 0" gives the real one,
        // 1000.
        const QList<QByteArray> campos = linha.mid(4).simplified().split(' ');
        bool ok = false;
        const uint uid = campos.value(0).toUInt(&ok);
        if (ok) return uid_t(uid);
    }
    // nullopt differs from every uid, so a process whose owner cannot be read is not taken for
    // this user's.
    return std::nullopt;
}

// The executable's name; a replaced file reads "name (deleted)". Read for every process at
// launch, so with one system call and no allocation: it is the check that rules nearly all
// of them out, the others are read only for those that pass it.
std::string_view nomeDoExecutavel(int pid, std::array<char, PATH_MAX>& alvo) {
    std::array<char, 32> link{};
    std::snprintf(link.data(), link.size(), "/proc/%d/exe", pid);
    const ssize_t n = ::readlink(link.data(), alvo.data(), alvo.size());
    // readlink adds no terminator and cuts a long path silently, so a full buffer may hold only
    // part of one and counts as unreadable.
    if (n <= 0 || std::size_t(n) >= alvo.size()) return {};
    // The view points into `alvo`: the name returned lasts only until that array is written again,
    // which is why abertas() keeps one array for its own name and another for the process at hand.
    std::string_view caminho(alvo.data(), std::size_t(n));
    constexpr std::string_view apagado = " (deleted)";
    if (caminho.ends_with(apagado)) caminho.remove_suffix(apagado.size());
    const std::size_t barra = caminho.rfind('/');
    return barra == std::string_view::npos ? caminho : caminho.substr(barra + 1);
}

std::optional<QByteArray> variavel(int pid, QByteArrayView nome) {
    // The '=' keeps a longer name with the same beginning from matching. A variable set to nothing
    // gives an empty value, an unset one nullopt, and the two compare as different.
    const QByteArray prefixo = nome.toByteArray() + '=';
    for (const QByteArray& par : ler(QStringLiteral("/proc/%1/environ").arg(pid)).split('\0')) {
        if (par.startsWith(prefixo)) return par.mid(prefixo.size());
    }
    return std::nullopt;
}

std::optional<std::pair<dev_t, ino_t>> arquivoDoExecutavel(int pid) {
    struct stat st {};
    // stat follows the link to the file being run, even when its path now holds another one;
    // device and inode together identify it.
    if (::stat(QFile::encodeName(QStringLiteral("/proc/%1/exe").arg(pid)).constData(), &st) != 0) return std::nullopt;
    return std::pair{st.st_dev, st.st_ino};
}

}  // namespace

std::vector<int> paraFechar(int eu, const std::vector<int>& abertos) {
    std::vector<int> fechar;
    for (const int pid : abertos)
        if (pid != eu) fechar.push_back(pid);
    return fechar;
}

bool ehExecucaoDeTeste(const QStringList& nomes) {
    for (const QString& nome : nomes)
        if (nome.contains(QLatin1String("AUTOTESTE")) || nome.contains(QLatin1String("PROVA"))) return true;
    return false;
}

QStringList nomesDoAmbiente() { return QProcessEnvironment::systemEnvironment().keys(); }

std::vector<int> CopiasDoSistema::abertas() const {
    const int eu = int(::getpid());
    std::vector<int> achados;
    for (const int pid : conhecidas_) {
        // Zero and negative pids must go: kill() would take them for process groups. These known
        // copies are not checked for name, age or session, unlike those found below.
        if (pid <= 0 || pid == eu || std::find(achados.begin(), achados.end(), pid) != achados.end()) continue;
        if (usuarioReal(pid) != ::getuid()) continue;
        const std::optional<Estado> outro = estadoDe(pid);
        if (!outro || outro->letra == 'Z') continue;
        achados.push_back(pid);
    }
    if (!peloNome_) return achados;

    const std::optional<Estado> meu = estadoDe(eu);
    std::array<char, PATH_MAX> meuAlvo{}, alvo{};
    const std::string_view meuNome = nomeDoExecutavel(eu, meuAlvo);
    const std::optional<QByteArray> minhaSessao = variavel(eu, "XDG_RUNTIME_DIR");
    // Without its own start time or name this process cannot tell which copies are older, so only
    // the known ones are returned.
    if (!meu || meuNome.empty()) return achados;

    const std::unique_ptr<DIR, int (*)(DIR*)> proc(::opendir("/proc"), ::closedir);
    if (!proc) return achados;
    while (const dirent* entrada = ::readdir(proc.get())) {
        int pid = 0;
        const std::string_view nome = entrada->d_name;
        const auto [fim, erro] = std::from_chars(nome.data(), nome.data() + nome.size(), pid);
        // The whole entry name must be a number: "1234" passes, "self" and "12a" do not.
        if (erro != std::errc{} || fim != nome.data() + nome.size() || pid <= 0) continue;
        if (pid == eu || std::find(achados.begin(), achados.end(), pid) != achados.end()) continue;
        if (nomeDoExecutavel(pid, alvo) != meuNome) continue;
        if (usuarioReal(pid) != ::getuid()) continue;
        // The start time also settles who closes whom. Ticks are coarse enough to tie: with both
        // at 5000, pid 900 closes pid 880, while 880 leaves 900 alone.
        const std::optional<Estado> outro = estadoDe(pid);
        if (!outro || outro->letra == 'Z') continue;
        // Only older ones: two copies started together must not end each other.
        if (outro->inicio > meu->inicio || (outro->inicio == meu->inicio && pid > eu)) continue;
        // When neither process has the variable, both sides are nullopt and count as the same
        // session.
        if (variavel(pid, "XDG_RUNTIME_DIR") != minhaSessao) continue;
        achados.push_back(pid);
    }
    return achados;
}

// The result of kill() is not looked at: a pid already gone makes it fail, and terminou() tells
// the caller that anyway.
void CopiasDoSistema::terminar(int pid) { ::kill(pid, SIGTERM); }

void CopiasDoSistema::forcar(int pid) { ::kill(pid, SIGKILL); }

bool CopiasDoSistema::terminou(int pid) const {
    // A copy that has exited but is not yet reaped by its parent is a zombie: gone for us.
    const std::optional<Estado> e = estadoDe(pid);
    return !e || e->letra == 'Z' || e->letra == 'X';
}

double CopiasDoSistema::agora() const {
    // Started by the first call and shared by all instances, so only differences between two
    // readings mean anything.
    static QElapsedTimer relogio = [] {
        QElapsedTimer r;
        r.start();
        return r;
    }();
    return double(relogio.nsecsElapsed()) / 1e9;
}

void CopiasDoSistema::rodarEventos(double segundos) {
    // A nested loop: this process's timers and sockets are served during the wait, so their
    // handlers can run before this returns.
    QEventLoop laco;
    QTimer::singleShot(int(segundos * 1000), &laco, &QEventLoop::quit);
    laco.exec();
}

std::vector<int> fecharCopiasAntigas(Copias& copias, int eu) {
    const std::vector<int> fechar = paraFechar(eu, copias.abertas());
    if (fechar.empty()) return {};
    for (const int pid : fechar) {
        qCInfo(ravessa::diario, "pedindo para a cópia %d fechar", pid);
        copias.terminar(pid);
    }
    const auto todasTerminaram = [&] {
        for (const int pid : fechar)
            if (!copias.terminou(pid)) return false;
        return true;
    };
    // At 0.1 s a slice this allows about 30 rounds. The copies are checked before the clock, so
    // the wait ends as soon as the last one is gone.
    const double fim = copias.agora() + prazoSegundos;
    while (!todasTerminaram() && copias.agora() < fim) copias.rodarEventos(fatiaSegundos);

    std::vector<int> forcadas;
    for (const int pid : fechar) {
        // Asked again right before the signal, since a copy may have ended during the last slice.
        if (copias.terminou(pid)) continue;
        qCWarning(ravessa::diario, "a cópia %d não fechou: encerrada à força", pid);
        copias.forcar(pid);
        forcadas.push_back(pid);
    }
    // A forced copy lets go of its socket and grabs only as it dies: give it that moment.
    const double fimForcadas = copias.agora() + 1.0;
    const auto forcadasTerminaram = [&] {
        for (const int pid : forcadas)
            if (!copias.terminou(pid)) return false;
        return true;
    };
    while (!forcadasTerminaram() && copias.agora() < fimForcadas) copias.rodarEventos(0.02);
    // These are the copies sent SIGKILL, including one that outlasts the extra second.
    return forcadas;
}

void fecharCopiasAntigas(const std::vector<int>& conhecidas) {
    if (ehExecucaoDeTeste(nomesDoAmbiente())) return;
    CopiasDoSistema copias(conhecidas);
    fecharCopiasAntigas(copias, int(::getpid()));
}

bool substituir(int pid) {
    // With the search by name off, only `pid` can be found. The list is read here for the answer
    // and again while closing, so a copy that ends in between still gives true.
    CopiasDoSistema copias({pid}, false);
    if (copias.abertas().empty()) return false;
    fecharCopiasAntigas(copias, int(::getpid()));
    return true;
}

bool mesmoExecutavel(int pid) {
    const auto meu = arquivoDoExecutavel(int(::getpid()));
    // `meu` is tested first because two unreadable files would both be nullopt and compare equal.
    return meu && arquivoDoExecutavel(pid) == meu;
}

}  // namespace tarvelo::UmSoAberto
