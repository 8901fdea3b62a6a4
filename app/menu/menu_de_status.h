// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The status menu's widgets: the rows of menu.h turned into a QMenu with the kit's header
// plate, check marks, colour dots, the hotkeys shown beside their rows and the hidden quit.

#include "app/menu/menu.h"

#include <QIcon>
#include <QJsonObject>
#include <QMenu>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace tarvelo {

class AppDelegate;

namespace Menu {

// One level of the status menu. The hotkeys are only shown beside their rows, never
// answered inside the menu; Ctrl+Q quits from any level.
class MenuDeStatus final : public QMenu {
    Q_OBJECT
public:
    explicit MenuDeStatus(QWidget* pai = nullptr);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
};

// The menu of these rows, each action going to Alvo::compartilhado(); `servicos` fills the
// place of the services section.
std::unique_ptr<QMenu> construir(const std::vector<Linha>& linhas, const std::function<void(QMenu&)>& servicos);

// The delegate's menu, built afresh from its live state; points the shared target at it.
std::unique_ptr<QMenu> montar(AppDelegate& app);

// The kit's services rows and the footer plate, after the open-at-login row and before the
// hidden quit: the language submenu (a switch relaunches, asking first while the highlight
// is on), "Relatar um problema…", a separator, "Procurar atualizações…", and the plate
// whose "Sobre" shows the welcome window and whose "Sair" quits.
void adicionarServicos(QMenu& menu, AppDelegate& app);

// A 12-pixel dot of the colour.
QIcon bolinha(CorClaranto cor);

// A hotkey letter with Ctrl+Alt+Super, spelled as the global hotkeys name themselves.
QString textoDaTecla(char letra);

// The row's own title, without indentation or hotkey: what montar() keeps on each action;
// the text of a row the kit built.
QString tituloDe(const QAction* acao);

// The open levels of the menu with each row's title, state and frame (core coordinates),
// for `tarvelo --estado`.
QJsonObject relatorio(const QMenu* menu);

}  // namespace Menu
}  // namespace tarvelo
