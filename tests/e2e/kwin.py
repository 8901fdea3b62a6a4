# Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
"""A headless KDE Plasma Wayland desktop for running the real Tarvelo: KWin 5.27 on a virtual
output with XWayland, in a private runtime folder on a private session bus. Input goes through
KWin's fake-input protocol (the test tool is granted it by a desktop file, as KWin asks), and
the screen is read through KWin's ScreenShot2. Everything started is ended when the desk closes.

Starting KWin costs seconds: one desk serves every test of a file, each test starting and ending
its own Tarvelo.

    with MesaKwin(injetar=TOOL) as mesa:
        mesa.iniciar_tarvelo(binario)
        mesa.mover(600, 400)
        mesa.tela().pixel(600, 400)
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from mesa import Falha, Mesa, esperar

LARGURA, ALTURA = 1280, 800

# evdev key codes, as fake input takes them
TECLAS = {"ctrl": 29, "alt": 56, "super": 125, "esc": 1,
          **{letra: codigo for letra, codigo in zip("qwertyuiop", range(16, 26))},
          **{letra: codigo for letra, codigo in zip("asdfghjkl", range(30, 39))},
          **{letra: codigo for letra, codigo in zip("zxcvbnm", range(44, 51))}}


class Imagem:
    """A KWin screenshot: BGRA rows, read as (r, g, b) in global coordinates."""

    def __init__(self, x, y, largura, altura, passo, dados):
        self.x, self.y, self.largura, self.altura, self.passo, self.dados = x, y, largura, altura, passo, dados

    def contem(self, x, y):
        return self.x <= x < self.x + self.largura and self.y <= y < self.y + self.altura

    def pixel(self, x, y):
        i = (y - self.y) * self.passo + (x - self.x) * 4
        b, g, r = self.dados[i], self.dados[i + 1], self.dados[i + 2]
        return r, g, b


class MesaKwin(Mesa):
    def __init__(self, injetar, ambiente=None, tentativas=3):
        super().__init__(telas=[("Virtual-0", 0, 0, LARGURA, ALTURA, 0, 0)], ambiente=ambiente)
        self.injetar_ = injetar
        self.tentativas = tentativas
        self.kwin = None
        self.wayland = "tarvelo-kwin"

    # --- lifecycle ---------------------------------------------------------------------------

    def _montar(self):
        self.pasta = tempfile.mkdtemp(prefix="tarvelo-e2e-kwin-")
        self.marca = os.path.basename(self.pasta)
        for sub in ("config", "runtime", "estado", "cache", "casa", "dados/applications", "bin"):
            os.makedirs(os.path.join(self.pasta, sub), mode=0o700)
        # The installed binary carries file capabilities that a container may refuse to
        # exec; a plain copy runs. It must keep its name: its own Qt platform checks it.
        shutil.copy("/usr/bin/kwin_wayland", os.path.join(self.pasta, "bin", "kwin_wayland"))
        with open(os.path.join(self.pasta, "dados", "applications", "tarvelo-teste-injetar.desktop"), "w") as f:
            f.write("[Desktop Entry]\nType=Application\nName=Tarvelo test input\nNoDisplay=true\n"
                    f"Exec={os.path.abspath(self.injetar_)}\n"
                    "X-KDE-Wayland-Interfaces=org_kde_kwin_fake_input\n")
        self.iniciar_barramento()
        # KWin finds the grant in the service cache, which must exist before it starts.
        self.comando("kbuildsycoca5", "--noincremental", prazo=60)
        ultimo = None
        for tentativa in range(1, self.tentativas + 1):
            try:
                self._iniciar_kwin()
                return
            except Falha as erro:
                # headless KWin sometimes fails its first frame or XWayland start
                ultimo = erro
                print(f"KWin start {tentativa} failed: {erro}", file=sys.stderr)
                if self.kwin is not None:
                    print("\n".join(self.kwin.linhas()[-15:]), file=sys.stderr)
                    self.kwin.parar()
                    self.processos.remove(self.kwin)
                    self.kwin = None
                self.display = None
        raise ultimo

    def _iniciar_kwin(self):
        env = self.ambiente()
        for nome in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_CURRENT_DESKTOP"):
            env.pop(nome, None)
        # Screenshots without the interactive permission KWin asks a desktop for.
        env["KWIN_SCREENSHOT_NO_PERMISSION_CHECKS"] = "1"
        self.kwin = self._iniciar("kwin", [os.path.join(self.pasta, "bin", "kwin_wayland"), "--virtual",
                                           "--width", str(LARGURA), "--height", str(ALTURA),
                                           "--socket", self.wayland, "--no-lockscreen", "--xwayland"],
                                  ambiente=env)
        esperar(lambda: not self.kwin.vivo() or os.path.exists(os.path.join(self.pasta, "runtime", self.wayland)),
                20, "KWin makes its Wayland socket")
        esperar(lambda: not self.kwin.vivo() or self._servico("org.kde.KWin"), 20, "KWin answers on the bus")
        self.display = esperar(lambda: not self.kwin.vivo() or self._xwayland(), 20, "KWin starts XWayland")
        if not self.kwin.vivo():
            raise Falha(f"KWin exited with {self.kwin.popen.returncode}")
        esperar(lambda: self._servico("org.kde.kglobalaccel"), 10, "KWin's global shortcuts answer")
        esperar(lambda: self._tenta_foto(), 10, "KWin takes screenshots")

    def _servico(self, nome):
        r = subprocess.run(["gdbus", "call", "--session", "-d", "org.freedesktop.DBus", "-o", "/org/freedesktop/DBus",
                            "-m", "org.freedesktop.DBus.NameHasOwner", nome], env=self.ambiente(),
                           capture_output=True, text=True, timeout=10)
        return r.returncode == 0 and "true" in r.stdout

    def _xwayland(self):
        """The X display of KWin's XWayland, once it listens."""
        for nome in os.listdir("/proc"):
            if not nome.isdigit():
                continue
            try:
                with open(f"/proc/{nome}/stat") as f:
                    pai = int(f.read().rsplit(")", 1)[1].split()[1])
                if pai != self.kwin.pid:
                    continue
                with open(f"/proc/{nome}/cmdline", "rb") as f:
                    argv = f.read().decode(errors="replace").split("\0")
            except (OSError, ValueError):
                continue
            if os.path.basename(argv[0]) == "Xwayland":
                display = next((a for a in argv[1:] if a.startswith(":")), None)
                if display and os.path.exists(f"/tmp/.X11-unix/X{display[1:]}"):
                    return display
        return None

    def _tenta_foto(self):
        try:
            self.area(0, 0, 1, 1)
            return True
        except Falha:
            return False

    def _guardar_foto_da_falha(self):
        nome = os.environ.get("TARVELO_E2E_TESTE", "e2e")
        try:
            imagem = self.tela()
            caminho = os.path.abspath(f"falha-{nome}.ppm")
            with open(caminho, "wb") as f:
                f.write(b"P6\n%d %d\n255\n" % (imagem.largura, imagem.altura))
                f.write(bytes(c for y in range(imagem.altura) for x in range(imagem.largura)
                              for c in imagem.pixel(x, y)))
            print(f"screen at the failure: {caminho}", file=sys.stderr)
        except Exception as erro:  # the report must not hide the real failure
            print(f"no screenshot: {erro}", file=sys.stderr)
        for p in self.processos:
            if p.nome.startswith("tarvelo") or p.nome == "kwin":
                print(f"--- log of {p.nome} ---", file=sys.stderr)
                print("\n".join(p.linhas()[-40:]), file=sys.stderr)

    def __exit__(self, tipo, valor, rastro):
        if tipo is not None and self.kwin is not None and self.kwin.vivo():
            self._guardar_foto_da_falha()
        self.fechar()
        return False

    # --- processes ---------------------------------------------------------------------------

    def ambiente(self):
        env = super().ambiente()
        # A Plasma session's, unless the test says otherwise; Tarvelo picks its Qt platform
        # itself, as in a user's session.
        sessao = {
            "HOME": os.path.join(self.pasta, "casa"),
            "XDG_DATA_HOME": os.path.join(self.pasta, "dados"),
            "XDG_DATA_DIRS": "/usr/local/share:/usr/share",
            "WAYLAND_DISPLAY": self.wayland,
            "XDG_SESSION_TYPE": "wayland",
            "XDG_CURRENT_DESKTOP": "KDE",
            "QT_QPA_PLATFORM": None,
        }
        for nome, valor in sessao.items():
            if nome in self.extra:
                continue
            if valor is None:
                env.pop(nome, None)
            else:
                env[nome] = valor
        return env

    def kwin_tem_script(self, nome):
        saida = self.comando("gdbus", "call", "--session", "-d", "org.kde.KWin", "-o", "/Scripting",
                             "-m", "org.kde.kwin.Scripting.isScriptLoaded", nome)
        return "true" in saida

    def janela_nativa(self, wlcliente, largura=600, altura=400):
        """A native Wayland window that logs the pointer and keys it gets ("EV enter …")."""
        p = self._iniciar("wlcliente", [wlcliente, "toplevel", str(largura), str(altura)])
        esperar(lambda: any(linha.startswith("EV drawn") for linha in p.linhas()), 10, "the native window is drawn")
        return p

    # --- input -------------------------------------------------------------------------------

    def injetar(self, *passos):
        self.comando(self.injetar_, "fake", *map(str, passos))

    def mover(self, x, y, passos=3):
        # the last steps are moves of their own, as a hand makes them
        argv = ["abs", x - passos, y - passos]
        for i in range(passos - 1, -1, -1):
            argv += ["sleep", 10, "abs", x - i, y - i]
        self.injetar(*argv)

    def clicar(self, botao="esquerdo"):
        self.injetar("click", {"esquerdo": 272, "direito": 273, "meio": 274}[botao])

    def combinacao(self, *teclas):
        """Presses the keys in order and lets them go in reverse: ("ctrl", "alt", "super", "l")."""
        codigos = [TECLAS[t] for t in teclas]
        self.injetar(*[v for c in codigos for v in ("kdown", c)], *[v for c in reversed(codigos) for v in ("kup", c)])

    # --- pixels ------------------------------------------------------------------------------

    def area(self, x, y, largura, altura):
        x0, y0 = max(0, x), max(0, y)
        x1, y1 = min(LARGURA, x + largura), min(ALTURA, y + altura)
        return foto(self.ambiente(), x0, y0, x1 - x0, y1 - y0)

    def pixel(self, x, y):
        return self.area(x, y, 1, 1).pixel(x, y)

    def tela(self):
        return self.area(0, 0, LARGURA, ALTURA)


