// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sessao.h"

namespace tarvelo {

bool nomeiaDesktop(std::string_view desktops, std::string_view nome) {
    while (!desktops.empty()) {
        const std::size_t fim = desktops.find(':');
        if (desktops.substr(0, fim) == nome) return true;
        if (fim == std::string_view::npos) break;
        desktops.remove_prefix(fim + 1);
    }
    return false;
}

Backends escolherBackends(const Sessao& sessao) {
    if (!sessao.wayland) return {};
    Backends b;
    b.teclas = FonteDasTeclas::janelasX;
    if (sessao.kwin) {
        b.sobreposicao = sessao.camadas ? Sobreposicao::camadas : Sobreposicao::x11;
        b.ponteiro = FonteDoPonteiro::kwin;
        b.atalhos = FonteDosAtalhos::kglobalaccel;
        return b;
    }
    if (nomeiaDesktop(sessao.desktop, "GNOME")) {
        // Without the extension XWayland still tells the pointer over X windows and hands
        // hotkeys over while one has the focus: half-blind, but not nothing.
        if (sessao.extensaoGnome) {
            b.ponteiro = FonteDoPonteiro::gnome;
            b.atalhos = FonteDosAtalhos::gnome;
        }
        return b;
    }
    if (sessao.camadas) {
        // wlroots desktops: layer surfaces, but no program learns where the pointer is or
        // gets a key combination; the user binds the compositor's own keys to our commands.
        b.sobreposicao = Sobreposicao::camadas;
        b.ponteiro = FonteDoPonteiro::nenhuma;
        b.atalhos = FonteDosAtalhos::nenhuma;
    }
    return b;
}

std::string_view rawValue(Sobreposicao s) {
    switch (s) {
        case Sobreposicao::x11: return "x11";
        case Sobreposicao::camadas: return "camadas";
    }
    return {};
}

std::string_view rawValue(FonteDoPonteiro f) {
    switch (f) {
        case FonteDoPonteiro::x11: return "x11";
        case FonteDoPonteiro::kwin: return "kwin";
        case FonteDoPonteiro::gnome: return "gnome";
        case FonteDoPonteiro::nenhuma: return "nenhuma";
    }
    return {};
}

std::string_view rawValue(FonteDosAtalhos f) {
    switch (f) {
        case FonteDosAtalhos::x11: return "x11";
        case FonteDosAtalhos::kglobalaccel: return "kglobalaccel";
        case FonteDosAtalhos::gnome: return "gnome";
        case FonteDosAtalhos::nenhuma: return "nenhuma";
    }
    return {};
}

std::string_view rawValue(FonteDasTeclas f) {
    switch (f) {
        case FonteDasTeclas::x11: return "x11";
        case FonteDasTeclas::janelasX: return "janelasX";
    }
    return {};
}

}  // namespace tarvelo
