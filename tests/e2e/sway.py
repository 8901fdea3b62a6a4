# Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
"""A headless wlroots desktop for running the real Tarvelo: sway 1.7 on a virtual output with
XWayland, on a private session bus. sway refuses to run as root, so it runs as nobody in a
runtime folder of its own; Tarvelo and the test tools (root) reach its socket by path. Input
goes through wlroots' virtual pointer, from one injector kept for the whole desk: wlroots gives
a client's wl_pointer no more events once the seat's last pointer has gone. The screen is read
with grim.

    with MesaSway(injetar=TOOL) as mesa:
        mesa.iniciar_tarvelo(binario)
        mesa.mover(600, 400)
        mesa.tela().pixel(600, 400)
"""

import os
import pwd
import subprocess
import sys
import tempfile

from kwin import LARGURA, ALTURA, MesaKwin
from mesa import Falha, Processo, _morrer_com_o_pai, esperar

# XWayland takes only its own user's clients: root's (Tarvelo, the tests) are let in by name.
CONFIGURACAO = """output HEADLESS-1 resolution {largura}x{altura} position 0 0
default_border none
focus_follows_mouse no
xwayland enable
exec sh -c 'xhost +si:localuser:root && echo $WAYLAND_DISPLAY $DISPLAY > {pasta}/sessao.tmp && mv {pasta}/sessao.tmp {pasta}/sessao'
"""


class Imagem:
    """A grim screenshot (binary PPM), read as (r, g, b) in global coordinates."""

    def __init__(self, ppm):
        magia, largura, altura, _maximo, dados = ppm.split(maxsplit=4)
        if magia != b"P6":
            raise Falha(f"grim gave no PPM: {magia[:10]!r}")
        self.x, self.y, self.largura, self.altura, self.dados = 0, 0, int(largura), int(altura), dados

    def contem(self, x, y):
        return 0 <= x < self.largura and 0 <= y < self.altura

    def pixel(self, x, y):
        i = (y * self.largura + x) * 3
        return tuple(self.dados[i:i + 3])


