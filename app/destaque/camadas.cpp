// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/destaque/camadas.h"

#include "core/geometria.h"
#include "plataforma/compositor.h"
#include "plataforma/coordenadas.h"
#include "plataforma/niveis.h"
#include "prefs/diario.h"

#include <QGuiApplication>
#include <QScreen>

#include <utility>

namespace tarvelo {

Camadas::Camadas(Niveis& niveis, Compositor& compositor, Sobreposicoes* sobreposicoes)
    : niveis_(niveis), compositor_(compositor), sobreposicoes_(sobreposicoes) {
    observacao_ = compositor_.observar([this](bool ativo) { compositorMudou(ativo); });
}

Camadas::~Camadas() {
    observacao_ = {};
    remover();
}

void Camadas::montar() {
    remover();
    if (sobreposicoes_ != nullptr) {
        montarSuperficies();
        return;
    }
    if (!compositor_.ativo()) avisarSemCompositor();
    preparar();
    folhas_ = std::exchange(reserva_, {});
    for (Folha& folha : folhas_) {
        if (!folha.janela->voltar()) folha.janela->show();
        quadros_.push_back(folha.quadro);
    }
    // Each newly shown window landed on top of ours; put the order back once.
    if (!folhas_.empty()) niveis_.empilhar();
    telaAtual_.reset();
}

void Camadas::montarSuperficies() {
    // The compositor blends them: never outlines only.
    const QRect primaria = coordenadas::geometriaPrimaria();
    for (const QScreen* tela : QGuiApplication::screens()) {
        std::unique_ptr<SuperficieSobreposta> superficie = sobreposicoes_->criar(*tela);
        if (!superficie) continue;
        const QRect g = tela->geometry();
        const Dimensao tamanho{double(g.width()), double(g.height())};
        Folha folha{nullptr, std::make_unique<CamadaDaSuperficie>(std::move(superficie), tamanho),
                    coordenadas::paraCore(QRectF(g), primaria), tela->devicePixelRatio()};
        folha.superficie->mostrar();
        quadros_.push_back(folha.quadro);
        folhas_.push_back(std::move(folha));
    }
    telaAtual_.reset();
}

void Camadas::remover() {
    for (Folha& folha : folhas_) {
        if (folha.janela) {
            // Withdrawn rather than hidden where a compositor blends the overlay: a
            // presenter often switches the highlight back on soon, and a screen-sized
            // window costs the display server a map each time. Without one, the overlay's
            // shape is the ripples' and cannot also be empty.
            if (!(compositor_.ativo() && folha.janela->recolher(niveis_))) folha.janela->hide();
            folha.pintura().limpar();
        }
        if (folha.superficie) folha.superficie->esconder();
    }
    if (sobreposicoes_ != nullptr) {
        folhas_.clear();
    } else if (!folhas_.empty()) {
        reserva_ = std::exchange(folhas_, {});
        // Hidden for a screen change that they no longer fit: none are kept.
        if (!reservaServe()) reserva_.clear();
    }
    quadros_.clear();
    telaAtual_.reset();
}

void Camadas::preparar() {
    // The platform's surfaces are made as they are shown.
    if (sobreposicoes_ != nullptr || !folhas_.empty() || reservaServe()) return;
    reserva_.clear();
    const bool comCompositor = compositor_.ativo();
    const QRect primaria = coordenadas::geometriaPrimaria();
    for (const QScreen* tela : QGuiApplication::screens()) {
        Folha folha{std::make_unique<JanelaCamada>(*tela, comCompositor), nullptr,
                    coordenadas::paraCore(QRectF(tela->geometry()), primaria), tela->devicePixelRatio()};
        niveis_.registrar(folha.janela.get(), Nivel::camada);
        folha.pintura().aoMostrarContorno = [this](QWidget& contorno) {
            niveis_.registrar(&contorno, Nivel::camada);
            niveis_.empilhar();
        };
        // The style and the native window now, so that showing it later is only a map.
        folha.janela->ensurePolished();
        folha.janela->winId();
        reserva_.push_back(std::move(folha));
    }
}

bool Camadas::reservaServe() const {
    const QList<QScreen*> telas = QGuiApplication::screens();
    if (reserva_.empty() || reserva_.size() != std::size_t(telas.size())) return false;
    const QRect primaria = coordenadas::geometriaPrimaria();
    for (std::size_t i = 0; i < reserva_.size(); ++i) {
        const QScreen& tela = *telas[qsizetype(i)];
        if (reserva_[i].janela->geometry() != tela.geometry() || reserva_[i].escala != tela.devicePixelRatio() ||
            reserva_[i].quadro != coordenadas::paraCore(QRectF(tela.geometry()), primaria)) {
            return false;
        }
    }
    return true;
}

std::optional<Camadas::Local> Camadas::localizar(Ponto ponto) const {
    const std::optional<std::size_t> indice = Geometria::tela(ponto, quadros_);
    if (!indice) return std::nullopt;
    return Local{*indice, Geometria::local(ponto, quadros_[*indice])};
}

void Camadas::desenhar(Ponto ponto, const Preferencias& prefs) {
    const std::optional<Local> local = localizar(ponto);
    if (!local) return;
    if (telaAtual_ && *telaAtual_ != local->indice && *telaAtual_ < folhas_.size()) {
        folhas_[*telaAtual_].pintura().esconder();
    }
    telaAtual_ = local->indice;
    folhas_[local->indice].pintura().desenhar(local->ponto, prefs);
}

void Camadas::compositorMudou(bool ativo) {
    if (ativo) {
        avisou_ = false;
    } else if (!folhas_.empty()) {
        avisarSemCompositor();
    }
    if (sobreposicoes_ != nullptr) return;
    // Without a compositor the overlay's shape is the painter's again.
    if (!ativo) {
        for (const Folha& folha : reserva_) folha.janela->esconderDeVez();
    }
    for (const Folha& folha : folhas_) folha.pintura().definirCompositor(ativo);
    for (const Folha& folha : reserva_) folha.pintura().definirCompositor(ativo);
}

void Camadas::avisarSemCompositor() {
    if (avisou_) return;
    avisou_ = true;
    qCWarning(diario, "sem compositor: o destaque aparece só em contorno, sem transparência");
    aoFicarSemCompositor();
}

}  // namespace tarvelo
