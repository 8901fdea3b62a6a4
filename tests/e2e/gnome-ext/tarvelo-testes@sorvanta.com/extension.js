// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// FOR TESTS ONLY, in a throwaway headless Shell: the Shell lets only allow-listed callers use
// Eval and its screenshots; unsafe mode lifts that for the whole session. The overview the
// Shell opens once started would cover every window.
const Main = imports.ui.main;
function init() {}
function enable() {
    global.context.unsafe_mode = true;
    if (Main.layoutManager._startingUp)
        Main.layoutManager.connect('startup-complete', () => Main.overview.hide());
}
function disable() { global.context.unsafe_mode = false; }
