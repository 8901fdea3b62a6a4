// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/menu/processo_aberto.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace tarvelo {

namespace {

bool soDigitos(const std::string& s) {
    if (s.empty()) return false;
    for (const char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// The file name the process was started from. A program replaced on disk while it runs
// still counts; the kernel then marks the link " (deleted)".
std::string nomeDoExecutavel(const std::filesystem::path& pasta) {
    std::error_code erro;
    std::string alvo = std::filesystem::read_symlink(pasta / "exe", erro).string();
    if (!erro) {
        constexpr std::string_view apagado = " (deleted)";
        if (alvo.ends_with(apagado)) alvo.resize(alvo.size() - apagado.size());
        return std::filesystem::path(alvo).filename().string();
    }
    // Not readable (a process that made itself undumpable): its command name, which the
    // kernel cuts at 15 characters.
    std::ifstream comm(pasta / "comm");
    std::string nome;
    std::getline(comm, nome);
    return nome;
}

}  // namespace

bool processoDoUsuarioAberto(std::string_view nome, const std::string& proc) {
    const uid_t eu = getuid();
    std::error_code erro;
    for (auto it = std::filesystem::directory_iterator(proc, erro); !erro && it != std::filesystem::directory_iterator();
         it.increment(erro)) {
        const std::filesystem::directory_entry& entrada = *it;
        const std::string pid = entrada.path().filename().string();
        if (!soDigitos(pid)) continue;
        struct stat st {};
        // The process folder belongs to the process's user.
        if (stat(entrada.path().c_str(), &st) != 0 || st.st_uid != eu) continue;
        if (nomeDoExecutavel(entrada.path()) == nome) return true;
    }
    return false;
}

}  // namespace tarvelo