_FOTO = r"""
import os, sys, dbus
x, y, w, h = map(int, sys.argv[1:5])
bus = dbus.SessionBus()
shot = dbus.Interface(bus.get_object('org.kde.KWin', '/org/kde/KWin/ScreenShot2'), 'org.kde.KWin.ScreenShot2')
r, wfd = os.pipe()
res = shot.CaptureArea(x, y, w, h, {'include-cursor': False, 'native-resolution': True}, dbus.types.UnixFd(wfd))
os.close(wfd)
with os.fdopen(r, 'rb') as f:
    data = f.read()
sys.stdout.write('%d %d %d\n' % (int(res['width']), int(res['height']), int(res['stride'])))
sys.stdout.flush()
sys.stdout.buffer.write(data)
"""


# The system's interpreter: the picture is taken through its D-Bus module (python3-dbus).
PYTHON_DO_SISTEMA = "/usr/bin/python3" if os.access("/usr/bin/python3", os.X_OK) else sys.executable


def foto(env, x, y, largura, altura):
    """KWin's own picture of an area, through ScreenShot2 (a pipe it writes the pixels to)."""
    r = subprocess.run([PYTHON_DO_SISTEMA, "-c", _FOTO, str(x), str(y), str(largura), str(altura)], env=env,
                       capture_output=True, timeout=20)
    if r.returncode != 0:
        raise Falha(f"KWin's screenshot failed: {r.stderr.decode(errors='replace').strip()[-300:]}")
    cabeca, _, dados = r.stdout.partition(b"\n")
    w, h, passo = map(int, cabeca.split())
    return Imagem(x, y, w, h, passo, dados)


