// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/falsa/atalhos_falsos.h"

#include "plataforma/variantes_de_trava.h"

#include <iterator>

namespace tarvelo::falsa {

// Models a server's table of taken combinations. donos_ maps each combination and lock variant to
// its holder, while nossos_ remembers which combination each of our numbers has. registrar() needs
// an earlier successful preparar() and fills both maps; apertar() looks up the holder and calls
// back with its number.
int AtalhosFalsos::preparar() {
    ++chamadasPreparar_;
    if (falhaAoPreparar_ == 0) preparado_ = true;
    return preparado_ ? 0 : falhaAoPreparar_;
}

int AtalhosFalsos::registrar(std::uint32_t numero, QKeyCombination combinacao) {
    ++tentativas_[combinacao.toCombined()];
    // Comes before the connection check, so the number loses its old combination even when this
    // call then fails.
    desregistrar(numero);
    if (!preparado_) return semConexao;
    const int status = VariantesDeTrava::tomarTodas(
        [&](std::uint8_t variante) {
            // An existing entry is never overwritten: a variant held by another client, or by
            // another of our numbers, answers ocupada.
            return donos_.try_emplace({combinacao.toCombined(), variante}, numero).second ? 0 : ocupada;
        },
        [&](std::uint8_t variante) { donos_.erase({combinacao.toCombined(), variante}); });
    if (status == 0) nossos_[numero] = combinacao;
    return status;
}

void AtalhosFalsos::desregistrar(std::uint32_t numero) {
    const auto nosso = nossos_.find(numero);
    if (nosso == nossos_.end()) return;
    // Needs no holder check, because nossos_ gets an entry only after registration succeeded.
    for (const std::uint8_t variante : VariantesDeTrava::todas) donos_.erase({nosso->second.toCombined(), variante});
    nossos_.erase(nosso);
}

void AtalhosFalsos::ocupar(QKeyCombination combinacao, std::initializer_list<std::uint8_t> variantes) {
    // A real server refuses a variant held by us to the other client as well.
    for (const std::uint8_t variante : variantes) donos_.try_emplace({combinacao.toCombined(), variante}, outroCliente);
}

void AtalhosFalsos::desocupar(QKeyCombination combinacao) {
    for (auto it = donos_.begin(); it != donos_.end();) {
        // Continuing from the iterator erase() returns keeps the loop valid after a removal.
        it = it->first.first == combinacao.toCombined() && it->second == outroCliente ? donos_.erase(it)
                                                                                       : std::next(it);
    }
}

bool AtalhosFalsos::apertar(QKeyCombination combinacao, std::uint8_t travas) {
    const auto dono = donos_.find({combinacao.toCombined(), travas});
    if (dono == donos_.end() || dono->second == outroCliente) return false;
    // The number is copied out before the callback runs, so the callback may itself register or
    // release combinations.
    aoApertar(std::uint32_t(dono->second));
    return true;
}

std::set<std::uint8_t> AtalhosFalsos::nossas(QKeyCombination combinacao) const {
    std::set<std::uint8_t> variantes;
    for (const auto& [chave, dono] : donos_) {
        if (chave.first == combinacao.toCombined() && dono != outroCliente) variantes.insert(chave.second);
    }
    return variantes;
}

std::optional<QKeyCombination> AtalhosFalsos::deNumero(std::uint32_t numero) const {
    const auto nosso = nossos_.find(numero);
    if (nosso == nossos_.end()) return std::nullopt;
    return nosso->second;
}

int AtalhosFalsos::tentativas(QKeyCombination combinacao) const {
    const auto t = tentativas_.find(combinacao.toCombined());
    return t == tentativas_.end() ? 0 : t->second;
}

}  // namespace tarvelo::falsa
