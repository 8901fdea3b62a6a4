// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/gravador_de_quedas.h"

#include "kit/diario.h"
#include "versao.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include <execinfo.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvelo::GravadorDeQuedas {

namespace {

// Writes a report when the process is hit by one of these signals, then lets it die of that same
// signal. instalar() does the work that needs memory beforehand: it prepares the folder, fills the
// static buffers, takes the time offset and only then sets the handlers. On a signal, aoQuedar()
// restores the default actions and calls escreverRelatorio(), which works from those buffers,
// formats text with Linha on the stack and gets a new file from abrirRelatorio(). The report
// starts with JSON, followed by the signal, the process and the backtrace as text.
constexpr std::array sinais{SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

// Everything the handler reads, prepared beforehand: it may not allocate.
char pasta_[4096];
char executavel_[256];
char cabecalho_[2048];
// Seconds east of UTC, so negative in the Americas. instalar() takes it because localtime_r() may
// not be called from a signal handler.
std::int32_t deslocamento_ = 0;
bool instalado_ = false;
// A crash by stack overflow leaves no stack to run the handler on.
alignas(16) char pilhaDoSinal_[64 * 1024];

// A bounded text being put together without allocating; what does not fit is dropped.
class Linha {
public:
    Linha(char* destino, std::size_t tamanho) : d_(destino), cap_(tamanho) {
        if (cap_ > 0) d_[0] = '\0';
    }
    Linha& texto(std::string_view s) {
        for (const char c : s) caractere(c);
        return *this;
    }
    Linha& caractere(char c) {
        // One byte is held back for the terminating zero, so a buffer of 4 takes 3 characters and
        // the text is a valid C string after each one.
        if (n_ + 1 < cap_) {
            d_[n_++] = c;
            d_[n_] = '\0';
        } else {
            cheio_ = true;
        }
        return *this;
    }
    // Decimal, left-padded with zeros to `largura` digits.
    Linha& numero(std::uint64_t v, int largura = 1) {
        char digitos[24];
        int k = 0;
        // A do-while, so that zero still yields a digit. Digits come out last first and are
        // written back in reverse: 7 with `largura` 2 gives "07", while 1234 stays whole. A 64-bit
        // value has at most 20 digits.
        do {
            digitos[k++] = char('0' + v % 10);
            v /= 10;
        } while (v != 0 && k < 24);
        for (int i = k; i < largura; ++i) caractere('0');
        while (k > 0) caractere(digitos[--k]);
        return *this;
    }
    Linha& hexadecimal(std::uintptr_t v) {
        texto("0x");
        // Two digits for each byte hold the widest value.
        char digitos[2 * sizeof v];
        int k = 0;
        do {
            digitos[k++] = "0123456789abcdef"[v & 0xf];
            v >>= 4;
        } while (v != 0);
        while (k > 0) caractere(digitos[--k]);
        return *this;
    }
    std::size_t tamanho() const { return n_; }
    bool cheio() const { return cheio_; }
    const char* dados() const { return d_; }

private:
    char* d_;
    std::size_t cap_;
    std::size_t n_ = 0;
    bool cheio_ = false;
};

struct DataCivil {
    std::int64_t ano;
    unsigned mes, dia, hora, minuto, segundo;
};

// Days since 1970-01-01 to a proleptic Gregorian date (H. Hinnant's civil_from_days).
DataCivil dataCivil(std::int64_t segundos) {
    std::int64_t dias = segundos / 86400;
    std::int64_t resto = segundos % 86400;
    // Division rounds toward zero, so times before 1970 need a step back: -1 gives day 0 and rest
    // -1, corrected to day -1 and 86399, that is 1969-12-31 23:59:59.
    if (resto < 0) {
        resto += 86400;
        --dias;
    }
    // Counting from 0000-03-01 puts the leap day at the end of the counted year. Day 0 gives z =
    // 719468, era 4, doe 135080, yoe 369, doy 306 and mp 10: 1 January. The year 369 + 1600 then
    // gains 1, as January and February belong to the next civil year: 1970.
    const std::int64_t z = dias + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned dia = doy - (153 * mp + 2) / 5 + 1;
    const unsigned mes = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t ano = std::int64_t(yoe) + era * 400 + (mes <= 2 ? 1 : 0);
    return {ano, mes, dia, unsigned(resto / 3600), unsigned(resto % 3600 / 60), unsigned(resto % 60)};
}

void escreverTudo(int fd, const char* dados, std::size_t tamanho) {
    while (tamanho > 0) {
        const ssize_t n = ::write(fd, dados, tamanho);
        if (n < 0) {
            // A signal that interrupts write() before it wrote anything is no failure. After
            // another error the rest of this text is given up.
            if (errno == EINTR) continue;
            return;
        }
        // write() may take only part of the data; the loop goes on with what is left.
        dados += n;
        tamanho -= std::size_t(n);
    }
}

void escrever(int fd, const Linha& linha) { escreverTudo(fd, linha.dados(), linha.tamanho()); }

std::string_view nomeDoSinal(int sinal) {
    switch (sinal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGILL: return "SIGILL";
    case SIGFPE: return "SIGFPE";
    case SIGABRT: return "SIGABRT";
    default: return "?";
    }
}

// O_EXCL: a second crash within the same second gets its own file instead of truncating
// the first; the name keeps a digit right after the executable's name and dash.
int abrirRelatorio(std::int64_t segundos) {
    char nome[512];
    const std::size_t n = nomeDoRelatorio(nome, sizeof nome, executavel_, segundos, deslocamento_);
    if (n == 0) return -1;
    for (int tentativa = 1; tentativa <= 9; ++tentativa) {
        // Room for the longest folder and name, plus the slash, a suffix such as "-2" and the
        // final zero.
        char caminho[sizeof pasta_ + sizeof nome + 8];
        Linha c(caminho, sizeof caminho);
        c.texto(pasta_).caractere('/');
        if (tentativa == 1) {
            c.texto(nome);
        } else {
            // n - 4 drops ".ips": after app-1970-01-01-000000.ips comes
            // app-1970-01-01-000000-2.ips, and so on up to -9.
            c.texto(std::string_view(nome, n - 4)).caractere('-').numero(unsigned(tentativa)).texto(".ips");
        }
        if (c.cheio()) return -1;
        const int fd = ::open(caminho, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        // Only a name already taken is worth another try; any other error is returned as -1.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

void escreverRelatorio(int sinal, const siginfo_t* info) {
    timespec agora{};
    clock_gettime(CLOCK_REALTIME, &agora);
    // The folder may have been removed while we ran.
    ::mkdir(pasta_, 0700);
    const int fd = abrirRelatorio(agora.tv_sec);
    if (fd < 0) return;

    char buffer[1024];
    {
        const DataCivil d = dataCivil(agora.tv_sec + deslocamento_);
        Linha l(buffer, sizeof buffer);
        // The sign is written apart, so the minutes are a magnitude: -12600 seconds are 210
        // minutes, written "-0330".
        const std::int32_t minutos = (deslocamento_ < 0 ? -deslocamento_ : deslocamento_) / 60;
        l.texto(cabecalho_).texto(",\"timestamp\":\"");
        l.numero(std::uint64_t(d.ano < 0 ? 0 : d.ano), 4).caractere('-').numero(d.mes, 2).caractere('-');
        l.numero(d.dia, 2).caractere(' ').numero(d.hora, 2).caractere(':').numero(d.minuto, 2).caractere(':');
        // Hundredths of a second: 987654321 nanoseconds give 98.
        l.numero(d.segundo, 2).caractere('.').numero(std::uint64_t(agora.tv_nsec / 10'000'000), 2).caractere(' ');
        l.caractere(deslocamento_ < 0 ? '-' : '+').numero(std::uint64_t(minutos / 60), 2).numero(std::uint64_t(minutos % 60), 2);
        l.texto("\",\"pid\":").numero(std::uint64_t(::getpid())).texto("}\n");
        escrever(fd, l);
    }
    {
        Linha l(buffer, sizeof buffer);
        l.texto("\nSignal: ").numero(unsigned(sinal)).texto(" (").texto(nomeDoSinal(sinal)).texto(")\n");
        if (info != nullptr) {
            l.texto("Code: ");
            if (info->si_code < 0) l.caractere('-');
            l.numero(std::uint64_t(info->si_code < 0 ? -std::int64_t(info->si_code) : info->si_code));
            // On Linux abort() arrives with a negative code and the sender's pid, while a bad
            // memory access has a positive code and its address in si_addr. The two fields share
            // storage in siginfo_t, so only the one that fits the code is read.
            if (info->si_code <= 0) {
                // Sent by a process (kill, raise, abort), not raised by a fault.
                l.texto(" (sent by process ").numero(std::uint64_t(info->si_pid < 0 ? 0 : info->si_pid)).caractere(')');
            } else if (sinal != SIGABRT) {
                l.texto("\nAddress: ").hexadecimal(reinterpret_cast<std::uintptr_t>(info->si_addr));
            }
            l.caractere('\n');
        }
        l.texto("Process: ").texto(executavel_).texto(" [").numero(std::uint64_t(::getpid())).texto("]\n");
        l.texto("\nBacktrace:\n");
        escrever(fd, l);
    }
    void* quadros[128];
    // Innermost frames first, so the list begins with this handler's own; what lies beyond 128
    // frames is left out.
    const int n = ::backtrace(quadros, 128);
    // Writes straight to the descriptor and never calls malloc.
    ::backtrace_symbols_fd(quadros, n, fd);
    ::close(fd);
}

extern "C" void aoQuedar(int sinal, siginfo_t* info, void*) {
    const int erroAntes = errno;
    // A fault inside this handler must end the process, not come back here.
    for (const int s : sinais) {
        struct sigaction padrao {};
        padrao.sa_handler = SIG_DFL;
        sigemptyset(&padrao.sa_mask);
        ::sigaction(s, &padrao, nullptr);
    }
    escreverRelatorio(sinal, info);
    errno = erroAntes;
    sigset_t este;
    sigemptyset(&este);
    // A signal is blocked while its handler runs, so raise() would only leave it pending.
    // Unblocked, it takes the default action and the parent sees a death by that signal. _exit()
    // is reached only if that did not end the process: 139 for SIGSEGV, which is 11.
    sigaddset(&este, sinal);
    ::pthread_sigmask(SIG_UNBLOCK, &este, nullptr);
    ::raise(sinal);
    ::_exit(128 + sinal);
}

bool copiar(char* destino, std::size_t tamanho, const std::string& origem) {
    // Refused rather than cut: the text and its final zero must fit, and a zero inside would end
    // the string early for the handler.
    if (origem.size() + 1 > tamanho || origem.find('\0') != std::string::npos) return false;
    std::memcpy(destino, origem.c_str(), origem.size() + 1);
    return true;
}

void escaparJson(std::string& saida, std::string_view s) {
    saida += '"';
    for (const char c : s) {
        switch (c) {
        case '"': saida += "\\\""; break;
        case '\\': saida += "\\\\"; break;
        case '\n': saida += "\\n"; break;
        case '\t': saida += "\\t"; break;
        case '\r': saida += "\\r"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                static constexpr char hex[] = "0123456789abcdef";
                saida += "\\u00";
                saida += hex[(c >> 4) & 0xf];
                saida += hex[c & 0xf];
            } else {
                saida += c;
            }
        }
    }
    saida += '"';
}

// mkdir -p with 0700 for whatever is missing, as the base directory rules ask; the last
// component must end up a real folder of ours that nobody else can enter.
bool prepararPasta(const std::string& pasta) {
    if (pasta.empty() || pasta.front() != '/') return false;
    // "/a/b" makes "/a" and then "/a/b": once find() gives npos, substr() takes the whole path and
    // the loop ends. What already exists is accepted here; a plain file in the middle makes the
    // next mkdir() fail.
    for (std::size_t fim = 1; fim != std::string::npos;) {
        fim = pasta.find('/', fim + 1);
        const std::string parte = pasta.substr(0, fim);
        if (::mkdir(parte.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    struct stat st {};
    // lstat() does not follow a link, so a link as the last component is refused, as is a folder
    // owned by another user.
    if (::lstat(pasta.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return false;
    // Rights for group or others, such as 0755 & 077 = 055, are taken away; if that fails, so does
    // the preparation.
    return (st.st_mode & 077) == 0 || ::chmod(pasta.c_str(), 0700) == 0;
}

}  // namespace

Identidade Identidade::desteProcesso() {
    std::error_code erro;
    std::string executavel = std::filesystem::read_symlink("/proc/self/exe", erro).filename().string();
    // With the link unreadable, the reports still need a name to start with.
    if (erro || executavel.empty()) executavel = std::string(versao::nome);
    return {executavel, std::string(versao::nomeExibido), std::string(versao::texto), std::string(versao::compilacao)};
}

bool instalar() {
    const std::string pasta = pastaPadrao(versao::nome);
    // An empty folder means that neither variable held an absolute path; no handler is set then.
    return !pasta.empty() && instalar(pasta, Identidade::desteProcesso());
}

std::string pastaPadrao(std::string_view app) {
    std::string base;
    // A relative value is passed over as if unset. With only HOME=/home/x, the folder for "app" is
    // /home/x/.local/state/app/relatorios.
    if (const char* estado = std::getenv("XDG_STATE_HOME"); estado != nullptr && estado[0] == '/') {
        base = estado;
    } else if (const char* casa = std::getenv("HOME"); casa != nullptr && casa[0] == '/') {
        base = std::string(casa) + "/.local/state";
    } else {
        return {};
    }
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return base + "/" + std::string(app) + "/relatorios";
}

std::size_t nomeDoRelatorio(char* destino, std::size_t tamanho, std::string_view executavel,
                            std::int64_t segundosUtc, std::int32_t deslocamento) {
    // The offset is added before the split, so the date is local as well: for "app", 0 with -10800
    // gives app-1969-12-31-210000.ips.
    const DataCivil d = dataCivil(segundosUtc + deslocamento);
    Linha l(destino, tamanho);
    l.texto(executavel).caractere('-');
    l.numero(std::uint64_t(d.ano < 0 ? 0 : d.ano), 4).caractere('-').numero(d.mes, 2).caractere('-');
    l.numero(d.dia, 2).caractere('-').numero(d.hora, 2).numero(d.minuto, 2).numero(d.segundo, 2);
    l.texto(".ips");
    // A cut name would lose its ending, so 0 is returned instead and abrirRelatorio() gives up.
    return l.cheio() ? 0 : l.tamanho();
}

std::string cabecalho(const Identidade& identidade) {
    std::string json = "{\"app_name\":";
    escaparJson(json, identidade.nome);
    json += ",\"app_version\":";
    escaparJson(json, identidade.versao);
    json += ",\"build_version\":";
    escaparJson(json, identidade.compilacao);
    json += ",\"bug_type\":\"309\",\"name\":";
    escaparJson(json, identidade.executavel);
    // The closing brace is left out: escreverRelatorio() first appends the time and the pid.
    return json;
}

bool instalar(const std::string& pasta, const Identidade& identidade) {
    if (!prepararPasta(pasta)) {
        qCWarning(ravessa::diario, "relatórios de erro: a pasta %s não pôde ser preparada", pasta.c_str());
        return false;
    }
    // Filled before the handlers are first set, so that a crash right afterwards finds them
    // complete.
    if (!copiar(pasta_, sizeof pasta_, pasta) || !copiar(executavel_, sizeof executavel_, identidade.executavel) ||
        !copiar(cabecalho_, sizeof cabecalho_, cabecalho(identidade))) {
        qCWarning(ravessa::diario, "relatórios de erro: nome ou pasta longos demais");
        return false;
    }
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    if (::localtime_r(&t, &local) != nullptr) deslocamento_ = std::int32_t(local.tm_gmtoff);
    // A further call has renewed the buffers, which the handlers already in place read; the steps
    // below are needed once.
    if (instalado_) return true;

    // backtrace() loads its unwinder on first use, which allocates: do it now, not in the handler.
    void* quadro[1];
    ::backtrace(quadro, 1);

    stack_t pilha{};
    pilha.ss_sp = pilhaDoSinal_;
    pilha.ss_size = sizeof pilhaDoSinal_;
    ::sigaltstack(&pilha, nullptr);

    struct sigaction acao {};
    acao.sa_sigaction = aoQuedar;
    // SA_SIGINFO passes the siginfo_t, SA_ONSTACK selects the stack registered above, and
    // SA_RESETHAND puts the signal's default action back on entry, before aoQuedar() runs its
    // first line.
    acao.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&acao.sa_mask);
    for (const int s : sinais) ::sigaction(s, &acao, nullptr);
    instalado_ = true;
    return true;
}

}  // namespace tarvelo::GravadorDeQuedas
