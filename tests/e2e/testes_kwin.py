# Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end tests of Tarvelo on KDE Plasma's Wayland session: the real binary on a headless
KWin 5.27, beside a native Wayland window, judged by KWin's screenshots, by what the native
window gets and by what `tarvelo --estado` and the log say. One KWin serves all of them.

    python3 testes_kwin.py [NAME…] --tarvelo BINARY --wlcliente WINDOW --injetar INPUT_TOOL
"""

import json
import math
import os
import subprocess
import sys

# imported from the source tree: leave no bytecode cache there
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from kwin import TECLAS, executar  # noqa: E402
from mesa import AMARELO, esperar, perto  # noqa: E402
from testes_destaque import RAIO_MEDIO, encerrar, pontos_do_anel, verificar  # noqa: E402

SCRIPT = "tarvelo-ponteiro"
# what the test client paints its window with
AZUL_DO_CLIENTE = (0x20, 0x40, 0xc0)
# the paused timer's digits
CINZA_DA_PAUSA = (166, 166, 166)

TESTES = {}


def teste(funcao):
    TESTES[funcao.__name__] = funcao
    return funcao


def anel_em(mesa, cx, cy, cor=AMARELO):
    """Whether the ring's outline is drawn around (cx, cy): most of its points have its colour."""
    area = mesa.area(cx - RAIO_MEDIO - 4, cy - RAIO_MEDIO - 4, 2 * RAIO_MEDIO + 9, 2 * RAIO_MEDIO + 9)
    pontos = [p for p in pontos_do_anel(cx, cy, RAIO_MEDIO) if area.contem(*p)]
    return sum(perto(area.pixel(*p), cor, 60) for p in pontos) >= 0.75 * len(pontos)


def tem_cor(mesa, x, y, largura, altura, cor):
    """Whether some pixels of the area are near the colour (a text, an icon)."""
    area = mesa.area(x, y, largura, altura)
    return sum(perto(area.pixel(px, py), cor, 40)
               for px in range(area.x, area.x + area.largura, 2) for py in range(area.y, area.y + area.altura, 2)) >= 5


def tem_branco(mesa, x, y, largura, altura):
    return tem_cor(mesa, x, y, largura, altura, (255, 255, 255))


def iniciar(mesa, args):
    tarvelo = mesa.iniciar_tarvelo(args.tarvelo, prazo=20)
    estado = mesa.estado()
    fontes = estado["fontes"]
    verificar(fontes == {"sobreposicao": "camadas", "destaque": "camadas", "balao": "camadas", "ponteiro": "kwin",
                        "atalhos": "kglobalaccel", "teclas": "janelasX"},
              f"--estado names other sources on KWin: {fontes}")
    verificar(estado["teclas"]["soJanelasX"], "--estado does not say that only keys typed into X windows show")
    esperar(lambda: mesa.kwin_tem_script(SCRIPT), 5, "KWin runs our pointer script")
    return tarvelo


def ligado(mesa):
    return mesa.estado()["claranto"]["ligado"]


# First of all: once Tarvelo has held a combination, KDE keeps it for Tarvelo after it quits.
@teste
def atalho_de_outro_programa_da_a_linha_do_diario(mesa, args):
    # another program registers Ctrl+Alt+Super+L first, the way KDE programs do, and gives
    # it up as it ends
    outro = mesa._iniciar("outro", [sys.executable, "-c", OUTRO_PROGRAMA])
    esperar(lambda: "pronto" in outro.linhas() or not outro.vivo(), 10, "the other program registers")
    verificar("pronto" in outro.linhas(), f"the other program holds no Ctrl+Alt+Super+L: {outro.linhas()[-3:]}")
    tarvelo = iniciar(mesa, args)
    linha = "ravessa: atalho Ctrl+Alt+Super+L: não registrou (1)"
    # ten attempts a second apart
    esperar(lambda: linha in tarvelo.linhas(), 15, f"the log says: {linha}")
    atalhos = {a["tecla"]: a["registrado"] for a in mesa.estado()["atalhos"]}
    verificar(atalhos == {"L": False, "R": True, "T": True, "Y": True, "H": True, "Z": True},
              f"the hotkeys' state: {json.dumps(atalhos)}")
    verificar(sum(linha in l for l in tarvelo.linhas()) == 1, "the log line shows more than once")
    encerrar(mesa, tarvelo)