class MesaSway(MesaKwin):
    def __init__(self, injetar, ambiente=None, tentativas=3):
        super().__init__(injetar, ambiente=ambiente, tentativas=tentativas)
        self.sway = self.injetor = None

    def _montar(self):
        self.pasta = tempfile.mkdtemp(prefix="tarvelo-e2e-sway-")
        self.marca = os.path.basename(self.pasta)
        # nobody must pass through to its own folder, and nothing more
        os.chmod(self.pasta, 0o711)
        for sub in ("config", "runtime", "estado", "cache", "casa", "dados"):
            os.makedirs(os.path.join(self.pasta, sub), mode=0o700)
        self.iniciar_barramento()
        ultimo = None
        for tentativa in range(1, self.tentativas + 1):
            try:
                self._iniciar_sway(tentativa)
                return
            except Falha as erro:
                ultimo = erro
                print(f"sway start {tentativa} failed: {erro}", file=sys.stderr)
                for p in (self.injetor, self.sway):
                    if p is not None:
                        print("\n".join(p.linhas()[-15:]), file=sys.stderr)
                        p.parar()
                        self.processos.remove(p)
                self.sway = self.injetor = None
                self.display = None
        raise ultimo

    def _iniciar_sway(self, tentativa):
        ninguem = pwd.getpwnam("nobody")
        pasta = os.path.join(self.pasta, f"sway{tentativa}")
        os.mkdir(pasta, 0o700)
        with open(os.path.join(pasta, "sway.conf"), "w") as f:
            f.write(CONFIGURACAO.format(largura=LARGURA, altura=ALTURA, pasta=pasta))
        for caminho in (pasta, os.path.join(pasta, "sway.conf")):
            os.chown(caminho, ninguem.pw_uid, ninguem.pw_gid)
        env = {"PATH": "/usr/bin:/bin", "HOME": pasta, "XDG_RUNTIME_DIR": pasta, "WLR_BACKENDS": "headless",
               "WLR_LIBINPUT_NO_DEVICES": "1", "WLR_RENDERER": "pixman", "WLR_HEADLESS_OUTPUTS": "1"}
        self.sway = self._iniciar("sway", ["setpriv", f"--reuid={ninguem.pw_uid}", f"--regid={ninguem.pw_gid}",
                                           "--clear-groups", "sway", "-c", os.path.join(pasta, "sway.conf")],
                                  ambiente=env)
        sessao = os.path.join(pasta, "sessao")
        esperar(lambda: not self.sway.vivo() or os.path.exists(sessao), 20, "sway starts its session")
        if not self.sway.vivo():
            raise Falha(f"sway exited with {self.sway.popen.returncode}")
        with open(sessao) as f:
            wayland, self.display = f.read().split()
        # by path: Tarvelo and the tools keep a runtime folder of their own
        self.wayland = os.path.join(pasta, wayland)
        self.injetor = self._iniciar("injetar", [self.injetar_, "vp", "-"], ambiente=self.ambiente(),
                                     entrada=subprocess.PIPE)
        self.injetar("sleep", 1)
        esperar(lambda: self._tenta_foto(), 10, "grim takes screenshots")

    def _iniciar(self, nome, argv, pass_fds=(), saida=None, ambiente=None, entrada=None):
        if entrada is None:
            return super()._iniciar(nome, argv, pass_fds=pass_fds, saida=saida, ambiente=ambiente)
        # the injector answers each line on its stdout; its log stays a file as for the rest
        saida = os.path.join(self.pasta, f"{nome}.log")
        with open(saida, "wb") as log:
            popen = subprocess.Popen(argv, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=log,
                                     env=ambiente or self.ambiente(), text=True, bufsize=1,
                                     preexec_fn=_morrer_com_o_pai)
        p = Processo(nome, popen, saida)
        self.processos.append(p)
        return p

    def _guardar_foto_da_falha(self):
        nome = os.environ.get("TARVELO_E2E_TESTE", "e2e")
        try:
            imagem = self.tela()
            caminho = os.path.abspath(f"falha-{nome}.ppm")
            with open(caminho, "wb") as f:
                f.write(b"P6\n%d %d\n255\n" % (imagem.largura, imagem.altura) + imagem.dados)
            print(f"screen at the failure: {caminho}", file=sys.stderr)
        except Exception as erro:  # the report must not hide the real failure
            print(f"no screenshot: {erro}", file=sys.stderr)
        for p in self.processos:
            if p.nome.startswith("tarvelo") or p.nome in ("sway", "injetar", "wlcliente"):
                print(f"--- log of {p.nome} ---", file=sys.stderr)
                print("\n".join(p.linhas()[-40:]), file=sys.stderr)

    def __exit__(self, tipo, valor, rastro):
        if tipo is not None and self.sway is not None and self.sway.vivo():
            self._guardar_foto_da_falha()
        if self.injetor is not None and self.injetor.vivo():
            self.injetor.popen.stdin.close()
        self.fechar()
        return False

    def ambiente(self):
        env = super().ambiente()
        if "XDG_CURRENT_DESKTOP" not in self.extra:
            env["XDG_CURRENT_DESKTOP"] = "sway"
        return env

    # --- input -------------------------------------------------------------------------------

    def injetar(self, *passos):
        p = self.injetor.popen
        if p.poll() is not None:
            raise Falha(f"the injector has quit with {p.returncode}: {self.injetor.linhas()[-3:]}")
        p.stdin.write(" ".join(map(str, passos)) + "\n")
        p.stdin.flush()
        resposta = p.stdout.readline().strip()
        if resposta != "ok":
            raise Falha(f"the injector failed ({p.poll()}): {self.injetor.linhas()[-3:]}")

    # --- pixels ------------------------------------------------------------------------------

    def area(self, x, y, largura, altura):
        return self.tela()

    def tela(self):
        r = subprocess.run(["grim", "-t", "ppm", "-"], env=self.ambiente(), capture_output=True, timeout=20)
        if r.returncode != 0:
            raise Falha(f"grim failed: {r.stderr.decode(errors='replace').strip()[-300:]}")
        return Imagem(r.stdout)
