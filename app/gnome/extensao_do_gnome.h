// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Our GNOME Shell extension as the user meets it: installing it for this user alone, and
// what to do when GNOME's Wayland session runs without it.

#include "core/pacote.h"

#include <ostream>
#include <string_view>

namespace tarvelo::ExtensaoDoGnome {

inline constexpr std::string_view uuid = "tarvelo@sorvanta.com";

// Said once at a start without the extension, and by the window the menu's row opens.
inline constexpr std::string_view titulo = "Extensão do Tarvelo para o GNOME";
inline constexpr std::string_view passos =
    "No GNOME em Wayland, o Tarvelo só vê o ponteiro e recebe os atalhos sobre as próprias janelas até a "
    "extensão dele estar ativa. 1. Se o Tarvelo não veio de um pacote, rode “tarvelo --instalar-extensao”. "
    "2. Saia da sessão e entre de novo: o GNOME só lê extensões novas ao entrar. 3. Ative “Tarvelo” no app "
    "Extensões ou com “gnome-extensions enable tarvelo@sorvanta.com”. 4. Abra o Tarvelo de novo.";
inline constexpr std::string_view itemDoMenu = "Ativar a extensão do GNOME…";

// Copies the extension this program carries into the user's extensions folder
// ($XDG_DATA_HOME/gnome-shell/extensions), in the format of the GNOME Shell installed here,
// and says what to do next. Answers the exit status.
int instalar(std::ostream& saida, std::ostream& erros);

// A window with the steps, that asks nothing and takes no answer.
void mostrarAjuda(const Pacote& pacote);

}  // namespace tarvelo::ExtensaoDoGnome
