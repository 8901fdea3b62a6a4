// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "core/mensagem_gnome.h"

#include <limits>

namespace tarvelo::gnome {

namespace {

// Turns bus signals into typed values and key combinations into accelerator text. `lerMensagem`
// picks a branch by member name, checks the argument count before it reads an argument, then
// checks the values before narrowing them; a mismatch gives none. The arguments arrive as 64-bit
// integers, so range tests like this one must come before the casts, which would otherwise change
// a large value without notice. `acelerador` is independent of that path.
bool cabeEmInt(std::int64_t v) {
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

// Clutter's button numbers: 1 primary, 2 middle, 3 secondary, then scroll and side buttons.
std::optional<Botao> botaoDoClutter(std::int64_t numero) {
    if (numero == 1) return Botao::esquerdo;
    if (numero == 3) return Botao::direito;
    return std::nullopt;
}

// Negative values are refused because the cast would wrap them: -1 would become 4294967295.
bool cabeEmU32(std::int64_t v) { return v >= 0 && v <= std::numeric_limits<std::uint32_t>::max(); }

// Clutter's modifier mask: Super is its own bit or, from some layouts, Mod4.
Modificadores modificadoresDoClutter(std::int64_t estado) {
    // Bits not tested here are dropped. A mask of 5 has bits 0 and 2 set and gives Shift and
    // Control.
    Modificadores m;
    if ((estado & (1 << 0)) != 0) m = m | Modificadores::shift;
    if ((estado & (1 << 2)) != 0) m = m | Modificadores::control;
    if ((estado & (1 << 3)) != 0) m = m | Modificadores::option;
    if ((estado & ((1 << 26) | (1 << 6))) != 0) m = m | Modificadores::command;
    return m;
}

}  // namespace

std::optional<Mensagem> lerMensagem(std::string_view membro, std::span<const std::int64_t> a) {
    if (membro == "Movimento") {
        // The count comes first, so the short-circuit keeps the indexing in bounds.
        if (a.size() != 2 || !cabeEmInt(a[0]) || !cabeEmInt(a[1])) return std::nullopt;
        return Movimento{int(a[0]), int(a[1])};
    }
    if (membro == "Clique") {
        if (a.size() != 3 || !cabeEmInt(a[0]) || !cabeEmInt(a[1])) return std::nullopt;
        const std::optional<Botao> botao = botaoDoClutter(a[2]);
        if (!botao) return std::nullopt;
        return Clique{int(a[0]), int(a[1]), *botao};
    }
    if (membro == "Atalho") {
        if (a.size() != 1 || a[0] < 0 || a[0] > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
        return Atalho{std::uint32_t(a[0])};
    }
    if (membro == "Clicado") {
        // Here the button comes first and the Control flag second; a flag other than 0 or 1 is
        // refused.
        if (a.size() != 2 || (a[1] != 0 && a[1] != 1)) return std::nullopt;
        const std::optional<Botao> botao = botaoDoClutter(a[0]);
        if (!botao) return std::nullopt;
        return Clicado{*botao, a[1] == 1};
    }
    if (membro == "Tecla") {
        // Past U+10FFFF or a surrogate is no character.
        if (a.size() != 4 || !cabeEmU32(a[0]) || !cabeEmU32(a[2]) || a[1] < 0 || a[1] > 0x10FFFF ||
            (a[1] >= 0xD800 && a[1] <= 0xDFFF) || (a[3] != 0 && a[3] != 1))
            return std::nullopt;
        // Arguments in order: keysym, character, modifier mask, pressed flag.
        return Tecla{std::uint32_t(a[0]), char32_t(a[1]), modificadoresDoClutter(a[2]), a[3] == 1};
    }
    if (membro == "Solto") {
        if (!a.empty()) return std::nullopt;
        return Solto{};
    }
    return std::nullopt;
}

std::optional<std::string> acelerador(Modificadores m, char32_t tecla) {
    std::string nome;
    if (tecla >= U'a' && tecla <= U'z') {
        nome = char(tecla);
    } else if (tecla >= U'A' && tecla <= U'Z') {
        // Upper case is folded, so 'L' and 'l' give the same name; Shift appears only if `m` holds
        // it.
        nome = char(tecla - U'A' + U'a');
    } else if (tecla >= U'0' && tecla <= U'9') {
        nome = char(tecla);
    } else if (tecla == 27) {
        nome = "Escape";
    } else {
        return std::nullopt;
    }
    // Shift alone does not count, and Escape needs one of these too.
    if (!m.contemAlgum({Modificadores::control, Modificadores::option, Modificadores::command})) return std::nullopt;
    std::string texto;
    // The order is fixed: Control, Super and 'l' give "<Control><Super>l".
    if (m.contem(Modificadores::control)) texto += "<Control>";
    if (m.contem(Modificadores::option)) texto += "<Alt>";
    if (m.contem(Modificadores::shift)) texto += "<Shift>";
    if (m.contem(Modificadores::command)) texto += "<Super>";
    return texto + nome;
}

}  // namespace tarvelo::gnome
