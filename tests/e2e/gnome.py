# Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
"""A headless GNOME Shell 43 session for running the real Tarvelo on GNOME's Wayland: private
runtime folder, session bus and stand-in system bus, input through mutter's RemoteDesktop
interface and pixels through the Shell's screenshot. One Shell serves a whole test file (a
start costs seconds); a start that fails by chance is tried again.

    with MesaGnome() as mesa:
        mesa.instalar_extensao_de_testes()
        janela = mesa.janela_nativa(binario, (255, 0, 0), (200, 200, 400, 300))
        mesa.mover(300, 300)
"""

import os
import subprocess
import sys
import tempfile
import time

import dbus

import mesa as m
from mesa import Falha, esperar

LARGURA, ALTURA = 1280, 800
EXTENSOES_DE_TESTE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "gnome-ext")

# evdev codes
BTN_ESQUERDO = 272
BTN_DIREITO = 273
KEY_SHIFT = 42
KEY_CTRL, KEY_ALT, KEY_SUPER = 29, 56, 125
LETRAS = {c: k for c, k in zip("qwertyuiop", range(16, 26))}
LETRAS.update({c: k for c, k in zip("asdfghjkl", range(30, 39))})
LETRAS.update({c: k for c, k in zip("zxcvbnm", range(44, 51))})

