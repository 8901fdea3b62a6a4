# Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
"""A virtual desktop for running the real Tarvelo: Xvfb with one or two monitors, optionally
a compositor and a system tray, private XDG folders, pointer input through xdotool and fast
pixel reads. Every process it starts is ended when the desk is closed, whatever happened;
children are also bound to die with this process should it be killed outright.

    with Mesa(telas=DUAS_TELAS, compositor=True, bandeja=True) as mesa:
        tarvelo = mesa.iniciar_tarvelo(binario)
        mesa.tarvelo_cli("--alternar")
        mesa.mover(600, 400)
        mesa.esperar(lambda: ..., 2.0, "the ring shows")
"""

import argparse
import ctypes
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import x11

# Monitors as (name, x, y, width, height, mm width, mm height); the first is the primary.
DUAS_TELAS = [("LEFT", 0, 0, 1280, 800, 339, 212), ("RIGHT", 1280, 0, 1024, 768, 271, 203)]
UMA_TELA = [("TELA", 0, 0, 1920, 1080, 508, 286)]

FUNDO = (128, 128, 128)

AMARELO = (255, 194, 61)
VERMELHO = (255, 69, 58)
AZUL = (10, 132, 255)
VERDE = (48, 209, 88)
ROSA = (255, 45, 146)


class Falha(AssertionError):
    pass


def _morrer_com_o_pai():
    # PR_SET_PDEATHSIG: a harness killed by a test timeout takes its desktop along.
    ctypes.CDLL("libc.so.6", use_errno=True).prctl(1, signal.SIGKILL)


def _sinal_vira_saida(numero, _quadro):
    raise SystemExit(128 + numero)


def perto(cor, esperada, tolerancia=12):
    return all(abs(a - b) <= tolerancia for a, b in zip(cor, esperada))


# Where the `tarvelo` command finds the application program it starts, beside it.
PROGRAMA_AO_LADO = os.path.join("libexec", "tarvelo", "tarvelo")


def copiar_programa(comando, destino):
    """A copy of Tarvelo at `destino`: the command and, beside it, the program it starts."""
    shutil.copy2(comando, destino)
    programa = os.path.join(os.path.dirname(destino), PROGRAMA_AO_LADO)
    os.makedirs(os.path.dirname(programa), exist_ok=True)
    shutil.copy2(os.path.join(os.path.dirname(comando), PROGRAMA_AO_LADO), programa)
    return destino


def esperar(condicao, prazo, descricao, intervalo=0.02):
    """Polls until `condicao()` gives a true value (returned) or the deadline passes (Falha)."""
    fim = time.monotonic() + prazo
    while True:
        valor = condicao()
        if valor:
            return valor
        if time.monotonic() >= fim:
            raise Falha(f"after {prazo:.1f} s: {descricao}")
        time.sleep(intervalo)


class Processo:
    def __init__(self, nome, popen, saida=None):
        self.nome, self.popen, self.saida = nome, popen, saida

    @property
    def pid(self):
        return self.popen.pid

    def vivo(self):
        return self.popen.poll() is None

    def parar(self, prazo=3.0):
        """SIGTERM, then SIGKILL after the deadline; returns the exit status."""
        if self.vivo():
            self.popen.send_signal(signal.SIGTERM)
            try:
                self.popen.wait(prazo)
            except subprocess.TimeoutExpired:
                self.popen.kill()
                self.popen.wait()
        return self.popen.returncode

    def linhas(self):
        """What the process wrote to its log file so far."""
        if self.saida is None or not os.path.exists(self.saida):
            return []
        with open(self.saida, errors="replace") as f:
            return f.read().splitlines()


