// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "pacote.h"

namespace tarvelo {

// Looks a key up in a translation table, with the key itself as the fallback, and fills at most
// one placeholder afterwards, so a translation may put the marker wherever its grammar needs it.
std::string PacoteTabela::traduzir(std::string_view chave) const {
    const auto achado = tabela_.find(chave);
    return achado == tabela_.end() ? std::string(chave) : achado->second;
}

namespace {

std::string preencher(std::string modelo, std::string_view marca, std::string_view valor) {
    const auto pos = modelo.find(marca);
    // Only the first marker is replaced; a text without one comes back unchanged and the value is
    // dropped.
    if (pos != std::string::npos) modelo.replace(pos, marca.size(), valor);
    return modelo;
}

}  // namespace

std::string localizado(const Pacote& pacote, std::string_view chave) { return pacote.traduzir(chave); }

std::string localizado(const Pacote& pacote, std::string_view chave, std::string_view texto) {
    return preencher(pacote.traduzir(chave), "%@", texto);
}

std::string localizado(const Pacote& pacote, std::string_view chave, std::int64_t numero) {
    return preencher(pacote.traduzir(chave), "%lld", std::to_string(numero));
}

}  // namespace tarvelo
