// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plataforma/ampliacao_direta.h"

#include <QImage>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <vector>

namespace tarvelo::falsa {

// Refuses by default, so the zoom is painted Qt's way. Told to accept, it keeps the picture
// handed to it and every part shown, where tests see what would have reached the screen.
class AmpliacaoDiretaFalsa final : public AmpliacaoDireta {
public:
    bool carregar(QWidget& janela, const QImage& imagem) override {
        ++carregamentos_;
        if (!aceitar) return false;
        janela_ = &janela;
        imagem_ = imagem;
        return true;
    }
    bool mostrar(QWidget& janela, const QRectF& fonte) override {
        if (!aceitar || janela_ != &janela || imagem_.isNull()) return false;
        mostradas_.push_back(fonte);
        return true;
    }
    void soltar() override {
        janela_ = nullptr;
        imagem_ = QImage();
    }

    // Control surface.
    bool aceitar = false;
    int carregamentos() const { return carregamentos_; }
    // The picture held, null after soltar().
    const QImage& imagem() const { return imagem_; }
    const std::vector<QRectF>& mostradas() const { return mostradas_; }

private:
    int carregamentos_ = 0;
    QPointer<QWidget> janela_;
    QImage imagem_;
    std::vector<QRectF> mostradas_;
};

}  // namespace tarvelo::falsa
