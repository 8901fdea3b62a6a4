// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plataforma/x11/plataforma_x11.h"

namespace tarvelo::gnome {

// GNOME's Wayland session: the pointer and the hotkeys from our Shell extension when it
// answers, XWayland's own otherwise (and then `extensaoEmFalta`).
// `sessao.extensaoGnome` is found here.
x11::FontesDaSessao criarFontes(Sessao sessao);

}  // namespace tarvelo::gnome
