// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plataforma/sobreposicao.h"
#include "plataforma/wayland/conexao_wayland.h"

#include <memory>

namespace tarvelo::wayland {

// Layer surfaces of our own, one per output, on a compositor that offers wlr-layer-shell.
class SobreposicoesWayland final : public Sobreposicoes {
public:
    // None when the compositor cannot be reached or offers no layer surfaces.
    static std::unique_ptr<SobreposicoesWayland> abrir();

    std::unique_ptr<SuperficieSobreposta> criar(const QScreen& tela) override;
    std::unique_ptr<Teclado> tomarTeclado(QWidget& janela, const QScreen& tela) override;

    // The output a screen of Qt's (through XWayland) lies on: the one of the same place and
    // size, else the one it overlaps most; none when it overlaps none.
    const ConexaoWayland::Saida* saidaDe(const QRect& telaNoServidor) const;
    const ConexaoWayland::Saida* saidaDe(const QScreen& tela) const;

private:
    explicit SobreposicoesWayland(std::unique_ptr<ConexaoWayland> conexao) : conexao_(std::move(conexao)) {}

    std::unique_ptr<ConexaoWayland> conexao_;
};

}  // namespace tarvelo::wayland
