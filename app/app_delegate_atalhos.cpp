// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// The delegate's global hotkeys: what each does, the order they are registered in, and
// letting them go around a relaunch.
#include "app/app_delegate.h"

#include "plataforma/plataforma.h"

#include <QKeySequence>

namespace tarvelo {

QString AppDelegate::nomeDoAtalho(Qt::Key tecla) {
    return QKeySequence(QKeyCombination(modificadoresDosAtalhos, tecla)).toString(QKeySequence::NativeText);
}

std::unique_ptr<AtalhoGlobal> AppDelegate::criarAtalho(Qt::Key tecla, std::function<void()> aoApertar) {
    // The hotkeys die with the delegate, and a press is looked up when it runs: the
    // callbacks never outlive what they call.
    return std::make_unique<AtalhoGlobal>(plataforma_.atalhos(), tecla, modificadoresDosAtalhos, nomeDoAtalho(tecla),
                                          std::move(aoApertar));
}

void AppDelegate::registrarAtalhos() {
    atalho_ = criarAtalho(Qt::Key_L, [this] {
        const Ponto p = cursor();
        receber(Alternar{p.x, p.y});
    });
    atalhoCronometro_ = criarAtalho(Qt::Key_T, [this] { cronometro_.atalho(); });
    atalhoTeclas_ = criarAtalho(Qt::Key_Y, [this] {
        if (teclas_.ligado()) {
            teclas_.desligar();
        } else {
            teclas_.ligar();
        }
    });
    atalhoPausa_ = criarAtalho(Qt::Key_H, [this] { pausaRapida(); });
    // The keystroke display's relaunch request, which releases these hotkeys, is connected
    // with the display itself.
    atalhoDesenho_ = criarAtalho(Qt::Key_R, [this] {
        if (modoDesenho_.janela() != nullptr) {
            modoDesenho_.sair();
        } else {
            modoDesenho_.entrar();
        }
    });
}

std::vector<const AtalhoGlobal*> AppDelegate::atalhos() const {
    std::vector<const AtalhoGlobal*> presentes;
    for (const auto* atalho : {&atalho_, &atalhoDesenho_, &atalhoCronometro_, &atalhoTeclas_, &atalhoPausa_}) {
        if (*atalho) presentes.push_back(atalho->get());
    }
    return presentes;
}

void AppDelegate::antesDeReabrir() {
    for (auto* atalho : {&atalho_, &atalhoDesenho_, &atalhoCronometro_, &atalhoTeclas_, &atalhoPausa_}) {
        if (*atalho) (*atalho)->desregistrar();
    }
}

void AppDelegate::depoisDeFalharAoReabrir() {
    for (auto* atalho : {&atalho_, &atalhoDesenho_, &atalhoCronometro_, &atalhoTeclas_, &atalhoPausa_}) {
        if (*atalho) (*atalho)->registrarDeNovo();
    }
}

QJsonArray AppDelegate::relatorioDosAtalhos() const {
    QJsonArray lista;
    for (const AtalhoGlobal* atalho : atalhos()) {
        lista.append(QJsonObject{
            {QStringLiteral("tecla"), QKeySequence(Qt::Key(atalho->tecla)).toString(QKeySequence::PortableText)},
            {QStringLiteral("nome"), atalho->nome},
            {QStringLiteral("registrado"), atalho->registrado()},
        });
    }
    return lista;
}

}  // namespace tarvelo
