// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/destaque/camadas.h"

#include "core/geometria.h"
#include "plataforma/compositor.h"
#include "plataforma/coordenadas.h"
#include "plataforma/niveis.h"
#include "prefs/diario.h"

#include <QGuiApplication>
#include <QScreen>

namespace tarvelo {

Camadas::Camadas(Niveis& niveis, Compositor& compositor) : niveis_(niveis), compositor_(compositor) {
    observacao_ = compositor_.observar([this](bool ativo) { compositorMudou(ativo); });
}

Camadas::~Camadas() {
    observacao_ = {};
    remover();
}

void Camadas::montar() {
    remover();
    const bool comCompositor = compositor_.ativo();
    if (!comCompositor) avisarSemCompositor();
    const QRect primaria = coordenadas::geometriaPrimaria();
    for (const QScreen* tela : QGuiApplication::screens()) {
        Folha folha{std::make_unique<JanelaCamada>(*tela, comCompositor),
                    coordenadas::paraCore(QRectF(tela->geometry()), primaria)};
        niveis_.registrar(folha.janela.get(), Nivel::camada);
        folha.pintura().aoMostrarContorno = [this](QWidget& contorno) {
            niveis_.registrar(&contorno, Nivel::camada);
            niveis_.empilhar();
        };
        folha.janela->show();
        quadros_.push_back(folha.quadro);
        folhas_.push_back(std::move(folha));
    }
    // Each newly shown window landed on top of ours; put the order back once.
    if (!folhas_.empty()) niveis_.empilhar();
    telaAtual_.reset();
}

void Camadas::remover() {
    for (Folha& folha : folhas_) folha.janela->hide();
    folhas_.clear();
    quadros_.clear();
    telaAtual_.reset();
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
    for (const Folha& folha : folhas_) folha.pintura().definirCompositor(ativo);
}

void Camadas::avisarSemCompositor() {
    if (avisou_) return;
    avisou_ = true;
    qCWarning(diario, "sem compositor: o destaque aparece só em contorno, sem transparência");
    aoFicarSemCompositor();
}

}  // namespace tarvelo
