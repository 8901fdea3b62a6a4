// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plataforma/ampliacao_direta.h"

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <utility>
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
    bool mostrarParte(QWidget& janela, const QRectF& fonte, const QRect& parte) override {
        if (!aceitar || janela_ != &janela || imagem_.isNull()) return false;
        partes_.push_back({fonte, parte});
        return true;
    }
    void soltar() override {
        parar();
        janela_ = nullptr;
        imagem_ = QImage();
    }
    bool acompanhar(QWidget& janela, std::function<void(const QRect&)> mudou) override {
        if (!aceitar || janela_ != &janela || imagem_.isNull()) return false;
        mudou_ = std::move(mudou);
        return true;
    }
    void parar() override { mudou_ = {}; }
    bool acompanhando() const override { return bool(mudou_); }
    QImage ler() override { return imagem_; }

    // Control surface.
    bool aceitar = false;
    int carregamentos() const { return carregamentos_; }
    // The picture held, null after soltar().
    const QImage& imagem() const { return imagem_; }
    // The parts shown whole, and those shown in part with the part of the picture redrawn.
    const std::vector<QRectF>& mostradas() const { return mostradas_; }
    struct Parte {
        QRectF fonte;
        QRect parte;
    };
    const std::vector<Parte>& partes() const { return partes_; }
    // Something under the window changed: while following, the picture held becomes `nova`,
    // as the server's redraw would leave it, and whoever follows is told that `parte` of it
    // (the whole picture unless given) was redrawn; still, nothing.
    void mudar(const QImage& nova, QRect parte = QRect()) {
        if (!mudou_) return;
        imagem_ = nova;
        mudou_(parte.isNull() ? nova.rect() : parte);
    }

private:
    int carregamentos_ = 0;
    QPointer<QWidget> janela_;
    QImage imagem_;
    std::vector<QRectF> mostradas_;
    std::vector<Parte> partes_;
    std::function<void(const QRect&)> mudou_;
};

}  // namespace tarvelo::falsa
