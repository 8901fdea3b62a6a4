// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plataforma/atalhos.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace tarvelo::x11 {

class ConexaoX11;

// Passive key grabs on the root window of a private connection: the server hands the press
// to us instead of to the focused window. The grabs go with the connection, so none of
// them outlives this object, nor the process.
class AtalhosX11 final : public Atalhos {
public:
    // Nothing is opened before preparar().
    AtalhosX11();
    ~AtalhosX11() override;

    int preparar() override;
    int registrar(std::uint32_t numero, QKeyCombination combinacao) override;
    void desregistrar(std::uint32_t numero) override;

    // The X key code `numero` holds now; none when it holds nothing. For tests of layout switches.
    std::optional<std::uint8_t> teclaDe(std::uint32_t numero) const;

private:
    // What the current keymap says about the keys and modifiers we use.
    struct Teclado {
        std::uint8_t primeira = 0;
        std::uint8_t simbolosPorTecla = 0;
        std::vector<std::uint32_t> simbolos;
        // Where the keymap puts Alt, Super and NumLock among the eight X modifiers.
        std::uint16_t alt = 0;
        std::uint16_t super = 0;
        std::uint16_t numLock = 0;

        // The key that types `simbolo`, preferring the first layout group; none when no key does.
        std::optional<std::uint8_t> teclaDe(std::uint32_t simbolo) const;
        bool tem(std::uint8_t tecla, std::uint32_t simbolo) const;
    };
    // A combination as the server knows it; `tecla` 0 while not held (the layout lost it).
    struct Pega {
        QKeyCombination combinacao;
        std::uint8_t tecla = 0;
        std::uint16_t modificadores = 0;
        std::uint16_t numLock = 0;
    };

    std::optional<Teclado> lerTeclado() const;
    // The key and modifiers of the combination in the current keymap; none when it cannot be had.
    std::optional<Pega> traduzir(QKeyCombination combinacao) const;
    // Grabs every lock variant of `pega`, or none of them: 0, or the failure status.
    int tomar(const Pega& pega);
    void soltar(const Pega& pega);
    std::uint16_t relevantes() const;
    void escoar();
    // After a keymap change: the combinations move to the keys that type them now.
    void refazer();

    std::unique_ptr<ConexaoX11> conexao_;
    Teclado teclado_;
    std::map<std::uint32_t, Pega> pegas_;
    // A held key repeats as release and press at one and the same time: those are no presses.
    std::set<std::uint8_t> apertadas_;
    std::map<std::uint8_t, std::uint32_t> soltas_;
};

}  // namespace tarvelo::x11
