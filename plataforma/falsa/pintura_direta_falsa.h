// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plataforma/pintura_direta.h"

#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <vector>

namespace tarvelo::falsa {

// Refuses by default, so windows are painted Qt's way. Told to accept, it paints into a picture
// of its own, where tests see what would have reached the screen.
class PinturaDiretaFalsa final : public PinturaDireta {
public:
    struct Pintura {
        QPointer<QWidget> janela;
        QRect area;
        QImage imagem;
    };

    bool pintar(QWidget& janela, const QRect& area, const std::function<void(QPainter&)>& desenhar) override {
        ++pedidos_;
        if (!aceitar) return false;
        QImage imagem(area.size(), QImage::Format_ARGB32_Premultiplied);
        imagem.fill(Qt::transparent);
        {
            QPainter painter(&imagem);
            painter.translate(-area.topLeft());
            desenhar(painter);
        }
        pinturas_.push_back({&janela, area, std::move(imagem)});
        return true;
    }

    // Control surface.
    bool aceitar = false;
    int pedidos() const { return pedidos_; }
    const std::vector<Pintura>& pinturas() const { return pinturas_; }

private:
    int pedidos_ = 0;
    std::vector<Pintura> pinturas_;
};

}  // namespace tarvelo::falsa
