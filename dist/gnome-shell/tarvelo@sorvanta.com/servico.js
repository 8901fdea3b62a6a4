// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// What the extension does for Tarvelo, whichever Shell entry loads it: an object on the
// Shell's own session-bus connection (so its sender is the Shell's unique name, which Tarvelo
// checks), serving one client at a time. The client is the first peer that asks for the
// pointer or a hotkey; everything it took is given back when it leaves the bus, so a crashed
// Tarvelo holds no key. Reports go to the client alone (unicast signals), and only while it
// asked for them: nothing here runs while the pointer is still.
//
// The highlight is drawn here, in the Shell: any X window under the pointer (even one that
// takes no input) may take its clicks from the native window below, and actors that are not
// reactive never do. Tarvelo says where and what; a move only places the actor again, and
// the picture is drawn anew only when the look changes. The keystroke balloon shows here
// for the same reason, as the picture Tarvelo painted, sent only when it changes.
//
// Clicks: Mutter hands a press over an application window straight to that window, past the
// Shell's stage, so an extension sees only the presses on the Shell's own parts (top bar,
// desktop, overview). Those are reported; the others cannot be.

const CAMINHO = '/com/sorvanta/Tarvelo';
const INTERFACE = 'com.sorvanta.Tarvelo1';
const VERSAO = 2;
const QUADRO_MS = 16;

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
    <method name="Destacar">
      <arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/>
      <arg name="estilo" type="s" direction="in"/>
      <arg name="r" type="d" direction="in"/><arg name="g" type="d" direction="in"/><arg name="b" type="d" direction="in"/>
      <arg name="raio" type="d" direction="in"/><arg name="traco" type="d" direction="in"/>
    </method>
    <method name="Onda">
      <arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/>
      <arg name="r" type="d" direction="in"/><arg name="g" type="d" direction="in"/><arg name="b" type="d" direction="in"/>
      <arg name="raio" type="d" direction="in"/><arg name="traco" type="d" direction="in"/>
    </method>
    <method name="Apagar"/>
    <method name="Balao">
      <arg name="pixels" type="ay" direction="in"/>
      <arg name="largura" type="u" direction="in"/><arg name="altura" type="u" direction="in"/>
      <arg name="passo" type="u" direction="in"/>
      <arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/>
      <arg name="opacidade" type="d" direction="in"/>
    </method>
    <method name="OpacidadeDoBalao"><arg name="opacidade" type="d" direction="in"/></method>
    <method name="EsconderBalao"/>
    <method name="Teclado"><arg name="ligado" type="b" direction="in"/></method>
    <method name="Icone">
      <arg name="png" type="ay" direction="in"/><arg name="dica" type="s" direction="in"/>
    </method>
    <signal name="Movimento"><arg name="x" type="i"/><arg name="y" type="i"/></signal>
    <signal name="Clique"><arg name="x" type="i"/><arg name="y" type="i"/><arg name="botao" type="u"/></signal>
    <signal name="Atalho"><arg name="numero" type="u"/></signal>
    <signal name="Clicado"><arg name="botao" type="u"/><arg name="controle" type="b"/></signal>
    <signal name="Tecla">
      <arg name="simbolo" type="u"/><arg name="unicode" type="u"/><arg name="estado" type="u"/><arg name="apertada" type="b"/>
    </signal>
    <signal name="Solto"/>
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
    const { Clutter, Cogl, Gio, GLib, Meta, Shell, St, Main, PanelMenu } = libs;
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
    let pendente = 0;
    // numero -> action id of Meta's grab
    const pegas = new Map();

    function emitir(nome, tipo, valores) {
        if (!cliente) return;
        try {
            conexao.emit_signal(cliente, CAMINHO, INTERFACE, nome, tipo ? new GLib.Variant(tipo, valores) : null);
        } catch (e) {
            logError(e, 'tarvelo: sinal');
        }
    }

    function relatarPosicao() {
        const [x, y] = global.get_pointer();
        if (ultimo && ultimo[0] === x && ultimo[1] === y) return false;
        ultimo = [x, y];
        emitir('Movimento', '(ii)', [x, y]);
        return true;
    }

    // A mouse moves many times a frame: the first move is told at once, the ones after it
    // at most once a frame, on a timer that runs only for the frame after a report.
    function fimDoQuadro() {
        if (relatarPosicao()) return GLib.SOURCE_CONTINUE;
        pendente = 0;
        return GLib.SOURCE_REMOVE;
    }

    function aoInvalidar() {
        if (pendente) return;
        relatarPosicao();
        pendente = GLib.timeout_add(GLib.PRIORITY_DEFAULT, QUADRO_MS, fimDoQuadro);
    }

    function cancelarRelato() {
        if (pendente) GLib.source_remove(pendente);
        pendente = 0;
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
            aoMover = rastreador.connect('position-invalidated', aoInvalidar);
            aoEvento = global.stage.connect('captured-event', evento);
            ultimo = null;
            aoInvalidar();
        } else if (!ligado && rastreador) {
            rastreador.disconnect(aoMover);
            global.stage.disconnect(aoEvento);
            cancelarRelato();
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
        teclado(false);
        apagar();
        esconderBalao();
        tirarIcone();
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

    // --- the highlight ------------------------------------------------------------------
    const ESCURECIMENTO = 0.55;
    const OPACIDADE_DISCO = 0.35;
    const DURACAO_ONDA = 400;
    let destaque = null;
    let aparencia = '';
    let meia = 0;

    function novaArea(lado, desenhar) {
        const area = new St.DrawingArea({ width: lado, height: lado, reactive: false, can_focus: false });
        area.connect('repaint', () => {
            const cr = area.get_context();
            desenhar(cr);
            cr.$dispose();
        });
        Main.layoutManager.uiGroup.add_child(area);
        return area;
    }

    function apagar() {
        if (destaque) destaque.destroy();
        destaque = null;
        aparencia = '';
    }

    function destacar(x, y, estilo, r, g, b, raio, traco) {
        const chave = [estilo, r, g, b, raio, traco].join(',');
        if (chave !== aparencia) {
            apagar();
            aparencia = chave;
            if (estilo === 'holofote') {
                // Twice the stage each way with the hole in the middle: it covers the stage
                // wherever the pointer is, and a move only places it.
                const lado = 2 * Math.max(global.stage.width, global.stage.height);
                meia = lado / 2;
                destaque = novaArea(lado, cr => {
                    cr.setSourceRGBA(0, 0, 0, ESCURECIMENTO);
                    cr.paint();
                    cr.setOperator(0); // CLEAR
                    cr.arc(meia, meia, raio, 0, 2 * Math.PI);
                    cr.fill();
                });
            } else {
                meia = Math.ceil(raio + traco + 2);
                destaque = novaArea(2 * meia, cr => {
                    cr.arc(meia, meia, estilo === 'disco' ? raio : raio - traco / 2, 0, 2 * Math.PI);
                    if (estilo === 'disco') {
                        cr.setSourceRGBA(r, g, b, OPACIDADE_DISCO);
                        cr.fill();
                    } else {
                        cr.setSourceRGBA(r, g, b, 1);
                        cr.setLineWidth(traco);
                        cr.stroke();
                    }
                });
            }
        }
        Main.layoutManager.uiGroup.set_child_above_sibling(destaque, null);
        destaque.set_position(x - meia, y - meia);
    }

    function onda(x, y, r, g, b, raio, traco) {
        const m = Math.ceil((raio + traco) * 1.8 + 2);
        const area = novaArea(2 * m, cr => {
            cr.setSourceRGBA(r, g, b, 1);
            cr.setLineWidth(traco);
            cr.arc(m, m, raio, 0, 2 * Math.PI);
            cr.stroke();
        });
        area.set_pivot_point(0.5, 0.5);
        area.set_position(x - m, y - m);
        area.ease({
            scale_x: 1.8, scale_y: 1.8, opacity: 0, duration: DURACAO_ONDA,
            mode: Clutter.AnimationMode.EASE_OUT_QUAD, onComplete: () => area.destroy(),
        });
    }

    // --- the keystroke balloon ----------------------------------------------------------
    const LADO_MAXIMO = 8192;
    let balao = null;
    let conteudo = null;

    // Refused unless the bytes hold the picture they say: a short array would have Cogl
    // read past its end.
    function balaoValido(pixels, largura, altura, passo, opacidade) {
        return largura > 0 && altura > 0 && largura <= LADO_MAXIMO && altura <= LADO_MAXIMO &&
            passo >= 4 * largura && pixels.length >= passo * (altura - 1) + 4 * largura &&
            opacidade >= 0 && opacidade <= 1;
    }

    function definirPixels(pixels, largura, altura, passo) {
        const formato = Cogl.PixelFormat.RGBA_8888_PRE;
        try {
            conteudo.set_data(pixels, formato, largura, altura, passo);
        } catch (e) {
            // Shell 46 and later want the Cogl context first.
            const contexto = global.stage.context.get_backend().get_cogl_context();
            conteudo.set_data(contexto, pixels, formato, largura, altura, passo);
        }
    }

    function mostrarBalao(pixels, largura, altura, passo, x, y, opacidade) {
        if (!balao) {
            conteudo = St.ImageContent.new_with_preferred_size(largura, altura);
            balao = new Clutter.Actor({ reactive: false, content: conteudo });
            Main.layoutManager.uiGroup.add_child(balao);
        }
        definirPixels(pixels, largura, altura, passo);
        balao.set_size(largura, altura);
        balao.set_position(x, y);
        balao.opacity = Math.round(255 * opacidade);
        Main.layoutManager.uiGroup.set_child_above_sibling(balao, null);
    }

    function opacidadeDoBalao(opacidade) {
        if (balao) balao.opacity = Math.round(255 * Math.min(Math.max(opacidade, 0), 1));
    }

    function esconderBalao() {
        if (balao) balao.destroy();
        balao = null;
        conteudo = null;
    }

    // --- the keyboard for drawing -------------------------------------------------------
    // Mutter gives an override-redirect X window no keyboard, and a focused native window
    // keeps it. While the client holds it, the keyboard focus is an actor of ours that hands
    // every key to the client; unlike a modal grab it leaves the pointer to the windows, so
    // the canvas below still gets the strokes. The window that had the focus gets it back.
    let captor = null;
    let anterior = null;
    let aoPerderFoco = 0;
    let aoFocarJanela = 0;

    function teclou(_ator, e, apertada) {
        emitir('Tecla', '(uuub)', [e.get_key_symbol(), e.get_key_unicode().codePointAt(0) ?? 0,
            e.get_state(), apertada]);
        return Clutter.EVENT_STOP;
    }

    function teclado(ligado) {
        if (ligado && !captor) {
            anterior = display.focus_window;
            captor = new Clutter.Actor({ reactive: true, width: 1, height: 1, opacity: 0 });
            captor.connect('key-press-event', (a, e) => teclou(a, e, true));
            captor.connect('key-release-event', (a, e) => teclou(a, e, false));
            Main.layoutManager.uiGroup.add_child(captor);
            // No window focused meanwhile: a click on one focuses it, which tells us.
            display.unset_input_focus(global.get_current_time());
            global.stage.set_key_focus(captor);
            // Something of the Shell's own that takes the focus (a menu of the top bar)
            // has it until it lets go; then it comes back to us.
            aoPerderFoco = global.stage.connect('notify::key-focus', () => {
                if (captor && global.stage.key_focus === null) global.stage.set_key_focus(captor);
            });
            // A window focused meanwhile (the user clicked one) takes the keyboard from us,
            // and keeps it: the client is told.
            aoFocarJanela = display.connect('notify::focus-window', () => {
                if (!captor || display.focus_window === null) return;
                anterior = null;
                teclado(false);
                emitir('Solto', null, null);
            });
        } else if (!ligado && captor) {
            global.stage.disconnect(aoPerderFoco);
            display.disconnect(aoFocarJanela);
            aoPerderFoco = 0;
            aoFocarJanela = 0;
            if (global.stage.key_focus === captor) global.stage.set_key_focus(null);
            captor.destroy();
            captor = null;
            const janela = anterior;
            anterior = null;
            if (janela && !janela.is_override_redirect() && janela.get_compositor_private())
                Main.activateWindow(janela);
        }
    }

    // --- the top bar --------------------------------------------------------------------
    // Our icon stands for the tray icon, which vanilla GNOME lacks; a click does what a
    // click on that icon does, in Tarvelo.
    let botao = null;
    let imagem = null;

    function mostrarIcone(png, dica) {
        if (!botao) {
            botao = new PanelMenu.Button(0.0, 'Tarvelo', true);
            imagem = new St.Icon({ style_class: 'system-status-icon' });
            botao.add_child(imagem);
            botao.connect('button-press-event', (_ator, e) => {
                const numero = e.get_button();
                if (numero === 1 || numero === 3) {
                    const controle = (e.get_state() & Clutter.ModifierType.CONTROL_MASK) !== 0;
                    emitir('Clicado', '(ub)', [numero, controle]);
                }
                return Clutter.EVENT_STOP;
            });
            Main.panel.addToStatusArea('tarvelo', botao);
        }
        imagem.gicon = Gio.BytesIcon.new(new GLib.Bytes(png));
        botao.accessible_name = dica;
    }

    function tirarIcone() {
        if (botao) botao.destroy();
        botao = null;
        imagem = null;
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
        case 'Destacar':
            if (!aceitar(invocacao)) return;
            if (!['anel', 'disco', 'holofote'].includes(args[2])) {
                invocacao.return_dbus_error('org.freedesktop.DBus.Error.InvalidArgs', `no style ${args[2]}`);
                return;
            }
            destacar(...args);
            invocacao.return_value(null);
            return;
        case 'Onda':
            if (!aceitar(invocacao)) return;
            onda(...args);
            invocacao.return_value(null);
            return;
        case 'Icone':
            if (!aceitar(invocacao)) return;
            mostrarIcone(args[0], args[1]);
            invocacao.return_value(null);
            return;
        case 'Apagar':
            if (!aceitar(invocacao)) return;
            apagar();
            invocacao.return_value(null);
            return;
        case 'Balao':
            if (!aceitar(invocacao)) return;
            if (!balaoValido(args[0], args[1], args[2], args[3], args[6])) {
                invocacao.return_dbus_error('org.freedesktop.DBus.Error.InvalidArgs',
                    `not a picture of ${args[1]}x${args[2]}, ${args[3]} bytes a row, in ${args[0].length} bytes`);
                return;
            }
            mostrarBalao(...args);
            invocacao.return_value(null);
            return;
        case 'OpacidadeDoBalao':
            if (!aceitar(invocacao)) return;
            opacidadeDoBalao(args[0]);
            invocacao.return_value(null);
            return;
        case 'EsconderBalao':
            if (!aceitar(invocacao)) return;
            esconderBalao();
            invocacao.return_value(null);
            return;
        case 'Teclado':
            if (!aceitar(invocacao)) return;
            teclado(args[0]);
            invocacao.return_value(null);
            return;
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
