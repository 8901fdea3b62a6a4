// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// What the extension does for Tarvelo, whichever Shell entry loads it: an object on the
// Shell's own session-bus connection (so its sender is the Shell's unique name, which Tarvelo
// checks), serving one client at a time. The client is the first peer that asks for the
// pointer or a hotkey; everything it took is given back when it leaves the bus, so a crashed
// Tarvelo holds no key. Reports go to the client alone (unicast signals), and only while it
// asked for them: nothing here runs while the pointer is still.
//
// Clicks: Mutter hands a press over an application window straight to that window, past the
// Shell's stage, so an extension sees only the presses on the Shell's own parts (top bar,
// desktop, overview). Those are reported; the others cannot be.

const CAMINHO = '/com/sorvanta/Tarvelo';
const INTERFACE = 'com.sorvanta.Tarvelo1';
const VERSAO = 1;

const XML = `<node>
  <interface name="${INTERFACE}">
    <method name="Versao"><arg name="versao" type="u" direction="out"/></method>
    <method name="Seguir"><arg name="ligado" type="b" direction="in"/></method>
    <method name="Posicao"><arg name="x" type="i" direction="out"/><arg name="y" type="i" direction="out"/></method>
    <method name="Registrar">
      <arg name="numero" type="u" direction="in"/>
      <arg name="acelerador" type="s" direction="in"/>
      <arg name="registrou" type="b" direction="out"/>
    </method>
    <method name="Desregistrar"><arg name="numero" type="u" direction="in"/></method>
    <signal name="Movimento"><arg name="x" type="i"/><arg name="y" type="i"/></signal>
    <signal name="Clique"><arg name="x" type="i"/><arg name="y" type="i"/><arg name="botao" type="u"/></signal>
    <signal name="Atalho"><arg name="numero" type="u"/></signal>
    <signal name="Ligada"/>
  </interface>
</node>`;

// Only combinations with at least one of Control, Alt or Super: a peer on the bus must not
// use us to take plain typing keys from the focused window.
const ACELERADOR = /^(<(Control|Alt|Super|Shift)>)+[A-Za-z0-9]+$/;
const tomaTeclado = a => /<(Control|Alt|Super)>/.test(a) && ACELERADOR.test(a);

const ERRO_OCUPADO = `${INTERFACE}.Error.Ocupado`;
const ERRO_ACELERADOR = `${INTERFACE}.Error.Acelerador`;

