// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sessao.h"

#include <gtest/gtest.h>

namespace tarvelo {
namespace {

// Checks `escolherBackends`, which turns facts about the session into one source each for the
// overlay, the pointer, the shortcuts and the keys. A session outside Wayland gets X11 throughout,
// whatever else answers. On Wayland, layers decide the overlay by themselves, and KWin or the
// GNOME extension supplies the pointer and the shortcuts.
TEST(Sessao, EachSessionGetsTheSourcesItCanGive) {
    using S = Sobreposicao;
    using P = FonteDoPonteiro;
    using A = FonteDosAtalhos;
    using T = FonteDasTeclas;
    struct Caso {
        const char* nome;
        Sessao sessao;
        Backends esperado;
    };
    // The flags in each session mean, in order, Wayland, then after the desktop name, layer
    // surfaces, KWin answering and the GNOME extension. With neither helper, pointer and shortcuts
    // fall back to X11 only when layers are missing too; sway has layers, so it gets none.
    const Caso casos[] = {
        {"an X11 session", {false, "KDE", false, false, false}, {S::x11, P::x11, A::x11, T::x11}},
        {"an X11 session keeps X11 even where KWin answers", {false, "KDE", true, true, false},
         {S::x11, P::x11, A::x11, T::x11}},
        {"Plasma on Wayland", {true, "KDE", true, true, false},
         {S::camadas, P::kwin, A::kglobalaccel, T::janelasX}},
        {"KWin without layer surfaces keeps X windows", {true, "KDE", false, true, false},
         {S::x11, P::kwin, A::kglobalaccel, T::janelasX}},
        {"GNOME with our extension", {true, "GNOME", false, false, true},
         {S::x11, P::gnome, A::gnome, T::janelasX}},
        {"GNOME named among others", {true, "ubuntu:GNOME", false, false, true},
         {S::x11, P::gnome, A::gnome, T::janelasX}},
        {"GNOME without the extension stays half-blind on X11", {true, "GNOME", false, false, false},
         {S::x11, P::x11, A::x11, T::janelasX}},
        {"sway: layers, no pointer, no hotkeys", {true, "sway", true, false, false},
         {S::camadas, P::nenhuma, A::nenhuma, T::janelasX}},
        {"an unknown Wayland desktop without layers", {true, "", false, false, false},
         {S::x11, P::x11, A::x11, T::janelasX}},
        {"a desktop name that only contains GNOME", {true, "GNOMEISH", false, false, true},
         {S::x11, P::x11, A::x11, T::janelasX}},
    };
    for (const Caso& c : casos) EXPECT_EQ(escolherBackends(c.sessao), c.esperado) << c.nome;
}

// The desktop name is a list separated by colons, compared entry by entry and with case, so a
// longer name that merely begins with GNOME does not match.
TEST(Sessao, DesktopNamesAreWholeEntries) {
    EXPECT_TRUE(nomeiaDesktop("GNOME", "GNOME"));
    EXPECT_TRUE(nomeiaDesktop("ubuntu:GNOME", "GNOME"));
    EXPECT_TRUE(nomeiaDesktop("GNOME:GNOME-Classic", "GNOME"));
    EXPECT_FALSE(nomeiaDesktop("GNOME-Classic", "GNOME"));
    EXPECT_FALSE(nomeiaDesktop("", "GNOME"));
    EXPECT_FALSE(nomeiaDesktop("gnome", "GNOME"));
}

}  // namespace
}  // namespace tarvelo