OUTRO_PROGRAMA = r"""
import dbus
from gi.repository import GLib
bus = dbus.SessionBus()
ka = dbus.Interface(bus.get_object('org.kde.kglobalaccel', '/kglobalaccel'), 'org.kde.KGlobalAccel')
acao = dbus.Array(['outro', 'segura', 'Outro', 'Holds a key'], signature='s')
ka.doRegister(acao)
META, CTRL, ALT, L = 0x10000000, 0x04000000, 0x08000000, 0x4c
teclas = ka.setShortcut(acao, dbus.Array([META | CTRL | ALT | L], signature='i'), dbus.UInt32(2 | 4))
assert list(teclas) == [META | CTRL | ALT | L], teclas
print('pronto', flush=True)
loop = GLib.MainLoop()
GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, 15, lambda: (ka.unRegister(acao), loop.quit()) and False)
loop.run()
"""


@teste
def anel_segue_o_ponteiro_do_kwin_e_a_janela_nativa_recebe_o_ponteiro_e_os_cliques(mesa, args):
    janela = mesa.janela_nativa(args.wlcliente)
    # KWin centres a new window: the middle of the screen is the native window's
    esperar(lambda: perto(mesa.pixel(640, 400), AZUL_DO_CLIENTE, 8), 5, "the native window shows in the middle")
    tarvelo = iniciar(mesa, args)
    mesa.mover(200, 150)
    mesa.alternar()
    esperar(lambda: ligado(mesa), 3, "the highlight is on")
    for x, y in ((200, 150), (640, 400), (1100, 650)):
        mesa.mover(x, y)
        esperar(lambda: anel_em(mesa, x, y), 3, f"the ring shows around the pointer at ({x}, {y})")
    verificar(not anel_em(mesa, 200, 150) and not anel_em(mesa, 640, 400), "a ring is left behind")
    # the overlay over the whole screen takes none of the pointer's events
    antes = len(janela.linhas())
    mesa.mover(600, 380)
    mesa.clicar()
    mesa.clicar("direito")
    mesa.clicar()
    eventos = esperar(lambda: (lambda e: e if e.count("EV button 0x110 up") == 2 else None)(janela.linhas()[antes:]),
                      3, "the native window gets both left clicks")
    verificar(any(e.startswith("EV enter") for e in eventos), f"the native window got no enter: {eventos[:5]}")
    verificar(eventos.count("EV button 0x110 down") == 2 and eventos.count("EV button 0x111 down") == 1,
              f"the native window missed clicks: {[e for e in eventos if 'button' in e]}")
    esperar(lambda: anel_em(mesa, 600, 380), 3, "the ring is over the native window")
    encerrar(mesa, tarvelo)


@teste
def so_o_kwin_move_o_anel(mesa, args):
    """Our object on the bus believes KWin alone: another program's word moves nothing."""
    tarvelo = iniciar(mesa, args)
    mesa.mover(400, 300)
    # to each of Tarvelo's connections, since the reports have one of their own: answered once
    # handled, and had it been believed, the highlight would now start there
    aceitos = 0
    for nome in nomes_no_barramento(mesa, tarvelo.pid):
        r = subprocess.run(["gdbus", "call", "--session", "-d", nome, "-o", "/tarvelo/ponteiro",
                            "-m", "org.tarvelo.Ponteiro.Relatar", "mexeu 900 600"],
                           env=mesa.ambiente(), capture_output=True, text=True, timeout=10)
        aceitos += r.returncode == 0
    verificar(aceitos == 1, f"{aceitos} of Tarvelo's bus connections took the report, not one")
    mesa.alternar()
    esperar(lambda: anel_em(mesa, 400, 300), 3, "the ring shows at the real pointer")
    verificar(not anel_em(mesa, 900, 600), "a message from another program moved the ring")
    encerrar(mesa, tarvelo)


def nomes_no_barramento(mesa, pid):
    """The unique bus names of the connections process `pid` holds."""
    saida = mesa.comando("gdbus", "call", "--session", "-d", "org.freedesktop.DBus", "-o", "/org/freedesktop/DBus",
                         "-m", "org.freedesktop.DBus.ListNames")
    nomes = []
    for nome in saida.replace("(", "").replace(")", "").replace("[", "").replace("]", "").split(","):
        nome = nome.strip().strip("'")
        if not nome.startswith(":"):
            continue
        r = subprocess.run(["gdbus", "call", "--session", "-d", "org.freedesktop.DBus", "-o", "/org/freedesktop/DBus",
                            "-m", "org.freedesktop.DBus.GetConnectionUnixProcessID", nome],
                           env=mesa.ambiente(), capture_output=True, text=True, timeout=10)
        if r.returncode == 0 and r.stdout.strip() == f"(uint32 {pid},)":
            nomes.append(nome)
    verificar(nomes, f"Tarvelo ({pid}) holds no connection to the session bus")
    return nomes