var criarServico = function (libs) {
    const { Clutter, Gio, GLib, Meta, Shell, Main } = libs;
    const conexao = Gio.DBus.session;
    const display = global.display;
    const modos = Shell.ActionMode.NORMAL | Shell.ActionMode.OVERVIEW | Shell.ActionMode.POPUP;
    const semRepeticao = Meta.KeyBindingFlags.IGNORE_AUTOREPEAT ?? Meta.KeyBindingFlags.NONE;

    let exportado = null;
    let cliente = null;
    let vigia = 0;
    let rastreador = null;
    let aoMover = 0;
    let aoAcelerar = 0;
    let aoEvento = 0;
    let ultimo = null;
    // numero -> action id of Meta's grab
    const pegas = new Map();

    function emitir(nome, tipo, valores) {
        if (!cliente) return;
        try {
            conexao.emit_signal(cliente, CAMINHO, INTERFACE, nome, new GLib.Variant(tipo, valores));
        } catch (e) {
            logError(e, 'tarvelo: sinal');
        }
    }

    function relatarPosicao() {
        const [x, y] = global.get_pointer();
        if (ultimo && ultimo[0] === x && ultimo[1] === y) return;
        ultimo = [x, y];
        emitir('Movimento', '(ii)', [x, y]);
    }

    function evento(_palco, e) {
        if (e.type() === Clutter.EventType.BUTTON_PRESS) {
            const [x, y] = e.get_coords();
            emitir('Clique', '(iiu)', [Math.round(x), Math.round(y), e.get_button()]);
        }
        return Clutter.EVENT_PROPAGATE;
    }

    function seguir(ligado) {
        if (ligado && !rastreador) {
            rastreador = Meta.CursorTracker.get_for_display(display);
            aoMover = rastreador.connect('position-invalidated', relatarPosicao);
            aoEvento = global.stage.connect('captured-event', evento);
            ultimo = null;
            relatarPosicao();
        } else if (!ligado && rastreador) {
            rastreador.disconnect(aoMover);
            global.stage.disconnect(aoEvento);
            rastreador = null;
            aoMover = 0;
            aoEvento = 0;
        }
    }

    function acelerado(_display, acao) {
        for (const [numero, id] of pegas) {
            if (id === acao) {
                emitir('Atalho', '(u)', [numero]);
                return;
            }
        }
    }

    function desregistrar(numero) {
        const id = pegas.get(numero);
        if (id === undefined) return;
        pegas.delete(numero);
        display.ungrab_accelerator(id);
        Main.wm.allowKeybinding(Meta.external_binding_name_for_action(id), Shell.ActionMode.NONE);
    }

    function registrar(numero, acelerador) {
        desregistrar(numero);
        const id = display.grab_accelerator(acelerador, semRepeticao);
        if (id === Meta.KeyBindingAction.NONE) return false;
        Main.wm.allowKeybinding(Meta.external_binding_name_for_action(id), modos);
        pegas.set(numero, id);
        return true;
    }

    function soltarTudo() {
        for (const numero of [...pegas.keys()]) desregistrar(numero);
        seguir(false);
    }

    function clienteSaiu() {
        soltarTudo();
        if (vigia) Gio.bus_unwatch_name(vigia);
        vigia = 0;
        cliente = null;
    }

    // The caller becomes the client when there is none; another caller is refused.
    function aceitar(invocacao) {
        const quem = invocacao.get_sender();
        if (cliente === quem) return true;
        if (cliente === null) {
            cliente = quem;
            vigia = Gio.bus_watch_name_on_connection(conexao, quem, Gio.BusNameWatcherFlags.NONE,
                null, () => { if (cliente === quem) clienteSaiu(); });
            return true;
        }
        invocacao.return_dbus_error(ERRO_OCUPADO, 'another program is using the Tarvelo extension');
        return false;
    }

    function chamado(_conexao, _remetente, _caminho, _interface, metodo, parametros, invocacao) {
        const args = parametros.deepUnpack();
        switch (metodo) {
        case 'Versao':
            invocacao.return_value(new GLib.Variant('(u)', [VERSAO]));
            return;
        case 'Seguir':
            if (!aceitar(invocacao)) return;
            seguir(args[0]);
            invocacao.return_value(null);
            return;
        case 'Posicao': {
            if (!aceitar(invocacao)) return;
            const [x, y] = global.get_pointer();
            invocacao.return_value(new GLib.Variant('(ii)', [x, y]));
            return;
        }
        case 'Registrar': {
            if (!aceitar(invocacao)) return;
            const [numero, acelerador] = args;
            if (!tomaTeclado(acelerador)) {
                invocacao.return_dbus_error(ERRO_ACELERADOR, `not a combination: ${acelerador}`);
                return;
            }
            invocacao.return_value(new GLib.Variant('(b)', [registrar(numero, acelerador)]));
            return;
        }
        case 'Desregistrar':
            if (!aceitar(invocacao)) return;
            desregistrar(args[0]);
            invocacao.return_value(null);
            return;
        }
        invocacao.return_dbus_error('org.freedesktop.DBus.Error.UnknownMethod', metodo);
    }

    return {
        ligar() {
            const info = Gio.DBusNodeInfo.new_for_xml(XML).interfaces[0];
            exportado = conexao.register_object(CAMINHO, info, chamado, null, null);
            aoAcelerar = display.connect('accelerator-activated', acelerado);
            // A Tarvelo already running asks again for what it had (after a screen lock the
            // Shell enables its extensions anew).
            conexao.emit_signal(null, CAMINHO, INTERFACE, 'Ligada', null);
        },
        desligar() {
            if (cliente) clienteSaiu();
            if (aoAcelerar) display.disconnect(aoAcelerar);
            aoAcelerar = 0;
            if (exportado) conexao.unregister_object(exportado);
            exportado = null;
        },
    };
};
