// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/teclas/balao.h"

#include "app/teclas/desenho_balao.h"
#include "core/largura_do_balao.h"

#include <QScreen>

#include <limits>

namespace tarvelo {

QSizeF ConteudoBalao::tamanho() const {
    if (pontos != pontosMedidos_ || rotulos != medidos_) {
        tamanho_ = DesenhoBalao::tamanhoBalao(rotulos, pontos);
        medidos_ = rotulos;
        pontosMedidos_ = pontos;
    }
    return tamanho_;
}

void ConteudoBalao::desenhar(QPainter& painter, const QRectF& em, bool comSombra) const {
    DesenhoBalao::desenhar(painter, rotulos, pontos, em, comSombra);
}

void Balao::mostrar(const std::vector<std::string>& rotulos, double pontos, PosicaoBalao posicao) {
    if (flutuante_.ajustando()) return;
    // Keys come faster than the display: labels are measured (text shaping costs more than
    // anything else a key does) once per frame, for the newest of them.
    rotulosPedidos_ = rotulos;
    pontosPedidos_ = pontos;
    posicaoPedida_ = posicao;
    flutuante_.aoQuadro([this] { aplicar(); });
}

void Balao::aplicar() {
    const double pontos = pontosPedidos_;
    QScreen* tela = flutuante_.telaAtual();
    // The balloon keeps its shadow's room from both edges.
    const double largura = tela != nullptr ? tela->availableGeometry().width() - 2 * DesenhoBalao::margem
                                           : std::numeric_limits<double>::max();
    conteudo_.rotulos = LarguraDoBalao::caber(rotulosPedidos_, largura, [pontos](const std::vector<std::string>& r) {
        return DesenhoBalao::tamanhoBalao(r, pontos).width();
    });
    conteudo_.pontos = pontos;
    flutuante_.mostrar(conteudo_, posicaoPedida_, tela);
}

}  // namespace tarvelo
