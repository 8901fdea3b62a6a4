// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/menu/recurso_menu.h"

#include "app/app_delegate.h"
#include "app/controle_remoto.h"
#include "app/menu/menu_de_status.h"

namespace tarvelo {

void RecursoMenu::registrarComandos(ControleRemoto& controle, const std::function<QJsonValue()>& estado) {
    controle.registrar(QStringLiteral("menu"), [this, estado] {
        // Opened after the reply: the menu's own loop must not hold the answer back.
        app_.pedirMenu();
        return estado();
    });
    controle.registrar(QStringLiteral("pausa"), [this, estado] {
        app_.pausaRapida();
        return estado();
    });
}

QJsonValue RecursoMenu::relatorio() const { return Menu::relatorio(app_.menuAberto()); }

}  // namespace tarvelo
