// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plataforma/destaque_no_desktop.h"

#include <memory>

namespace tarvelo::gnome {

class ExtensaoGnome;

// The highlight drawn by GNOME Shell through our extension: actors that are not reactive,
// so the window under the pointer keeps the pointer and every click.
class DestaqueGnome final : public DestaqueNoDesktop {
public:
    explicit DestaqueGnome(std::shared_ptr<ExtensaoGnome> extensao);
    ~DestaqueGnome() override;

    std::string_view nome() const override { return "gnome"; }
    void desenhar(Ponto ponto, Estilo estilo, CorClaranto cor, Tamanho tamanho) override;
    void mostrarClique(Ponto ponto, CorClaranto cor, Tamanho tamanho) override;
    void esconder() override;

private:
    std::shared_ptr<ExtensaoGnome> extensao_;
    bool visivel_ = false;
};

}  // namespace tarvelo::gnome