def executar(testes, classe=MesaKwin):
    """Runs the named tests of `testes`, or all of them, on one headless desk of `classe`."""
    import argparse
    parser = argparse.ArgumentParser()
    parser.add_argument("nomes", nargs="*")
    parser.add_argument("--tarvelo", required=True)
    parser.add_argument("--wlcliente", required=True)
    parser.add_argument("--injetar", required=True)
    args = parser.parse_args()
    nomes = args.nomes or list(testes)
    desconhecidos = [n for n in nomes if n not in testes]
    if desconhecidos:
        parser.error(f"unknown: {', '.join(desconhecidos)}; name some of: {', '.join(testes)}")
    signal.signal(signal.SIGTERM, lambda numero, _quadro: sys.exit(128 + numero))
    falhas = []
    with classe(args.injetar) as mesa:
        for nome in nomes:
            os.environ["TARVELO_E2E_TESTE"] = nome
            inicio = time.monotonic()
            antes = len(mesa.processos)
            try:
                testes[nome](mesa, args)
                print(f"ok {nome} ({time.monotonic() - inicio:.1f} s)", flush=True)
            except Falha as erro:
                print(f"FAILED {nome} ({time.monotonic() - inicio:.1f} s): {erro}", file=sys.stderr, flush=True)
                mesa._guardar_foto_da_falha()
                falhas.append(nome)
            finally:
                # what the test started goes with it; the desk stays for the next
                for p in reversed(mesa.processos[antes:]):
                    p.parar()
                del mesa.processos[antes:]
                mesa.extra = {k: v for k, v in mesa.extra.items() if k == "DBUS_SESSION_BUS_ADDRESS"}
    return 1 if falhas else 0
