// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// Entry for GNOME Shell 43 and 44 (init/enable/disable). Shell 45 and later load
// extension45.js instead; both hand the Shell's modules to the same service.
const ExtensionUtils = imports.misc.extensionUtils;

let servico = null;

function init() {}

function enable() {
    const { criarServico } = ExtensionUtils.getCurrentExtension().imports.servico;
    servico = criarServico({
        Clutter: imports.gi.Clutter,
        Cogl: imports.gi.Cogl,
        Gio: imports.gi.Gio,
        GLib: imports.gi.GLib,
        Meta: imports.gi.Meta,
        Shell: imports.gi.Shell,
        St: imports.gi.St,
        Main: imports.ui.main,
        PanelMenu: imports.ui.panelMenu,
    });
    servico.ligar();
}

function disable() {
    if (servico) servico.desligar();
    servico = null;
}
