// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// Entry for GNOME Shell 45 and later (ES modules). The service itself is shared with the
// 43/44 entry: it is a plain script that takes the Shell's modules as arguments, loaded
// through the legacy importer that GJS keeps beside modules. Installed as extension.js.
import Clutter from 'gi://Clutter';
import Cogl from 'gi://Cogl';
import Gio from 'gi://Gio';
import GLib from 'gi://GLib';
import Meta from 'gi://Meta';
import Shell from 'gi://Shell';
import St from 'gi://St';
import * as Main from 'resource:///org/gnome/shell/ui/main.js';
import * as PanelMenu from 'resource:///org/gnome/shell/ui/panelMenu.js';
import { Extension } from 'resource:///org/gnome/shell/extensions/extension.js';

export default class TarveloExtension extends Extension {
    enable() {
        imports.searchPath.unshift(this.path);
        const { criarServico } = imports.servico;
        imports.searchPath.shift();
        this._servico = criarServico({ Clutter, Cogl, Gio, GLib, Meta, Shell, St, Main, PanelMenu });
        this._servico.ligar();
    }

    disable() {
        this._servico?.desligar();
        this._servico = null;
    }
}
