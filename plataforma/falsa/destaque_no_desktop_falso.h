// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plataforma/balao_no_desktop.h"
#include "plataforma/destaque_no_desktop.h"
#include "plataforma/icone_no_desktop.h"

#include <optional>
#include <vector>

namespace tarvelo::falsa {

// Keeps what a desktop drawing the highlight was told.
class DestaqueNoDesktopFalso final : public DestaqueNoDesktop {
public:
    struct Visto {
        Ponto ponto;
        Estilo estilo;
        CorClaranto cor;
        Tamanho tamanho;
        friend bool operator==(const Visto&, const Visto&) = default;
    };
    struct Onda {
        Ponto ponto;
        CorClaranto cor;
        Tamanho tamanho;
        friend bool operator==(const Onda&, const Onda&) = default;
    };

    std::string_view nome() const override { return "falso"; }
    void desenhar(Ponto ponto, Estilo estilo, CorClaranto cor, Tamanho tamanho) override {
        atual = Visto{ponto, estilo, cor, tamanho};
    }
    void mostrarClique(Ponto ponto, CorClaranto cor, Tamanho tamanho) override {
        ondas.push_back({ponto, cor, tamanho});
    }
    void esconder() override { atual.reset(); }

    // What shows now; none while hidden.
    std::optional<Visto> atual;
    std::vector<Onda> ondas;
};

// Keeps what a desktop showing our icon in a place of its own was given last.
class IconeNoDesktopFalso final : public IconeNoDesktop {
public:
    void mostrar(const QImage& imagem, const QString& dica) override {
        ultima = imagem;
        this->dica = dica;
        ++vezes;
    }
    QImage ultima;
    QString dica;
    int vezes = 0;
};

// Keeps what a desktop showing the keystroke balloon was given.
class BalaoNoDesktopFalso final : public BalaoNoDesktop {
public:
    std::string_view nome() const override { return "falso"; }
    void mostrar(const QImage& imagem, QPoint lugar, double opacidade) override {
        ultima = imagem;
        this->lugar = lugar;
        this->opacidade = opacidade;
        visivel = true;
        ++imagens;
    }
    void definirOpacidade(double opacidade) override {
        this->opacidade = opacidade;
        opacidades.push_back(opacidade);
    }
    void esconder() override { visivel = false; }

    QImage ultima;
    QPoint lugar;
    double opacidade = 0;
    bool visivel = false;
    int imagens = 0;
    // Every opacity given apart from a picture, in order.
    std::vector<double> opacidades;
};

}  // namespace tarvelo::falsa