@teste
def atalho_com_a_janela_nativa_em_foco_alterna_e_ela_nao_ve_a_letra(mesa, args):
    janela = mesa.janela_nativa(args.wlcliente)
    tarvelo = iniciar(mesa, args)
    esperar(lambda: all(a["registrado"] for a in mesa.estado()["atalhos"]), 5, "the five hotkeys are registered")
    # the native window has the keyboard: it sees a plain letter
    mesa.combinacao("l")
    esperar(lambda: "EV key 38 down" in janela.linhas(), 3, "the native window gets a plain L")
    verificar(not ligado(mesa), "a plain L switched the highlight on")
    antes = len(janela.linhas())
    mesa.combinacao("ctrl", "alt", "super", "l")
    esperar(lambda: ligado(mesa), 3, "Ctrl+Alt+Super+L switches the highlight on")
    verificar("EV key 38 down" not in janela.linhas()[antes:], "the native window got the L of the hotkey")
    mesa.combinacao("ctrl", "alt", "super", "l")
    esperar(lambda: not ligado(mesa), 3, "Ctrl+Alt+Super+L again switches it off")
    verificar(janela.vivo(), "the native window is still there")
    encerrar(mesa, tarvelo)


@teste
def ao_sair_nenhum_script_fica_e_o_de_uma_copia_caida_e_trocado(mesa, args):
    # a copy that crashed left its script loaded, reporting to no one
    resto = os.path.join(mesa.pasta, "resto.js")
    with open(resto, "w") as f:
        f.write("print('left behind');\n")
    mesa.comando("gdbus", "call", "--session", "-d", "org.kde.KWin", "-o", "/Scripting",
                 "-m", "org.kde.kwin.Scripting.loadScript", resto, SCRIPT)
    verificar(mesa.kwin_tem_script(SCRIPT), "the stale script is loaded")
    tarvelo = iniciar(mesa, args)
    verificar(any("substituído" in linha for linha in tarvelo.linhas()),
              f"the log does not tell of the stale script: {tarvelo.linhas()}")
    mesa.mover(500, 500)
    mesa.alternar()
    mesa.mover(640, 400)
    esperar(lambda: anel_em(mesa, 640, 400), 3, "the ring follows the pointer through the new script")
    encerrar(mesa, tarvelo)
    verificar(not mesa.kwin_tem_script(SCRIPT), "Tarvelo quit and its script is still loaded in KWin")
    pasta = os.path.join(mesa.pasta, "runtime", "tarvelo")
    restos = [n for n in os.listdir(pasta) if n.startswith(SCRIPT)] if os.path.isdir(pasta) else []
    verificar(not restos, f"the script's file is left behind: {restos}")


