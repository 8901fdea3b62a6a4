// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/registro_niveis.h"

#include <QEvent>

#include <algorithm>

namespace tarvelo {

void RegistroNiveis::registrar(QWidget* janela, Nivel nivel) {
    if (janela == nullptr) return;
    podar();
    auto it = std::find_if(entradas_.begin(), entradas_.end(),
                           [janela](const Entrada& e) { return e.janela == janela; });
    if (it != entradas_.end()) {
        it->nivel = nivel;
        return;
    }
    entradas_.push_back({janela, nivel, janela->isVisible() ? ++relogio_ : 0});
    janela->installEventFilter(this);
}

bool RegistroNiveis::eventFilter(QObject* objeto, QEvent* evento) {
    // Sent by show() itself, so a window hidden and shown again between two restacks
    // still counts as the newest.
    if (evento->type() == QEvent::Show) {
        for (Entrada& e : entradas_) {
            if (e.janela == objeto) e.mostrada = ++relogio_;
        }
    }
    return false;
}

std::vector<QWidget*> RegistroNiveis::visiveisEmOrdem() {
    podar();
    std::vector<const Entrada*> visiveis;
    visiveis.reserve(entradas_.size());
    for (const Entrada& e : entradas_) {
        if (e.janela->isVisible()) visiveis.push_back(&e);
    }
    std::sort(visiveis.begin(), visiveis.end(), [](const Entrada* a, const Entrada* b) {
        return a->nivel != b->nivel ? a->nivel < b->nivel : a->mostrada < b->mostrada;
    });
    std::vector<QWidget*> ordem;
    ordem.reserve(visiveis.size());
    for (const Entrada* e : visiveis) ordem.push_back(e->janela.data());
    return ordem;
}

std::size_t RegistroNiveis::quantas() {
    podar();
    return entradas_.size();
}

// QPointer turns null when its window is destroyed; the entry goes with it.
void RegistroNiveis::podar() {
    std::erase_if(entradas_, [](const Entrada& e) { return e.janela.isNull(); });
}

}  // namespace tarvelo