class Mesa:
    def __init__(self, telas=DUAS_TELAS, compositor=True, bandeja=False, fundo=FUNDO, ambiente=None,
                 cor_da_bandeja=0x303030):
        self.telas, self.compositor, self.bandeja, self.fundo = telas, compositor, bandeja, fundo
        # The tray's panel colour: dark unless a test asks for a light panel. trayer shows its
        # tint only as a "transparent" panel (alpha 0: all tint); an opaque one takes the
        # toolkit's light grey whatever the tint.
        self.cor_da_bandeja = cor_da_bandeja
        self.processos = []
        self.pasta = None
        self.x = None
        self.display = None
        # Environment of the processes started from now on, on top of the usual one (a locale, a
        # bus): a value of None removes the variable.
        self.extra = dict(ambiente or {})

    # --- lifecycle ---------------------------------------------------------------------------

    def __enter__(self):
        signal.signal(signal.SIGTERM, _sinal_vira_saida)
        signal.signal(signal.SIGINT, _sinal_vira_saida)
        try:
            self._montar()
        except BaseException:
            self.fechar()
            raise
        return self

    def __exit__(self, tipo, valor, rastro):
        if tipo is not None and self._ha_tela():
            self._guardar_foto_da_falha()
        self.fechar()
        return False

    def _ha_tela(self):
        return self.x is not None

    def _montar(self):
        self.pasta = tempfile.mkdtemp(prefix="tarvelo-e2e-")
        self.marca = os.path.basename(self.pasta)
        for sub in ("config", "runtime", "estado", "cache"):
            os.makedirs(os.path.join(self.pasta, sub), mode=0o700)
        largura = max(t[1] + t[3] for t in self.telas)
        altura = max(t[2] + t[4] for t in self.telas)

        # -displayfd lets the server take the first free display itself: no race between
        # choosing a number and claiming it.
        leitura, escrita = os.pipe()
        self._iniciar("Xvfb", ["Xvfb", "-displayfd", str(escrita), "-noreset", "-nolisten", "tcp",
                               "-screen", "0", f"{largura}x{altura}x24"], pass_fds=(escrita,))
        os.close(escrita)
        numero = b""
        fim = time.monotonic() + 10
        while not numero.endswith(b"\n"):
            if time.monotonic() > fim or not self.processos[-1].vivo():
                raise Falha("Xvfb did not start: " + " | ".join(self.processos[-1].linhas()[-5:]))
            parte = os.read(leitura, 16)
            if not parte:
                raise Falha("Xvfb did not tell its display")
            numero += parte
        os.close(leitura)
        self.display = f":{int(numero)}"
        self.x = x11.Conexao(self.display)

        if len(self.telas) > 1 or self.telas[0][3:5] != (largura, altura):
            for i, (nome, x, y, l, a, ml, ma) in enumerate(self.telas):
                self.comando("xrandr", "--setmonitor", nome, f"{l}/{ml}x{a}/{ma}+{x}+{y}",
                             "screen" if i == 0 else "none")
        self.comando("xsetroot", "-solid", "#%02x%02x%02x" % self.fundo)

        if self.compositor:
            self.ligar_compositor()
        if self.bandeja:
            self._iniciar("trayer", ["trayer", "--edge", "top", "--align", "right", "--widthtype",
                                     "request", "--height", "24", "--SetDockType", "false",
                                     "--transparent", "true", "--alpha", "0",
                                     "--tint", f"0x{self.cor_da_bandeja:06x}"])
            esperar(lambda: self.x.dono_da_selecao("_NET_SYSTEM_TRAY_S0"), 5, "trayer owns the tray")

    def ligar_compositor(self):
        self._iniciar("picom", ["picom", "--backend", "xrender", "--config", "/dev/null"])
        esperar(lambda: self.x.dono_da_selecao("_NET_WM_CM_S0"), 5, "picom owns _NET_WM_CM_S0")

    def desligar_compositor(self):
        for p in self.processos:
            if p.nome == "picom":
                p.parar()
        esperar(lambda: not self.x.dono_da_selecao("_NET_WM_CM_S0"), 5, "no compositor is left")

    def fechar(self):
        """Ends every process of the desk, newest first, and checks that none is left."""
        if self.x is not None:
            self.x.fechar()
            self.x = None
        for p in reversed(self.processos):
            p.parar()
        restos = self.processos_da_mesa()
        for pid in restos:
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        if self.pasta:
            shutil.rmtree(self.pasta, ignore_errors=True)
            self.pasta = None
        if restos:
            raise Falha(f"processes left behind: {restos}")

    def processos_da_mesa(self):
        """Live processes carrying this desk's mark in their environment (anything we started
        and anything those started in turn)."""
        marca = f"TARVELO_E2E_MESA={self.marca}".encode()
        achados = []
        for nome in os.listdir("/proc"):
            if not nome.isdigit() or int(nome) == os.getpid():
                continue
            try:
                with open(f"/proc/{nome}/environ", "rb") as f:
                    if marca in f.read().split(b"\0"):
                        with open(f"/proc/{nome}/stat") as s:
                            if s.read().rsplit(")", 1)[1].split()[0] != "Z":
                                achados.append(int(nome))
            except OSError:
                pass
        return achados

    def _guardar_foto_da_falha(self):
        nome = os.environ.get("TARVELO_E2E_TESTE", "e2e")
        try:
            try:
                caminho = f"falha-{nome}.png"
                salvar_png(self.x, caminho)
            except (OSError, subprocess.SubprocessError):
                caminho = f"falha-{nome}.ppm"
                salvar_ppm(self.x, caminho)
            print(f"screen at the failure: {os.path.abspath(caminho)}", file=sys.stderr)
        except Exception as erro:  # the report must not hide the real failure
            print(f"no screenshot: {erro}", file=sys.stderr)
        for p in self.processos:
            if p.nome.startswith("tarvelo"):
                print(f"--- log of {p.nome} ---", file=sys.stderr)
                print("\n".join(p.linhas()[-40:]), file=sys.stderr)

    # --- processes ---------------------------------------------------------------------------

    def ambiente(self):
        env = {k: v for k, v in os.environ.items()
               if k not in ("DBUS_SESSION_BUS_ADDRESS", "WAYLAND_DISPLAY", "SESSION_MANAGER", "XAUTHORITY")}
        env.update({
            "TARVELO_E2E_MESA": self.marca,
            "XDG_CONFIG_HOME": os.path.join(self.pasta, "config"),
            "XDG_RUNTIME_DIR": os.path.join(self.pasta, "runtime"),
            "XDG_STATE_HOME": os.path.join(self.pasta, "estado"),
            "XDG_CACHE_HOME": os.path.join(self.pasta, "cache"),
            "QT_QPA_PLATFORM": "xcb",
            # marks an automated run: the kit's launch services (closing other copies of the
            # program, offering moves, crash mail) stay out of the way
            "SORV_PROVA": "1",
        })
        if self.display:
            env["DISPLAY"] = self.display
        # No session bus unless the desk starts one: an unset address would let D-Bus launch a
        # bus of its own for the X display (dbus-launch --autolaunch), which outlives the desk.
        env["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + os.path.join(self.pasta, "runtime", "sem-barramento")
        for nome, valor in self.extra.items():
            if valor is None:
                env.pop(nome, None)
            else:
                env[nome] = valor
        return env

    def _iniciar(self, nome, argv, pass_fds=(), saida=None, ambiente=None):
        saida = saida or os.path.join(self.pasta, f"{nome}-{len(self.processos)}.log")
        with open(saida, "wb") as log:
            popen = subprocess.Popen(argv, env=ambiente or self.ambiente(), stdin=subprocess.DEVNULL, stdout=log,
                                     stderr=subprocess.STDOUT, pass_fds=pass_fds,
                                     preexec_fn=_morrer_com_o_pai)
        p = Processo(nome, popen, saida)
        self.processos.append(p)
        return p

    def iniciar_barramento(self):
        """A private session bus that every later process of the desk uses; returns its address."""
        caminho = os.path.join(self.pasta, "runtime", "barramento")
        endereco = "unix:path=" + caminho
        self._iniciar("dbus-daemon", ["dbus-daemon", "--session", "--nofork", "--nopidfile", f"--address={endereco}"])
        self.extra["DBUS_SESSION_BUS_ADDRESS"] = endereco
        esperar(lambda: os.path.exists(caminho), 5, "the session bus listens")
        return endereco

    def ligar_acessibilidade(self):
        """The accessibility bus on a private session bus, for every later process of the desk:
        password fields can be recognised there, so what is typed may show."""
        endereco = self.iniciar_barramento()
        self._iniciar("at-spi", ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        return endereco

    def comando(self, *argv, prazo=10):
        r = subprocess.run(argv, env=self.ambiente(), stdin=subprocess.DEVNULL, capture_output=True,
                           text=True, timeout=prazo)
        if r.returncode != 0:
            raise Falha(f"{' '.join(argv)} failed ({r.returncode}): {r.stderr.strip()}")
        return r.stdout

    def caminho_das_preferencias(self):
        return os.path.join(self.pasta, "config", "tarvelo", "preferencias.json")

    def preferencias(self, valores):
        """Writes the preferences file the next Tarvelo start reads."""
        os.makedirs(os.path.dirname(self.caminho_das_preferencias()), mode=0o700, exist_ok=True)
        with open(self.caminho_das_preferencias(), "w") as f:
            json.dump(valores, f)

    def ler_preferencias(self):
        try:
            with open(self.caminho_das_preferencias()) as f:
                return json.load(f)
        except FileNotFoundError:
            return {}

    def iniciar_tarvelo(self, binario, prazo=10, esperar_resposta=True, boas_vindas=False, prova=True,
                        nome="tarvelo", extra=None):
        """Starts Tarvelo and waits until it answers on its control socket. Unless `boas_vindas`,
        the first-start welcome window is marked as seen, so that it covers nothing. `prova`
        False leaves out the variable that marks a test run (older copies are then closed)."""
        self.binario = binario
        if not boas_vindas:
            valores = self.ler_preferencias()
            valores.setdefault("boasVindasVista", True)
            self.preferencias(valores)
        ambiente = self.ambiente()
        if not prova:
            del ambiente["SORV_PROVA"]
        ambiente.update(extra or {})
        p = self._iniciar(nome, [binario], ambiente=ambiente)
        self.tarvelo = p
        if not esperar_resposta:
            return p
        esperar(lambda: not p.vivo() or self.tarvelo_cli("--estado")[0] == 0, prazo,
                "Tarvelo answers --estado")
        if not p.vivo():
            raise Falha(f"Tarvelo exited with {p.popen.returncode}: " + " | ".join(p.linhas()[-10:]))
        return p

    def tarvelo_cli(self, *argumentos):
        r = subprocess.run([self.binario, *argumentos], env=self.ambiente(), stdin=subprocess.DEVNULL,
                           capture_output=True, text=True, timeout=15)
        return r.returncode, r.stdout, r.stderr

    def estado(self):
        codigo, saida, erros = self.tarvelo_cli("--estado")
        if codigo != 0:
            raise Falha(f"tarvelo --estado failed ({codigo}): {erros.strip()}")
        return json.loads(saida)

    def alternar(self):
        codigo, _, erros = self.tarvelo_cli("--alternar")
        if codigo != 0:
            raise Falha(f"tarvelo --alternar failed ({codigo}): {erros.strip()}")

    def icone_da_bandeja(self):
        """The icon window embedded in trayer's panel, as (x, y, width, height), or None."""
        for j in self.x.filhas(self.x.raiz):
            if self.x.propriedade(j, 67) == b"panel\0trayer":  # WM_CLASS
                for f in reversed(x11.janelas(self.x, j)):
                    x, y, largura, altura = self.x.geometria(f)
                    if largura >= 16 and altura >= 16 and self.x.mapeada(f):
                        return x, y, largura, altura
        return None

    def janela_teste(self, binario, cor, quadro, outra_cor=None):
        """A window of one colour that reports the clicks it receives; shown before returning.
        With `outra_cor`, SIGUSR1 switches it between the two colours ("pintada R,G,B" once shown)."""
        p = self._iniciar("janela", [binario, "--cor", ",".join(map(str, cor)),
                                     "--quadro", ",".join(map(str, quadro))]
                          + (["--outra-cor", ",".join(map(str, outra_cor))] if outra_cor else []))
        esperar(lambda: "pronta" in p.linhas(), 10, "the test window is shown")
        x, y, l, a = quadro
        esperar(lambda: perto(self.pixel(x + l // 2, y + a // 2), cor, 2), 5,
                "the test window's colour is on the screen")
        return p

    # --- input -------------------------------------------------------------------------------

    def mover(self, x, y, passos=3):
        """Brings the pointer to (x, y) so that Tarvelo sees motion: an absolute warp makes no
        raw motion event, so it warps a few points short and moves the rest relatively."""
        argv = ["xdotool", "mousemove", str(x - passos), str(y - passos)]
        for _ in range(passos):
            argv += ["mousemove_relative", "1", "1"]
        self.comando(*argv)
        esperar(lambda: self.x.ponteiro() == (x, y), 2, f"the pointer reaches ({x}, {y})")

    def mover_relativo(self, dx, dy):
        self.comando("xdotool", "mousemove_relative", "--", str(dx), str(dy))

    def clicar(self, botao):
        self.comando("xdotool", "click", {"esquerdo": "1", "meio": "2", "direito": "3"}[botao])

    # --- pixels ------------------------------------------------------------------------------

    def pixel(self, x, y):
        return self.x.imagem(x, y, 1, 1).pixel(0, 0)

    def area(self, x, y, largura, altura):
        """Pixels of a rectangle, clipped to the screen; read with .pixel(x, y) in root
        coordinates."""
        x0, y0 = max(0, x), max(0, y)
        x1, y1 = min(self.x.largura, x + largura), min(self.x.altura, y + altura)
        return Area(x0, y0, self.x.imagem(x0, y0, x1 - x0, y1 - y0))

    def tela(self):
        return self.area(0, 0, self.x.largura, self.x.altura)


class Area:
    def __init__(self, x, y, imagem):
        self.x, self.y, self.imagem = x, y, imagem

    def contem(self, x, y):
        return self.x <= x < self.x + self.imagem.largura and self.y <= y < self.y + self.imagem.altura

    def pixel(self, x, y):
        return self.imagem.pixel(x - self.x, y - self.y)


def salvar_png(conexao, caminho):
    """The whole screen as a PNG, through ImageMagick from the raw server image."""
    im = conexao.imagem(0, 0, conexao.largura, conexao.altura)
    with tempfile.NamedTemporaryFile(suffix=".bgra") as bruto:
        bruto.write(im._dados)
        bruto.flush()
        subprocess.run(["convert", "-size", f"{im.largura}x{im.altura}", "-depth", "8", f"bgra:{bruto.name}",
                        "-alpha", "off", caminho], check=True, capture_output=True, timeout=60)


def salvar_ppm(conexao, caminho):
    im = conexao.imagem(0, 0, conexao.largura, conexao.altura)
    with open(caminho, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (im.largura, im.altura))
        f.write(bytes(c for p in im.pixels() for c in p))


def executar(testes):
    """Runs the one named test of `testes` on fresh virtual desktops, cleaning up whatever happens."""
    parser = argparse.ArgumentParser()
    parser.add_argument("nome", nargs="?")
    parser.add_argument("--tarvelo")
    parser.add_argument("--janela")
    parser.add_argument("--lista", action="store_true")
    args = parser.parse_args()
    if args.lista:
        print("\n".join(testes))
        return 0
    if args.nome not in testes or not args.tarvelo or not args.janela:
        parser.error(f"name one of: {', '.join(testes)}; and give --tarvelo and --janela")
    os.environ["TARVELO_E2E_TESTE"] = args.nome

    mesas = []

    def mesa_args(**opcoes):
        m = Mesa(**opcoes)
        mesas.append(m)
        return m.__enter__(), args

    inicio = time.monotonic()
    erro = None
    try:
        testes[args.nome](mesa_args)
    except BaseException as e:
        erro = e
    for m in mesas:
        try:
            m.__exit__(type(erro) if erro else None, erro, None)
        except Falha as e:
            erro = erro or e
    duracao = time.monotonic() - inicio
    if erro is not None:
        print(f"FAILED {args.nome} ({duracao:.1f} s): {erro}", file=sys.stderr)
        if not isinstance(erro, Falha):
            raise erro
        return 1
    print(f"ok {args.nome} ({duracao:.1f} s)")
    return 0
