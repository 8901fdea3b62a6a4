// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/desenho/caminho_qt.h"

#include "plataforma/coordenadas.h"

#include <QRectF>

#include <type_traits>

namespace tarvelo {

namespace {

// Rebuilds a core path as a QPainterPath, element by element in the stored order, turning each
// point and box from y-up to y-down on the way.
QRectF paraWidget(const Retangulo& r, double altura) {
    // The rectangle's top edge in y-up is its top-left corner in y-down.
    return {coordenadas::localParaWidget({r.minX(), r.maxY()}, altura), QSizeF(r.largura, r.altura)};
}

}  // namespace

QPainterPath paraQPainterPath(const Caminho& caminho, double alturaDaTela) {
    QPainterPath caminhoQt;
    for (const Caminho::Elemento& elemento : caminho.elementos) {
        std::visit(
            [&](const auto& e) {
                using E = std::decay_t<decltype(e)>;
                if constexpr (std::is_same_v<E, Caminho::MoverPara>) {
                    caminhoQt.moveTo(coordenadas::localParaWidget(e.ponto, alturaDaTela));
                } else if constexpr (std::is_same_v<E, Caminho::LinhaPara>) {
                    caminhoQt.lineTo(coordenadas::localParaWidget(e.ponto, alturaDaTela));
                } else if constexpr (std::is_same_v<E, Caminho::Caixa>) {
                    // On a canvas 100 points high, a box from y 10 to 30 gets its top at 70 and
                    // keeps its height of 20.
                    caminhoQt.addRect(paraWidget(e.caixa, alturaDaTela));
                } else {
                    // Reached by elimination: another element kind with a caixa would compile and
                    // be drawn as an ellipse too.
                    caminhoQt.addEllipse(paraWidget(e.caixa, alturaDaTela));
                }
            },
            elemento);
    }
    return caminhoQt;
}

}  // namespace tarvelo