CONFIG_DO_SISTEMA = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig><type>system</type><listen>unix:path={caminho}</listen>
<policy context="default"><allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/>
<allow own="*"/></policy></busconfig>
"""


class MesaGnome(m.Mesa):
    def __init__(self, ambiente=None, tentativas=3):
        super().__init__(telas=[("Meta-0", 0, 0, LARGURA, ALTURA, 0, 0)], compositor=False, ambiente=ambiente)
        self.tentativas = tentativas
        self.shell = None
        self.rd = None

    # --- lifecycle ---------------------------------------------------------------------------

    def _montar(self):
        self.pasta = tempfile.mkdtemp(prefix="tarvelo-gnome-")
        self.marca = os.path.basename(self.pasta)
        for sub in ("config", "runtime", "estado", "cache", "dados"):
            os.makedirs(os.path.join(self.pasta, sub), mode=0o700)
        self.wayland = "wayland-" + self.marca
        runtime = os.path.join(self.pasta, "runtime")
        sistema = os.path.join(runtime, "sistema")
        config = os.path.join(self.pasta, "sistema.conf")
        with open(config, "w") as f:
            f.write(CONFIG_DO_SISTEMA.format(caminho=sistema))
        # GNOME Shell 43 aborts without a system bus: a private stand-in answers for it.
        self._iniciar("dbus-sistema", ["dbus-daemon", "--nofork", "--nopidfile", f"--config-file={config}"])
        esperar(lambda: os.path.exists(sistema), 5, "the stand-in system bus listens")
        self.extra["DBUS_SYSTEM_BUS_ADDRESS"] = "unix:path=" + sistema
        self.iniciar_barramento()
        self.extra["WAYLAND_DISPLAY"] = self.wayland
        self.extra["XDG_CURRENT_DESKTOP"] = "GNOME"
        self.extra["XDG_SESSION_TYPE"] = "wayland"
        self.extra["XDG_DATA_HOME"] = os.path.join(self.pasta, "dados")
        # The test-only extension lifts the Shell's limits on Eval and screenshots.
        destino = os.path.join(self.pasta, "dados", "gnome-shell", "extensions")
        os.makedirs(destino)
        subprocess.run(["cp", "-r", os.path.join(EXTENSOES_DE_TESTE, "tarvelo-testes@sorvanta.com"), destino], check=True)
        self.gsettings("org.gnome.shell", "enabled-extensions", "['tarvelo-testes@sorvanta.com']")
        self.gsettings("org.gnome.shell", "disable-user-extensions", "false")
        # The pointer parked at 0,0 would open the overview through the hot corner.
        self.gsettings("org.gnome.desktop.interface", "enable-hot-corners", "false")
        self.gsettings("org.gnome.desktop.notifications", "show-banners", "false")
        ultimo = None
        for _ in range(self.tentativas):
            try:
                self._iniciar_shell()
                break
            except Falha as erro:
                ultimo = erro
                self._parar_shell()
        else:
            raise Falha(f"GNOME Shell did not start in {self.tentativas} tries: {ultimo}")

    def _iniciar_shell(self):
        self.shell = self._iniciar("gnome-shell", [
            "gnome-shell", "--headless", "--wayland", "--virtual-monitor", f"{LARGURA}x{ALTURA}",
            "--wayland-display", self.wayland])
        self.bus = dbus.bus.BusConnection(self.extra["DBUS_SESSION_BUS_ADDRESS"])
        esperar(lambda: not self.shell.vivo() or self.bus.name_has_owner("org.gnome.Mutter.RemoteDesktop"),
                20, "mutter offers RemoteDesktop")
        if not self.shell.vivo():
            raise Falha("gnome-shell exited: " + " | ".join(self.shell.linhas()[-5:]))
        # mutter 43 crashes when a client binds wl_keyboard before a keyboard device exists:
        # a key through RemoteDesktop makes its virtual one, before anything else starts.
        rd = self.bus.get_object("org.gnome.Mutter.RemoteDesktop", "/org/gnome/Mutter/RemoteDesktop")
        caminho = dbus.Interface(rd, "org.gnome.Mutter.RemoteDesktop").CreateSession()
        self.rd = dbus.Interface(self.bus.get_object("org.gnome.Mutter.RemoteDesktop", caminho),
                                 "org.gnome.Mutter.RemoteDesktop.Session")
        self.rd.Start()
        self.tecla(KEY_SHIFT)
        esperar(lambda: not self.shell.vivo() or self.avaliar("global.context.unsafe_mode") == "true", 20,
                "the test extension is on")
        if not self.shell.vivo():
            raise Falha("gnome-shell exited: " + " | ".join(self.shell.linhas()[-5:]))
        esperar(lambda: self.avaliar("Main.layoutManager._startingUp || Main.overview.visible || "
                                     "Main.overview.animationInProgress") == "false", 10, "the Shell shows the desktop")
        # XWayland starts on demand; its display is in the Shell's own environment.
        self.display = esperar(lambda: self._display_x(), 10, "the Shell names its X display")
        self.extra["DISPLAY"] = self.display
        autorizacao = self.avaliar("GLib.getenv('XAUTHORITY')", importar="const GLib = imports.gi.GLib;")
        if autorizacao and autorizacao.startswith('"/'):
            self.extra["XAUTHORITY"] = autorizacao.strip('"')
        self.pousar()

    def _display_x(self):
        valor = self.avaliar("GLib.getenv('DISPLAY')", importar="const GLib = imports.gi.GLib;")
        return valor.strip('"') if valor and valor.startswith('":') else None

    def _parar_shell(self):
        if self.shell is not None:
            self.shell.parar()
            self.processos.remove(self.shell)
            self.shell = None
        self.rd = None

    def fechar(self):
        if self.rd is not None:
            try:
                self.rd.Stop()
            except dbus.DBusException:
                pass
            self.rd = None
        super().fechar()

    def _guardar_foto_da_falha(self):
        nome = os.environ.get("TARVELO_E2E_TESTE", "e2e")
        try:
            caminho = os.path.abspath(f"falha-{nome}.png")
            self.foto(caminho)
            print(f"screen at the failure: {caminho}", file=sys.stderr)
        except Exception as erro:  # the report must not hide the real failure
            print(f"no screenshot: {erro}", file=sys.stderr)
        for p in self.processos:
            if p.nome.startswith("tarvelo") or p.nome == "gnome-shell":
                print(f"--- log of {p.nome} ---", file=sys.stderr)
                print("\n".join(p.linhas()[-40:]), file=sys.stderr)

    def _ha_tela(self):
        return self.shell is not None

    def ambiente(self):
        env = super().ambiente()
        env["QT_QPA_PLATFORM"] = "xcb"
        return env

    # --- the Shell ---------------------------------------------------------------------------

    def gsettings(self, esquema, chave, valor):
        self.comando("gsettings", "set", esquema, chave, valor)

    def avaliar(self, codigo, importar=""):
        """The Shell's answer to a JavaScript expression (as JSON text), or None when it fails."""
        try:
            shell = self.bus.get_object("org.gnome.Shell", "/org/gnome/Shell")
            ok, resultado = dbus.Interface(shell, "org.gnome.Shell").Eval(
                f"{importar} const Main = imports.ui.main; {codigo}", timeout=5)
        except dbus.DBusException:
            return None
        return str(resultado) if ok else None

    def foto(self, caminho):
        shell = self.bus.get_object("org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot")
        ok, _ = dbus.Interface(shell, "org.gnome.Shell.Screenshot").Screenshot(False, False, caminho, timeout=10)
        if not ok:
            raise Falha("the Shell took no screenshot")

    def tela(self):
        with tempfile.TemporaryDirectory(dir=self.pasta) as pasta:
            png = os.path.join(pasta, "tela.png")
            self.foto(png)
            bruto = subprocess.run(["convert", png, "-alpha", "off", "rgb:-"], check=True,
                                   capture_output=True, timeout=30).stdout
        return Foto(LARGURA, ALTURA, bruto)

    def pixel(self, x, y):
        return self.tela().pixel(x, y)

    def ativar_extensao(self, uuid):
        """What logging in again does for an extension installed while the Shell ran: the Shell
        reads its folder and, as enabled, loads it."""
        codigo = (f"const mgr = Main.extensionManager; const uuid = '{uuid}';"
                  "const pasta = Gio.File.new_for_path(GLib.get_user_data_dir() + '/gnome-shell/extensions/' + uuid);"
                  "if (!mgr.lookup(uuid)) mgr.loadExtension(mgr.createExtensionObject(uuid, pasta, 2));"
                  "mgr.enableExtension(uuid); mgr.lookup(uuid).state")
        estado = self.avaliar(codigo, importar="const Gio = imports.gi.Gio; const GLib = imports.gi.GLib;")
        if estado != "1":  # ExtensionState.ENABLED
            raise Falha(f"the extension {uuid} is not enabled (state {estado}): "
                        + " | ".join(self.shell.linhas()[-5:]))

    def desativar_extensao(self, uuid):
        self.avaliar(f"Main.extensionManager.disableExtension('{uuid}')")

    # --- windows -----------------------------------------------------------------------------

    def janela_nativa(self, binario, cor, quadro, titulo="janela-nativa"):
        """A native Wayland window of one colour placed at `quadro` (x, y, width, height) that
        reports its enters, clicks and keys."""
        env = self.ambiente()
        env["QT_QPA_PLATFORM"] = "wayland"
        env.pop("DISPLAY", None)
        x, y, largura, altura = quadro
        p = self._iniciar("janela", [binario, "--cor", ",".join(map(str, cor)), "--quadro",
                                     f"0,0,{largura},{altura}", "--entradas"], ambiente=env)
        esperar(lambda: "pronta" in p.linhas() or not p.vivo(), 10, "the native window is shown")
        if not p.vivo():
            raise Falha("the native window exited: " + " | ".join(p.linhas()[-5:]))
        # Placed again at every look: the Shell may place a new window itself once mapped.
        lugar = (f"const w = global.get_window_actors().map(a => a.meta_window).find(w => w.get_pid() === {p.pid});"
                 f"let r = w.get_frame_rect(); if (r.x !== {x} || r.y !== {y} || r.width !== {largura}) "
                 f"{{ w.move_resize_frame(false, {x}, {y}, {largura}, {altura}); w.activate(global.get_current_time()); }}"
                 "r = w.get_frame_rect(); [r.x, r.y, r.width, r.height].join(',')")
        esperar(lambda: self.avaliar(lugar) == f'"{x},{y},{largura},{altura}"', 5, "the native window is where it was put")
        esperar(lambda: m.perto(self.pixel(x + largura // 2, y + altura // 2), cor, 2), 5,
                "the native window's colour is on the screen")
        return p

    # --- input -------------------------------------------------------------------------------

    def ponteiro(self):
        valor = self.avaliar("global.get_pointer().slice(0, 2).join(',')")
        return tuple(int(v) for v in valor.strip('"').split(",")) if valor else None

    def pousar(self):
        """The pointer to (0, 0): RemoteDesktop moves it relatively, and the screen's edge stops it."""
        self.rd.NotifyPointerMotionRelative(-5000.0, -5000.0)
        esperar(lambda: self.ponteiro() == (0, 0), 3, "the pointer is at the origin")

    def mover(self, x, y, passos=3):
        atual = self.ponteiro()
        dx, dy = x - atual[0], y - atual[1]
        for i in range(passos):
            self.rd.NotifyPointerMotionRelative(float(dx // passos + (dx % passos if i == passos - 1 else 0)),
                                                float(dy // passos + (dy % passos if i == passos - 1 else 0)))
        esperar(lambda: self.ponteiro() == (x, y), 2, f"the pointer reaches ({x}, {y})")

    def mover_relativo(self, dx, dy):
        self.rd.NotifyPointerMotionRelative(float(dx), float(dy))

    def clicar(self, botao):
        codigo = {"esquerdo": BTN_ESQUERDO, "direito": BTN_DIREITO}[botao]
        self.rd.NotifyPointerButton(codigo, True)
        time.sleep(0.02)  # a press and a release, as a hand gives them
        self.rd.NotifyPointerButton(codigo, False)

    def tecla(self, codigo):
        self.rd.NotifyKeyboardKeycode(dbus.UInt32(codigo), True)
        self.rd.NotifyKeyboardKeycode(dbus.UInt32(codigo), False)

    def atalho(self, letra):
        """Ctrl+Alt+Super with the letter."""
        teclas = [KEY_CTRL, KEY_ALT, KEY_SUPER, LETRAS[letra]]
        for k in teclas:
            self.rd.NotifyKeyboardKeycode(dbus.UInt32(k), True)
        for k in reversed(teclas):
            self.rd.NotifyKeyboardKeycode(dbus.UInt32(k), False)


class Foto:
    def __init__(self, largura, altura, dados):
        self.largura, self.altura, self._dados = largura, altura, dados

    def pixel(self, x, y):
        i = (y * self.largura + x) * 3
        return tuple(self._dados[i:i + 3])


def executar(testes, corpo):
    """Runs `corpo(mesa, args)` on one Shell, which calls the named tests in turn (all when none
    is named); the failure of one does not stop the others."""
    import argparse

    parser = argparse.ArgumentParser()
    parser.add_argument("nomes", nargs="*")
    parser.add_argument("--tarvelo", required=True)
    parser.add_argument("--janela", required=True)
    args = parser.parse_args()
    nomes = args.nomes or list(testes)
    desconhecidos = [n for n in nomes if n not in testes]
    if desconhecidos:
        parser.error(f"unknown: {', '.join(desconhecidos)}; name some of: {', '.join(testes)}")
    falhas = []
    inicio = time.monotonic()
    os.environ["TARVELO_E2E_TESTE"] = "gnome"
    with MesaGnome() as mesa:
        for nome in nomes:
            os.environ["TARVELO_E2E_TESTE"] = nome
            t0 = time.monotonic()
            try:
                testes[nome](mesa, args)
                print(f"ok {nome} ({time.monotonic() - t0:.1f} s)", flush=True)
            except Falha as erro:
                falhas.append(nome)
                print(f"FAILED {nome}: {erro}", file=sys.stderr, flush=True)
                mesa._guardar_foto_da_falha()
            finally:
                corpo(mesa)
    print(f"{len(nomes) - len(falhas)} of {len(nomes)} passed ({time.monotonic() - inicio:.1f} s)")
    return 1 if falhas else 0