@teste
def capsula_do_cronometro_fica_sobre_a_janela_nativa_e_recebe_o_clique(mesa, args):
    # a native window over the whole screen, which has the focus
    janela = mesa.janela_nativa(args.wlcliente, 1280, 800)
    esperar(lambda: perto(mesa.pixel(1200, 60), AZUL_DO_CLIENTE, 8), 5, "the native window covers the screen")
    tarvelo = iniciar(mesa, args)
    estado = json.loads(mesa.tarvelo_cli("--cronometro", "5")[1])["cronometro"]
    verificar(estado["capsula"]["visivel"], f"the capsule does not show: {estado}")
    x, y, largura, altura = estado["capsula"]["quadro"]
    # core points (y up from the bottom of the screen) to the screen's
    cx, cy = x + largura // 2, 800 - (y + altura // 2)
    # KWin maps the X window a little later than Tarvelo shows it
    esperar(lambda: tem_branco(mesa, cx - largura // 2, 800 - y - altura, largura, altura), 3,
            "the capsule's text shows above the native window")
    # a click on the native window raises it, and the capsule stays above it
    antes = len(janela.linhas())
    mesa.mover(300, 500)
    mesa.clicar()
    esperar(lambda: "EV button 0x110 up" in janela.linhas()[antes:], 3, "the native window gets its click")
    verificar(tem_branco(mesa, cx - largura // 2, 800 - y - altura, largura, altura),
              "the capsule went below the native window when it was clicked")
    # in one go: XWayland's pointer is made anew for each input device KWin is given
    mesa.injetar("abs", cx - 2, cy - 2, "sleep", 30, "abs", cx, cy, "sleep", 30, "click")
    esperar(lambda: mesa.estado()["cronometro"]["pausado"], 3, "a click on the capsule pauses the timer")
    # by now KWin has long restacked after the native window's click
    esperar(lambda: tem_cor(mesa, cx - largura // 2, 800 - y - altura, largura, altura, CINZA_DA_PAUSA), 3,
            "after the native window's click the paused capsule still shows above it")
    mesa.tarvelo_cli("--cronometro", "parar")
    encerrar(mesa, tarvelo)


@teste
def balao_fica_sobre_a_janela_nativa_e_deixa_passar_o_clique(mesa, args):
    # a native window as wide as the screen, under where the balloon shows
    janela = mesa.janela_nativa(args.wlcliente, 1280, 800)
    esperar(lambda: perto(mesa.pixel(640, 700), AZUL_DO_CLIENTE, 8), 5, "the native window covers the screen")
    tarvelo = iniciar(mesa, args)
    mesa.tarvelo_cli("--teclas")
    esperar(lambda: mesa.estado()["teclas"]["ligado"], 3, "the keystroke balloon is on")
    # keys typed into XWayland are the ones a Wayland session lets us see; by default only
    # combinations show
    mesa.comando("xdotool", "key", "--delay", "40", "ctrl+shift+k")
    teclas = esperar(lambda: (lambda t: t if t["visivel"] else None)(mesa.estado()["teclas"]), 3,
                     "the balloon shows the keys")
    x, y, largura, altura = (round(v) for v in teclas["quadro"])
    topo = 800 - (y + altura)
    esperar(lambda: tem_branco(mesa, x, topo, largura, altura), 3, "the balloon's keys show above the native window")
    antes = len(janela.linhas())
    cx, cy = x + largura // 2, topo + altura // 2
    mesa.mover(cx, cy)
    mesa.clicar()
    eventos = esperar(lambda: (lambda e: e if "EV button 0x110 up" in e else None)(janela.linhas()[antes:]), 3,
                      "a click on the balloon reaches the native window")
    verificar("EV button 0x110 down" in eventos, f"the native window missed the press: {eventos[-5:]}")
    verificar(mesa.estado()["teclas"]["visivel"] and tem_branco(mesa, x, topo, largura, altura),
              "the balloon went away under the click")
    encerrar(mesa, tarvelo)


@teste
def desenho_abre_na_tela_do_ponteiro_desenha_e_tem_o_teclado(mesa, args):
    # a native window has the keyboard when drawing starts
    janela = mesa.janela_nativa(args.wlcliente, 300, 200)
    tarvelo = iniciar(mesa, args)
    mesa.mover(900, 600)
    desenho = json.loads(mesa.tarvelo_cli("--desenhar")[1])["desenho"]
    verificar(desenho["aberto"] and desenho["tela"] == [0, 0, 1280, 800], f"drawing mode: {desenho}")
    esperar(lambda: tem_branco(mesa, 340, 0, 600, 60), 3, "the drawing toolbar shows at the top")
    mesa.injetar("abs", 198, 648, "sleep", 30, "abs", 200, 650, "sleep", 30, "down", 272, "sleep", 30, "rel", 20, 0, "sleep", 30, "rel", 20, 5, "sleep", 30, "rel", 30, 10,
                 "sleep", 30, "up", 272)
    esperar(lambda: mesa.estado()["desenho"]["tracos"] == 1, 3, "a drag draws a stroke")
    # the keyboard is the canvas's: a key of its own, then Escape
    antes = len(janela.linhas())
    mesa.injetar("sleep", 200, "key", TECLAS["w"])
    esperar(lambda: mesa.estado()["desenho"]["quadro"] == "branco", 3, "W turns the canvas into a whiteboard")
    mesa.injetar("sleep", 200, "key", TECLAS["esc"])
    esperar(lambda: not mesa.estado()["desenho"]["aberto"], 3, "Escape closes drawing mode")
    teclas = [e for e in janela.linhas()[antes:] if e.startswith("EV key")]
    verificar(not teclas, f"the native window got the drawing's keys: {teclas}")
    encerrar(mesa, tarvelo)


@teste
def menu_abre_no_ponteiro_e_diz_que_as_teclas_sao_so_das_janelas_x(mesa, args):
    tarvelo = iniciar(mesa, args)
    # high enough on the screen for the whole menu to fit below the pointer
    mesa.mover(700, 60)
    mesa.tarvelo_cli("--menu")
    niveis = esperar(lambda: (lambda m: m["aberto"] and m["niveis"])(mesa.estado()["menu"]), 3, "the menu opens")
    x, y, largura, altura = niveis[0][0]["quadro"]
    topo_x, topo_y = x, 800 - (y + altura)
    verificar(abs(topo_x - 700) <= 12 and abs(topo_y - 60) <= 12,
              f"the menu opens at KWin's pointer (700, 60), its header's top-left is ({topo_x}, {topo_y})")
    titulos = [i["titulo"] for i in niveis[0]]
    # in the language the desk's locale picks
    verificar({"No Wayland, só aparecem as teclas digitadas em janelas X11.",
               "On Wayland, only keys typed into X11 windows show."} & set(titulos),
              f"the keystroke rows do not say that only keys typed into X windows show: {titulos}")
    encerrar(mesa, tarvelo)


if __name__ == "__main__":
    sys.exit(executar(TESTES))
