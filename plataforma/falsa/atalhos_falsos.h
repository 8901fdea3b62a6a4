// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plataforma/atalhos.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace tarvelo::falsa {

// A desktop of key combinations that tests drive: other clients hold what a test says,
// presses come when a test presses. Where no backend exists it takes everything and no
// press ever comes. Combinations are taken per lock variant, as X does.
class AtalhosFalsos final : public Atalhos {
public:
    int preparar() override;
    int registrar(std::uint32_t numero, QKeyCombination combinacao) override;
    void desregistrar(std::uint32_t numero) override;

    // Control surface.
    // The status of the X error a real server gives when another client holds a variant.
    static constexpr int ocupada = 10;
    // Another client holds these variants of the combination (all four unless told).
    void ocupar(QKeyCombination combinacao, std::initializer_list<std::uint8_t> variantes = {0, 1, 2, 3});
    // The other client goes away.
    void desocupar(QKeyCombination combinacao);
    // What preparar() answers until it has once succeeded (0 unless changed); registrar()
    // fails with semConexao until then, as a backend without its connection does.
    void falharAoPreparar(int status) { falhaAoPreparar_ = status; }
    // A press of the combination with the given lock keys on (VariantesDeTrava bits): it
    // reaches aoApertar, at once, when we hold that variant. Answers whether it did.
    bool apertar(QKeyCombination combinacao, std::uint8_t travas = 0);
    // The variants of the combination that we hold.
    std::set<std::uint8_t> nossas(QKeyCombination combinacao) const;
    // What `numero` holds.
    std::optional<QKeyCombination> deNumero(std::uint32_t numero) const;
    // Calls of registrar() for the combination so far.
    int tentativas(QKeyCombination combinacao) const;
    int chamadasPreparar() const { return chamadasPreparar_; }

private:
    // Who holds a variant: a number of ours, or another client.
    using Chave = std::pair<int, std::uint8_t>;
    static constexpr std::int64_t outroCliente = -1;

    std::map<Chave, std::int64_t> donos_;
    std::map<std::uint32_t, QKeyCombination> nossos_;
    std::map<int, int> tentativas_;
    int falhaAoPreparar_ = 0;
    bool preparado_ = false;
    int chamadasPreparar_ = 0;
};

}  // namespace tarvelo::falsa
