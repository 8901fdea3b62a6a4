# Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end tests of the keystroke balloon: the real binary on a virtual desktop, typed into
with xdotool and judged by the pixels on the screen, what `tarvelo --estado` reports and the
log. The password tests check that what is typed into a grabbing prompt or a password field
never shows anywhere.

    python3 testes_teclas.py NAME --tarvelo BINARY --janela TEST_WINDOW
    python3 testes_teclas.py --lista
"""

import json
import os
import socket
import struct
import sys
import time

# imported from the source tree: leave no bytecode cache there
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from mesa import DUAS_TELAS, FUNDO, UMA_TELA, Falha, esperar, executar, perto  # noqa: E402

ALTURA_PRIMARIA = DUAS_TELAS[0][4]
# The capsule: black at 0.75 over the grey background.
CAPSULA = tuple(round(c * 0.25) for c in FUNDO)

TESTES = {}


def teste(funcao):
    TESTES[funcao.__name__] = funcao
    return funcao


def verificar(condicao, mensagem):
    if not condicao:
        raise Falha(mensagem)


# --- helpers ------------------------------------------------------------------------------------

def iniciar(mesa_args, modo="tudo", acessibilidade=None, **opcoes):
    """Without an accessibility bus nothing typed shows: one is started for mode "tudo" unless told."""
    mesa, args = mesa_args(**opcoes)
    if acessibilidade if acessibilidade is not None else modo == "tudo":
        mesa.ligar_acessibilidade()
    mesa.preferencias({"modoTeclas": modo})
    mesa.iniciar_tarvelo(args.tarvelo)
    return mesa


def teclas(mesa):
    return mesa.estado()["teclas"]


def ligar(mesa):
    codigo, _, erros = mesa.tarvelo_cli("--teclas")
    verificar(codigo == 0, f"tarvelo --teclas failed ({codigo}): {erros.strip()}")
    esperar(lambda: teclas(mesa)["ligado"], 3, "the keystroke display is on")


def tecla(mesa, *nomes):
    mesa.comando("xdotool", "key", "--delay", "40", *nomes)


def digitar(mesa, texto):
    mesa.comando("xdotool", "type", "--delay", "40", texto)


def na_raiz(quadro):
    """A core frame (y up from the primary's bottom) as root pixels (x, y, w, h)."""
    x, y, l, a = quadro
    return round(x), round(ALTURA_PRIMARIA - (y + a)), round(l), round(a)


def rotulos(mesa, esperados, prazo=3):
    return esperar(lambda: teclas(mesa)["rotulos"] == esperados and teclas(mesa)["visivel"], prazo,
                   f"the balloon holds {esperados} (it holds {teclas(mesa)['rotulos']})")


def capsula_na_tela(mesa):
    """The balloon's frame in root pixels once the capsule's dark fill and white labels show there."""
    quadro = teclas(mesa)["quadro"]
    verificar(quadro is not None, "the balloon reports no frame")
    x, y, l, a = na_raiz(quadro)

    def pintada():
        area = mesa.area(x, y, l, a)
        fundo = area.pixel(x + l // 2, y + a - 3)
        brancos = sum(1 for px in range(x + 10, x + l - 10, 2)
                      if max(area.pixel(px, y + a // 2)) > 200)
        return perto(fundo, CAPSULA, 14) and brancos >= 2
    esperar(pintada, 3, f"the dark capsule with white labels shows at {(x, y, l, a)}")
    return x, y, l, a


LINHA_DA_SENHA = "campo de senha em uso: balão escondido"


def diario_calado(mesa, antes, segredo):
    """Since `antes` lines, the log said at most that a password is in use, and never the secret."""
    linhas = mesa.tarvelo.linhas()
    novas = linhas[len(antes):]
    verificar(all(l.endswith(LINHA_DA_SENHA) for l in novas), f"the log said more while typing a password: {novas}")
    verificar(not any(segredo in l for l in linhas), "the secret is in the log")


# --- the balloon -----------------------------------------------------------------------------

@teste
def abc_em_tudo_e_um_pedaco(mesa_args):
    mesa = iniciar(mesa_args, "tudo")
    mesa.mover(600, 400)
    ligar(mesa)
    digitar(mesa, "abc")
    rotulos(mesa, ["abc"])
    x, y, l, a = capsula_na_tela(mesa)
    # Centred on the primary monitor, a tenth of the way up.
    verificar(abs(x + l / 2 - 640) <= 1 and abs((y + a) - 720) <= 1, f"the balloon is at {(x, y, l, a)}")


@teste
def ctrl_z_tres_vezes(mesa_args):
    mesa = iniciar(mesa_args, "tudo")
    mesa.mover(600, 400)
    ligar(mesa)
    tecla(mesa, "ctrl+z", "ctrl+z", "ctrl+z")
    rotulos(mesa, ["Ctrl+Z ×3"])
    _, _, l, _ = capsula_na_tela(mesa)
    tecla(mesa, "ctrl+z")
    rotulos(mesa, ["Ctrl+Z ×4"])
    verificar(teclas(mesa)["quadro"][2] >= l, "the count grows the balloon")


@teste
def so_atalhos_nao_mostra_letras(mesa_args):
    mesa = iniciar(mesa_args, "atalhos")
    mesa.mover(600, 400)
    ligar(mesa)
    digitar(mesa, "abc")
    tecla(mesa, "ctrl+s")
    rotulos(mesa, ["Ctrl+S"])
    capsula_na_tela(mesa)
    verificar(teclas(mesa)["modo"] == "atalhos", "the mode is reported")


@teste
def balao_some_depois_de_um_segundo_e_meio(mesa_args):
    mesa = iniciar(mesa_args, "atalhos")
    mesa.mover(600, 400)
    ligar(mesa)
    tecla(mesa, "ctrl+s")
    inicio = time.monotonic()
    x, y, l, a = capsula_na_tela(mesa)
    esperar(lambda: perto(mesa.pixel(x + l // 2, y + a - 3), FUNDO, 6), 4, "the balloon fades away")
    passou = time.monotonic() - inicio
    verificar(1.3 <= passou <= 3.0, f"the balloon went after {passou:.2f} s")
    verificar(not teclas(mesa)["visivel"] and teclas(mesa)["rotulos"] == [], "nothing is left")


@teste
def balao_segue_a_tela_do_ponteiro(mesa_args):
    mesa = iniciar(mesa_args, "atalhos")
    mesa.mover(1700, 300)
    ligar(mesa)
    tecla(mesa, "ctrl+s")
    x, y, l, a = capsula_na_tela(mesa)
    # Centred on the right monitor (1280 + 1024 / 2), a tenth of its height up.
    verificar(abs(x + l / 2 - 1792) <= 1 and abs((y + a) - round(768 - 76.8)) <= 1,
              f"the balloon is at {(x, y, l, a)}")
    mesa.mover(300, 300)
    tecla(mesa, "ctrl+x")
    x, y, l, a = capsula_na_tela(mesa)
    verificar(x + l < 1280, f"the balloon came back to the left monitor: {(x, y, l, a)}")


@teste
def ajustar_arrastar_e_esc_guardam_a_posicao(mesa_args):
    mesa = iniciar(mesa_args, "atalhos")
    mesa.mover(600, 400)
    codigo, _, erros = mesa.tarvelo_cli("--ajustar-teclas")
    verificar(codigo == 0, f"tarvelo --ajustar-teclas failed ({codigo}): {erros.strip()}")
    esperar(lambda: teclas(mesa)["ajustando"], 3, "the adjust mode is on")
    x, y, l, a = capsula_na_tela(mesa)
    cx, cy = x + l // 2, y + a // 2
    argv = ["xdotool", "mousemove", str(cx), str(cy), "sleep", "0.1", "mousedown", "1"]
    for _ in range(10):
        argv += ["sleep", "0.03", "mousemove_relative", "--", "20", "-30"]
    argv += ["sleep", "0.1", "mouseup", "1", "sleep", "0.1", "key", "Escape"]
    mesa.comando(*argv)
    esperar(lambda: not teclas(mesa)["ajustando"], 3, "Escape ends the adjust mode")

    with open(os.path.join(mesa.pasta, "config", "tarvelo", "preferencias.json")) as f:
        guardadas = json.load(f)
    fx, fy = guardadas.get("teclasX"), guardadas.get("teclasY")
    verificar(fx is not None and abs(fx - (0.5 + 200 / 1280)) < 0.01, f"teclasX stored as {fx}")
    verificar(fy is not None and abs(fy - (0.1 + 300 / 800)) < 0.01, f"teclasY stored as {fy}")

    ligar(mesa)
    tecla(mesa, "ctrl+s")
    rotulos(mesa, ["Ctrl+S"])
    nx, ny, nl, na = capsula_na_tela(mesa)
    verificar(abs((nx + nl / 2) - (640 + 200)) <= 2 and abs((ny + na) - (720 - 300)) <= 2,
              f"the next balloon shows where the sample was left: {(nx, ny, nl, na)}")


@teste
def tecla_segurada_repete_e_so_some_depois_de_solta(mesa_args):
    mesa = iniciar(mesa_args, "atalhos")
    mesa.mover(600, 400)
    ligar(mesa)
    inicio = time.monotonic()
    mesa.comando("xdotool", "keydown", "ctrl+z")
    try:
        def contado():
            r = teclas(mesa)["rotulos"]
            return len(r) == 1 and r[0].startswith("Ctrl+Z ×") and int(r[0].split("×")[1]) >= 10 and r
        rotulo = esperar(contado, 4, f"the held keys repeat (the balloon holds {teclas(mesa)['rotulos']})")[0]
        esperar(lambda: time.monotonic() - inicio > 1.8, 3, "time passes")
        estado = teclas(mesa)
        verificar(estado["visivel"] and len(estado["rotulos"]) == 1, f"still shown while held: {estado}")
        verificar(int(estado["rotulos"][0].split("×")[1]) > int(rotulo.split("×")[1]), "and still counting")
    finally:
        mesa.comando("xdotool", "keyup", "ctrl+z")
    solta = time.monotonic()
    esperar(lambda: not teclas(mesa)["visivel"], 4, "the balloon goes after the release")
    passou = time.monotonic() - solta
    verificar(1.2 <= passou, f"the balloon went {passou:.2f} s after the release")


def sem_foco(mesa, args):
    """A window of its own that takes the keyboard, as the user's application would."""
    mesa.janela_teste(args.janela, (200, 40, 40), (20, 20, 200, 150))
    janela = esperar(lambda: mesa.comando("xdotool", "search", "--sync", "--onlyvisible", "--class",
                                          "tarvelo_janela_teste").split(), 5, "the test window is found")[0]
    mesa.comando("xdotool", "windowfocus", "--sync", janela)


@teste
def ajustar_depois_do_balao_pega_cliques_em_toda_a_amostra_e_esc_de_qualquer_janela(mesa_args):
    mesa, args = mesa_args()
    # The hint below the sample, which is where the window took no clicks.
    mesa.preferencias({"modoTeclas": "atalhos", "teclasX": 0.5, "teclasY": 0.5})
    mesa.iniciar_tarvelo(args.tarvelo)
    mesa.mover(600, 400)
    ligar(mesa)
    tecla(mesa, "ctrl+s")
    rotulos(mesa, ["Ctrl+S"])
    mesa.tarvelo_cli("--teclas")
    esperar(lambda: not teclas(mesa)["ligado"], 3, "the keystroke display is off")

    def ajustar():
        codigo, _, erros = mesa.tarvelo_cli("--ajustar-teclas")
        verificar(codigo == 0, f"tarvelo --ajustar-teclas failed ({codigo}): {erros.strip()}")
        esperar(lambda: teclas(mesa)["ajustando"], 3, "the adjust mode is on")
        return capsula_na_tela(mesa)

    # Dragged by the lower part of the hint band, below where the balloon's window ended.
    x, y, l, a = ajustar()
    px, py = x + l // 2 - 80, y + a + 33
    argv = ["xdotool", "mousemove", str(px), str(py), "sleep", "0.1", "mousedown", "1"]
    for _ in range(5):
        argv += ["sleep", "0.03", "mousemove_relative", "--", "-20", "-10"]
    argv += ["sleep", "0.1", "mouseup", "1"]
    mesa.comando(*argv)
    nx, ny, _, _ = na_raiz(esperar(lambda: (lambda q: q if q and na_raiz(q)[0] < x - 50 else None)(teclas(mesa)["quadro"]),
                                   3, "the sample follows a drag by its hint"))
    verificar(abs(nx - (x - 100)) <= 2 and abs(ny - (y - 50)) <= 2, f"the sample went to {(nx, ny)} from {(x, y)}")

    # Escape while another window has the keyboard.
    sem_foco(mesa, args)
    mesa.comando("xdotool", "key", "Escape")
    esperar(lambda: not teclas(mesa)["ajustando"], 3, "Escape ends the adjust mode whichever window has the keyboard")
    guardadas = mesa.ler_preferencias()
    verificar(abs(guardadas.get("teclasX", 0) - (0.5 - 100 / 1280)) < 0.01, f"teclasX stored as {guardadas}")

    # The button at the bottom of the hint.
    x, y, l, a = ajustar()
    mesa.comando("xdotool", "mousemove", str(x + l // 2), str(y + a + 55), "sleep", "0.1", "click", "1")
    esperar(lambda: not teclas(mesa)["ajustando"], 3, "the button ends the adjust mode")


@teste
def sem_barramento_de_acessibilidade_nada_digitado_aparece(mesa_args):
    mesa = iniciar(mesa_args, "tudo", acessibilidade=False, telas=UMA_TELA, bandeja=True)
    esperar(mesa.icone_da_bandeja, 5, "Tarvelo's icon is embedded in the tray")
    mesa.mover(600, 400)
    ligar(mesa)
    # The text between the two would outlive the shortcut, were it shown.
    tecla(mesa, "ctrl+s")
    digitar(mesa, "abc")
    tecla(mesa, "Return")
    rotulos(mesa, ["Ctrl+S", "↩"])
    estado = teclas(mesa)
    verificar(estado["camposDeSenha"] is False and estado["modo"] == "tudo", f"the report says why: {estado}")
    esperar(lambda: "tarvelo: aviso mostrado no balão da bandeja" in mesa.tarvelo.linhas(), 3,
            "the user is told in the tray's balloon")
    ligar_de_novo = mesa.tarvelo_cli("--teclas"), mesa.tarvelo_cli("--teclas")
    verificar(all(c == 0 for c, _, _ in ligar_de_novo), "the display switches off and on")
    digitar(mesa, "de")
    verificar(mesa.tarvelo.linhas().count("tarvelo: aviso mostrado no balão da bandeja") == 1, "told once per run")


@teste
def sem_compositor_so_a_capsula_cobre_a_tela(mesa_args):
    mesa = iniciar(mesa_args, "atalhos", compositor=False)
    mesa.mover(600, 400)
    ligar(mesa)
    tecla(mesa, "ctrl+s")
    quadro = esperar(lambda: teclas(mesa)["quadro"], 3, "the balloon shows")
    x, y, l, a = na_raiz(quadro)
    esperar(lambda: max(mesa.pixel(x + l // 2, y + a - 3)) < 20, 3, "the capsule is drawn, opaque")
    # The window is 14 larger on every side; there, and in the rounded corners, the screen shows.
    for px, py in [(x - 7, y + a // 2), (x + l + 7, y + a // 2), (x + l // 2, y - 7), (x + l // 2, y + a + 7),
                   (x + 1, y + 1), (x + l - 2, y + a - 2)]:
        verificar(perto(mesa.pixel(px, py), FUNDO, 2), f"({px}, {py}) is {mesa.pixel(px, py)}, not the background")


# --- never a password on screen --------------------------------------------------------------

class Prendedor:
    """A small X client that holds the keyboard, as a password prompt does: GrabKeyboard on
    the root window over its own connection."""

    def __init__(self, display):
        numero = display.lstrip(":").split(".")[0]
        self.s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.s.connect(f"/tmp/.X11-unix/X{numero}")
        self.s.sendall(struct.pack("<BxHHHHxx", 0x6C, 11, 0, 0, 0))
        cabeca = self._ler(8)
        if cabeca[0] != 1:
            raise Falha("X refused the grabbing client")
        dados = self._ler(struct.unpack("<H", cabeca[6:8])[0] * 4)
        tam_fornecedor, n_formatos = struct.unpack("<H", dados[16:18])[0], dados[21]
        pos = 32 + tam_fornecedor + (4 - tam_fornecedor % 4) % 4 + 8 * n_formatos
        raiz = struct.unpack("<I", dados[pos:pos + 4])[0]
        # GrabKeyboard: owner-events false, the root, CurrentTime, both modes asynchronous.
        self.s.sendall(struct.pack("<BBHIIBBxx", 31, 0, 4, raiz, 0, 1, 1))
        resposta = self._ler(32)
        if resposta[0] != 1 or resposta[1] != 0:
            raise Falha(f"the keyboard grab failed: {resposta[:2]!r}")

    def _ler(self, n):
        partes = b""
        while len(partes) < n:
            parte = self.s.recv(n - len(partes))
            if not parte:
                raise Falha("X closed the grabbing client")
            partes += parte
        return partes

    def soltar(self):
        self.s.close()


@teste
def senha_com_teclado_preso_nunca_aparece(mesa_args):
    mesa = iniciar(mesa_args, "tudo")
    mesa.mover(600, 400)
    ligar(mesa)
    digitar(mesa, "ok")
    rotulos(mesa, ["ok"])
    segredo = "hunter2"
    antes = mesa.tarvelo.linhas()
    prendedor = Prendedor(mesa.display)
    try:
        mesa.comando("xdotool", "type", "--delay", "60", segredo)
        estado = esperar(lambda: (lambda t: t if t["senhaEmUso"] else None)(teclas(mesa)), 3,
                         "the grab is noticed: senhaEmUso")
        verificar(not estado["visivel"] and estado["rotulos"] == [], f"the balloon still shows {estado}")
        # Nothing ever came: no balloon appears while the prompt holds the keyboard.
        mesa.comando("xdotool", "type", "--delay", "60", segredo)
        verificar(teclas(mesa)["rotulos"] == [] and not teclas(mesa)["visivel"], "a key of the prompt showed")
        diario_calado(mesa, antes, segredo)
    finally:
        prendedor.soltar()
    verificar(any(l.endswith(LINHA_DA_SENHA) for l in mesa.tarvelo.linhas()), "the password line is logged")
    digitar(mesa, "fim")
    estado = rotulos(mesa, ["fim"])
    verificar(not teclas(mesa)["senhaEmUso"], "password mode ends with the next key that reaches us")


@teste
def campo_de_senha_gtk_nunca_aparece(mesa_args):
    mesa, args = mesa_args()
    # A session bus of its own, with the accessibility bus, for Tarvelo and the GTK window.
    mesa.extra.update({"NO_AT_BRIDGE": "0", "GTK_MODULES": "gail:atk-bridge"})
    mesa.ligar_acessibilidade()
    mesa.preferencias({"modoTeclas": "tudo"})
    mesa.iniciar_tarvelo(args.tarvelo)
    gtk = mesa._iniciar("gtk", ["/usr/bin/python3", os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                                 "senha_gtk.py"), "100", "100"])
    esperar(lambda: "pronta" in gtk.linhas(), 10, "the GTK window is shown")
    janela = esperar(lambda: mesa.comando("xdotool", "search", "--name", "Tarvelo senha").split(), 5,
                     "the GTK window is found")[0]
    mesa.comando("xdotool", "windowfocus", "--sync", janela)
    x, y, _, _ = (int(v) for v in mesa.comando("xdotool", "getwindowgeometry", "--shell", janela)
                  .replace("=", " ").split()[1::2][1:5])

    ligar(mesa)
    # The normal entry, then the password entry below it.
    mesa.mover(x + 150, y + 20)
    mesa.clicar("esquerdo")
    digitar(mesa, "abc")
    rotulos(mesa, ["abc"])

    mesa.mover(x + 150, y + 80)
    mesa.clicar("esquerdo")
    esperar(lambda: teclas(mesa)["senhaEmUso"], 3, "the password field is noticed: senhaEmUso")
    segredo = "hunter2"
    antes = mesa.tarvelo.linhas()
    mesa.comando("xdotool", "type", "--delay", "60", segredo)
    estado = teclas(mesa)
    verificar(estado["rotulos"] == [] and not estado["visivel"], f"the password showed: {estado}")
    diario_calado(mesa, antes, segredo)

    mesa.mover(x + 150, y + 20)
    mesa.clicar("esquerdo")
    esperar(lambda: not teclas(mesa)["senhaEmUso"], 3, "leaving the field ends password mode")
    digitar(mesa, "xyz")
    rotulos(mesa, ["xyz"])


if __name__ == "__main__":
    sys.exit(executar(TESTES))
