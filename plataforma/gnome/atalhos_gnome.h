// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plataforma/atalhos.h"

#include <memory>

namespace tarvelo::gnome {

class ExtensaoGnome;

// Combinations taken by GNOME Shell for us through the extension (Mutter's accelerator
// grabs): they work whichever window has the focus, which then gets no press of the key.
// The Shell names keys by their symbol, so a layout switch follows by itself.
class AtalhosGnome final : public Atalhos {
public:
    // The Shell refused the combination: one of its own bindings or another program holds it.
    static constexpr int ocupada = 1;

    explicit AtalhosGnome(std::shared_ptr<ExtensaoGnome> extensao);
    ~AtalhosGnome() override;

    int preparar() override;
    int registrar(std::uint32_t numero, QKeyCombination combinacao) override;
    void desregistrar(std::uint32_t numero) override;

private:
    std::shared_ptr<ExtensaoGnome> extensao_;
};

}  // namespace tarvelo::gnome
