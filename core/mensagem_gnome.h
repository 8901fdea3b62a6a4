// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What our GNOME Shell extension says over the session bus, as neutral values. The bus
// carries its signals as a member name and typed arguments; these are read here, so that
// nothing malformed (a wrong count, a button we do not click with) reaches the reducer.

#include "core/enums.h"
#include "core/modificadores.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace tarvelo::gnome {

// The object the extension exports on the Shell's own connection.
inline constexpr std::string_view caminho = "/com/sorvanta/Tarvelo";
inline constexpr std::string_view interface = "com.sorvanta.Tarvelo1";
// The version of the interface this Tarvelo speaks; an extension that answers another one
// is left alone (a copy from another release).
inline constexpr std::uint32_t versao = 2;

// The pointer moved; Shell stage coordinates (logical pixels, origin at the top-left of the
// whole desktop, y down).
struct Movimento {
    int x = 0;
    int y = 0;
    friend bool operator==(const Movimento&, const Movimento&) = default;
};
struct Clique {
    int x = 0;
    int y = 0;
    Botao botao = Botao::esquerdo;
    friend bool operator==(const Clique&, const Clique&) = default;
};
// A combination taken for `numero` was pressed.
struct Atalho {
    std::uint32_t numero = 0;
    friend bool operator==(const Atalho&, const Atalho&) = default;
};
// Our icon in the top bar was clicked; `controle`: Control was held.
struct Clicado {
    Botao botao = Botao::esquerdo;
    bool controle = false;
    friend bool operator==(const Clicado&, const Clicado&) = default;
};
// A key pressed or let go while the extension holds the keyboard for us: the X keysym the
// Shell's layout gave it, the character it types (0: none) and the modifiers held.
struct Tecla {
    std::uint32_t simbolo = 0;
    char32_t caractere = 0;
    Modificadores modificadores;
    bool apertada = true;
    friend bool operator==(const Tecla&, const Tecla&) = default;
};
// The user focused a window while the extension held the keyboard for us: that window has it now.
struct Solto {
    friend bool operator==(const Solto&, const Solto&) = default;
};
using Mensagem = std::variant<Movimento, Clique, Atalho, Clicado, Tecla, Solto>;

// One signal of the extension; its arguments are the D-Bus integers as they came (`i` and
// `u` both widened, `b` as 0 or 1). None for a member we do not know, a wrong count, a value out of range
// or a button that is no click (middle, scroll, side buttons).
std::optional<Mensagem> lerMensagem(std::string_view membro, std::span<const std::int64_t> argumentos);

// The accelerator Mutter's grab takes for a combination, as "<Control><Alt><Super>l":
// `tecla` is a Latin letter or digit (either case) or "Escape" (as its ASCII 27). None for
// a key we do not name to the Shell, or without Control, Alt or Super (the extension takes
// no plain typing keys).
std::optional<std::string> acelerador(Modificadores modificadores, char32_t tecla);

}  // namespace tarvelo::gnome
