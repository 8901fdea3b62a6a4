// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/teclas/flutuante.h"

#include <string>
#include <vector>

namespace tarvelo {

// What the keystroke balloon draws: its labels at a font size.
class ConteudoBalao final : public ConteudoFlutuante {
public:
    std::vector<std::string> rotulos;
    double pontos = 28;

    QSizeF tamanho() const override;
    void desenhar(QPainter& painter, const QRectF& em, bool comSombra) const override;

private:
    // The size is asked for several times per show; measured once per change.
    mutable std::vector<std::string> medidos_;
    mutable double pontosMedidos_ = -1;
    mutable QSizeF tamanho_;
};

// The keystroke controller's presenter: fits the labels to the screen under the pointer
// and shows them in the floating window, one content reused for every show.
class Balao {
public:
    Balao(Plataforma& plataforma, const Pacote& pacote) : flutuante_(plataforma, pacote) {}

    // Nothing while adjusting. Shown at once when a frame is due, else at the next frame (the
    // newest labels then). The oldest labels go until the balloon with its shadow fits the
    // width of the screen's visible area; the newest always stays.
    void mostrar(const std::vector<std::string>& rotulos, double pontos, PosicaoBalao posicao);

    Flutuante& flutuante() { return flutuante_; }
    const Flutuante& flutuante() const { return flutuante_; }
    const ConteudoBalao& conteudo() const { return conteudo_; }

private:
    void aplicar();

    Flutuante flutuante_;
    ConteudoBalao conteudo_;
    // The newest show asked for, worked out at its frame.
    std::vector<std::string> rotulosPedidos_;
    double pontosPedidos_ = 0;
    PosicaoBalao posicaoPedida_;
};

}  // namespace tarvelo
