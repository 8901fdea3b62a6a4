// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/mensagem_gnome.h"
#include "plataforma/sobreposicao.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace tarvelo::gnome {

class ExtensaoGnome;

// The keyboard for a window of ours on GNOME: Mutter never focuses an override-redirect X
// window, so the extension holds the keyboard in the Shell and forwards every key, which
// goes on to the window as a Qt key event. The keys go back to the desktop when this ends.
class TecladoGnome final : public Sobreposicoes::Teclado {
public:
    // None when the extension did not take the keyboard. `vigente` points at this hold while
    // it lasts: the extension's keys are handed to it there.
    static std::unique_ptr<TecladoGnome> tomar(std::shared_ptr<ExtensaoGnome> extensao, QWidget& janela,
                                               std::shared_ptr<TecladoGnome*> vigente);
    ~TecladoGnome() override;

    void receber(const Tecla& tecla);
    void perdido();

private:
    TecladoGnome(std::shared_ptr<ExtensaoGnome> extensao, QWidget& janela, std::shared_ptr<TecladoGnome*> vigente);

    std::shared_ptr<ExtensaoGnome> extensao_;
    std::shared_ptr<TecladoGnome*> vigente_;
    QPointer<QWidget> janela_;
};

}  // namespace tarvelo::gnome
