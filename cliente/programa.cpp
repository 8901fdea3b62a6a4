// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "cliente/programa.h"

#include <array>
#include <string_view>

#include <sys/stat.h>
#include <unistd.h>

namespace tarvelo::cliente {

// Only builds the candidates; acharPrograma tests them. For /usr/bin/tarvelo they begin with
// /usr/bin/libexec/tarvelo/tarvelo and /usr/bin/../libexec/tarvelo/tarvelo. An empty `comando` has
// no slash and adds neither.
std::vector<std::string> lugaresDoPrograma(const std::string& comando, const std::string& instalado) {
    std::vector<std::string> lugares;
    const std::size_t barra = comando.rfind('/');
    if (barra != std::string::npos) {
        const std::string pasta = comando.substr(0, barra);
        lugares.push_back(pasta + "/libexec/tarvelo/tarvelo");
        lugares.push_back(pasta + "/../libexec/tarvelo/tarvelo");
    }
    // A relative path would depend on the folder the user happens to be in, so only an absolute
    // one counts.
    if (!instalado.empty() && instalado.front() == '/') lugares.push_back(instalado);
    return lugares;
}

std::optional<std::string> acharPrograma(const std::vector<std::string>& lugares) {
    for (const std::string& lugar : lugares) {
        struct stat st {};
        // The regular file test is needed because X_OK also succeeds on a folder that may be
        // entered.
        if (::stat(lugar.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(lugar.c_str(), X_OK) == 0) return lugar;
    }
    return std::nullopt;
}

std::string esteExecutavel() {
    std::array<char, 4096> alvo{};
    // readlink writes no closing NUL, so the length comes from `n`.
    const ssize_t n = ::readlink("/proc/self/exe", alvo.data(), alvo.size() - 1);
    if (n <= 0) return {};
    std::string caminho(alvo.data(), std::size_t(n));
    constexpr std::string_view apagado = " (deleted)";
    if (caminho.ends_with(apagado)) caminho.resize(caminho.size() - apagado.size());
    return caminho;
}

}  // namespace tarvelo::cliente
