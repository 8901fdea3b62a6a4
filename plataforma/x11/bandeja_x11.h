// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plataforma/bandeja.h"

#include <xcb/xcb.h>

#include <memory>

namespace tarvelo::x11 {

class ConexaoX11;

// The XEmbed tray: the owner of _NET_SYSTEM_TRAY_S<n> and its _NET_SYSTEM_TRAY_COLORS, and
// the root window's pixels under an embedded icon. A private connection, opened on first
// use, that selects no events and so never wakes the program.
class BandejaX11 final : public Bandeja {
public:
    BandejaX11();
    ~BandejaX11() override;

    std::optional<QColor> corDosIcones() override;
    std::optional<QImage> fundoDoIcone(WId janela) override;

private:
    bool conectar();

    std::unique_ptr<ConexaoX11> conexao_;
    bool tentou_ = false;
    xcb_atom_t selecao_ = XCB_NONE;
    xcb_atom_t cores_ = XCB_NONE;
};

}  // namespace tarvelo::x11
