// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "enums.h"
#include "pacote.h"
#include "tecla.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace tarvelo::TeclaTexto {

// Key code → the symbol shown for keys that always show, even without modifiers.
// Space is not here: its name is localized.
const std::unordered_map<std::uint16_t, std::string>& especiais();

// Key codes of our own global hotkeys (L, R, T, Y, H): pressed with ⌃⌥⌘ they are never shown.
const std::unordered_set<std::uint16_t>& atalhosDoApp();
// Their letters: the hotkeys follow the letter of the current layout (on Dvorak, L is not
// where it is on QWERTY), so a press is ours by its letter as much as by its place.
bool letraDeAtalhoDoApp(const std::string& base);

// Whether and how a key press shows: shortcuts ("Ctrl+Shift+T") and special keys in every mode, typed text
// only in `tudo`. `pacote` supplies the localized name of the space bar.
Leitura ler(const Tecla& tecla, Modo modo, const Pacote& pacote);

}  // namespace tarvelo::TeclaTexto
