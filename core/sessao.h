// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Which desktop-specific sources serve this session: chosen once at start from what the
// session offers, and named in the report. Their raw strings show in `tarvelo --estado`.

#include <string>
#include <string_view>

namespace tarvelo {

// What the session offers, as found at start.
struct Sessao {
    // WAYLAND_DISPLAY is set: our X windows live under XWayland.
    bool wayland = false;
    // XDG_CURRENT_DESKTOP, as the session sets it ("KDE", "GNOME", "ubuntu:GNOME", "sway", …).
    std::string desktop;
    // The compositor offers layer surfaces (wlr-layer-shell).
    bool camadas = false;
    // KWin answers on the session bus.
    bool kwin = false;
    // Our GNOME Shell extension answers on the session bus.
    bool extensaoGnome = false;
};

// Where overlays (highlight, ripples, balloon, capsule, drawing canvas) are shown.
enum class Sobreposicao { x11, camadas };
// Where the global pointer comes from; `nenhuma`: the session tells no program where it is.
enum class FonteDoPonteiro { x11, kwin, gnome, nenhuma };
// Where the global hotkeys come from; `nenhuma`: the session takes none from a program.
enum class FonteDosAtalhos { x11, kglobalaccel, gnome, nenhuma };

// Where typed keys come from. No Wayland desktop hands a program the keys typed into
// others: through XWayland only those typed into X windows reach us (`janelasX`).
enum class FonteDasTeclas { x11, janelasX };

struct Backends {
    Sobreposicao sobreposicao = Sobreposicao::x11;
    FonteDoPonteiro ponteiro = FonteDoPonteiro::x11;
    FonteDosAtalhos atalhos = FonteDosAtalhos::x11;
    FonteDasTeclas teclas = FonteDasTeclas::x11;
    friend bool operator==(const Backends&, const Backends&) = default;
};

// Whether XDG_CURRENT_DESKTOP names this desktop among its colon-separated entries.
bool nomeiaDesktop(std::string_view desktops, std::string_view nome);

Backends escolherBackends(const Sessao& sessao);

std::string_view rawValue(Sobreposicao s);
std::string_view rawValue(FonteDoPonteiro f);
std::string_view rawValue(FonteDosAtalhos f);
std::string_view rawValue(FonteDasTeclas f);

}  // namespace tarvelo
