// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/menu/menu.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tarvelo {

class AppDelegate;

namespace Menu {

// Turns each menu action into calls on the delegate's preferences and controllers. One
// shared instance, pointed at the delegate by every menu build; it holds the delegate
// weakly, and an action after the delegate is gone does nothing.
class Alvo final : public QObject {
    Q_OBJECT
public:
    static Alvo& compartilhado();

    QPointer<AppDelegate> app;
    // Ends the application once the menu has closed; quitting the event loop unless replaced.
    std::function<void()> terminar;

    // The row's action, with its represented object for those that read one.
    void executar(Acao acao, const std::string& objeto);

    void alternar();
    void desenhar();
    void ampliar();
    void pausaRapida();
    void alternarTeclas();
    void ajustarTeclas();
    void mudarModoTeclas(std::string_view objeto);
    void pausarCronometro();
    void pararCronometro();
    void iniciarProgressivo();
    void alternarCronometroNaTela();
    void iniciarCronometro(std::string_view objeto);
    void alternarApagarSozinho();
    void mudarEstilo(std::string_view objeto);
    void mudarTamanho(std::string_view objeto);
    void mudarCor(std::string_view objeto);
    void alternarCliques();
    void alternarSumir();
    void alternarAbrirAoIniciar();
    void ajudaDaExtensaoGnome();
    void sair();

private:
    Alvo();
    // Writes the preferences back and saves them; with `notificar`, a visible highlight is
    // redrawn at the cursor with the new settings.
    void mudar(const std::function<void(Preferencias&)>& mudanca, bool notificar);
};

// A whole decimal number: an optional sign, then digits only, within 64 bits.
std::optional<std::int64_t> inteiroDecimal(std::string_view texto);

}  // namespace Menu
}  // namespace tarvelo
