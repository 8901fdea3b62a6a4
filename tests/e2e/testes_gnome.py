# Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end tests on GNOME's Wayland session (headless GNOME Shell 43): the real binary under
XWayland beside native Wayland windows, judged by the Shell's screenshots, what the native
window reports and `tarvelo --estado`. One Shell runs the whole file, in this order (the
extension is installed halfway, as a user would):

    python3 testes_gnome.py [NAME...] --tarvelo BINARY --janela TEST_WINDOW

TARVELO_VEZES_DESENHO=20 opens drawing mode that many times in a row instead of twice (to
measure that it gets the keyboard every time).
"""

import json
import os
import subprocess
import sys

import time

import dbus

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import gnome  # noqa: E402
from gnome import executar  # noqa: E402
from mesa import AMARELO, Falha, esperar, perto  # noqa: E402
from testes_destaque import ESCURECIMENTO, RAIO_MEDIO, verificar  # noqa: E402
from testes_destaque import RAIO_HOLOFOTE_MEDIO as RAIO_HOLOFOTE  # noqa: E402

UUID = "tarvelo@sorvanta.com"
VERMELHO_NATIVO = (255, 0, 0)
# x, y, width, height of the native window: all of the screen below the top bar, where a
# screen-sized X window would take every click after the pointer crossed the bar.
QUADRO = (0, 32, 1280, 768)

TESTES = {}


def teste(funcao):
    TESTES[funcao.__name__] = funcao
    return funcao


def anel_em(foto, cx, cy, cor=AMARELO, raio=RAIO_MEDIO):
    """The ring's stroke crosses each of the four rays from (cx, cy) near its radius."""
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        if not any(perto(foto.pixel(cx + dx * k, cy + dy * k), cor, 40) for k in range(raio - 4, raio + 5)):
            return False
    return True


def janela_nativa(mesa, args):
    janela = mesa.janela_nativa(args.janela, VERMELHO_NATIVO, QUADRO)
    return janela


def notificacoes_do_tarvelo(mesa):
    valor = mesa.avaliar("Main.messageTray.getSources().filter(s => s.title === 'Tarvelo')"
                         ".reduce((n, s) => n + s.notifications.length, 0)")
    return int(valor) if valor is not None else -1


@teste
def sem_extensao_diz_uma_vez_como_ativar(mesa, args):
    tarvelo = mesa.iniciar_tarvelo(args.tarvelo)
    fontes = mesa.estado()["fontes"]
    verificar(fontes == {"sobreposicao": "x11", "destaque": "x11", "balao": "x11", "ponteiro": "x11",
                        "atalhos": "x11", "teclas": "janelasX"},
              f"without the extension XWayland's own sources serve: {fontes}")
    esperar(lambda: notificacoes_do_tarvelo(mesa) >= 1, 5, "the Shell shows Tarvelo's notice")
    corpo = mesa.avaliar("Main.messageTray.getSources().find(s => s.title === 'Tarvelo').notifications[0].bannerBodyText")
    verificar(corpo and "tarvelo --instalar-extensao" in corpo and f"gnome-extensions enable {UUID}" in corpo,
              f"the notice gives the steps: {corpo}")
    # Other notices of the run (none is due) must not repeat this one.
    mesa.alternar()
    mesa.alternar()
    verificar(notificacoes_do_tarvelo(mesa) == 1, "told once")
    verificar(sum("sem a extensão do Tarvelo" in l for l in tarvelo.linhas()) == 1, "logged once")


@teste
def instalar_extensao_sem_tarvelo_aberto_e_ativar(mesa, args):
    codigo, saida, erros = mesa.tarvelo_cli("--instalar-extensao")
    verificar(codigo == 0, f"--instalar-extensao failed ({codigo}): {erros}")
    pasta = os.path.join(mesa.pasta, "dados", "gnome-shell", "extensions", UUID)
    verificar(pasta in saida and f"gnome-extensions enable {UUID}" in saida and "Log out" in saida,
              f"it says where and what to do next: {saida}")
    for nome in ("metadata.json", "extension.js", "servico.js"):
        verificar(os.path.isfile(os.path.join(pasta, nome)), f"{nome} is installed")
    # Logging in again: the Shell reads the new extension and Tarvelo starts anew.
    mesa.tarvelo.parar()
    mesa.ativar_extensao(UUID)
    mesa.iniciar_tarvelo(args.tarvelo)
    fontes = mesa.estado()["fontes"]
    verificar(fontes == {"sobreposicao": "x11", "destaque": "gnome", "balao": "gnome", "ponteiro": "gnome",
                        "atalhos": "gnome", "teclas": "janelasX"},
              f"the extension serves the pointer and the hotkeys and shows the overlays: {fontes}")


@teste
def anel_segue_sobre_janela_nativa_que_recebe_entrada_e_cliques(mesa, args):
    janela = janela_nativa(mesa, args)
    mesa.alternar()
    x, y, largura, altura = QUADRO
    # Across the top bar first, then clicks as a hand gives them, at once after long moves:
    # an X window of ours under the pointer takes some of them.
    mesa.mover(640, 10)
    pontos = [(640, 300), (500, 400), (900, 250), (300, 650), (1100, 700)]
    for i, (px, py) in enumerate(pontos):
        botao = ("esquerdo", "direito")[i % 2]
        antes = len([l for l in janela.linhas() if l.startswith("clique")])
        mesa.mover(px, py)
        mesa.clicar(botao)
        esperar(lambda: len([l for l in janela.linhas() if l.startswith("clique")]) > antes, 2,
                f"the native window gets the {botao} click at ({px}, {py})")
        ultimo = [l for l in janela.linhas() if l.startswith("clique")][-1]
        # Wayland windows know only their own coordinates.
        verificar(ultimo == f"clique {botao} {px - x} {py - y}", f"unexpected click {ultimo}")
    esperar(lambda: anel_em(mesa.tela(), px, py), 3, f"the ring shows around ({px}, {py}) over the native window")
    nx, ny = 700, 500
    mesa.mover(nx, ny)
    foto = esperar(lambda: (lambda f: f if anel_em(f, nx, ny) else None)(mesa.tela()), 3, "the ring follows the pointer")
    verificar(not anel_em(foto, px, py), "the ring left its old place")
    # Anything of ours under the pointer would take it from the window now and then.
    verificar(janela.linhas().count("entrou") == 1, f"the native window kept the pointer: {janela.linhas()}")


@teste
def atalho_com_janela_nativa_em_foco_nao_chega_a_ela(mesa, args):
    janela = janela_nativa(mesa, args)
    mesa.mover(QUADRO[0] + 100, QUADRO[1] + 100)
    mesa.clicar("esquerdo")
    mesa.tecla(30)  # a plain A reaches the focused native window
    esperar(lambda: "tecla A" in janela.linhas(), 3, "the native window has the keyboard")
    ligado = mesa.estado()["claranto"]["ligado"]
    mesa.atalho("l")
    esperar(lambda: mesa.estado()["claranto"]["ligado"] != ligado, 3, "Ctrl+Alt+Super+L switches the highlight")
    mesa.atalho("l")
    esperar(lambda: mesa.estado()["claranto"]["ligado"] == ligado, 3, "and back")
    teclas = [l for l in janela.linhas() if l.startswith("tecla")]
    verificar(teclas == ["tecla A"], f"the native window got no press of the hotkey's letter: {teclas}")
    registrados = {a["tecla"]: a["registrado"] for a in mesa.estado()["atalhos"]}
    verificar(len(registrados) == 6 and all(registrados.values()), f"every hotkey is registered: {registrados}")


KEY_A, KEY_W, KEY_ESC, KEY_DOWN = 30, 17, 1, 108


def abrir_desenho_e_fechar_com_escape(mesa, janela):
    """Drawing opens over the focused native window, W and Escape reach the canvas and none
    of the native window; it gets the keyboard back after."""
    antes = len(janela.linhas())
    desenho = json.loads(mesa.tarvelo_cli("--desenhar")[1])["desenho"]
    verificar(desenho["aberto"] and desenho["quadro"] != "branco", f"drawing mode opens: {desenho}")
    mesa.tecla(KEY_W)
    esperar(lambda: mesa.estado()["desenho"]["quadro"] == "branco", 3, "W turns the canvas into a whiteboard")
    mesa.tecla(KEY_ESC)
    esperar(lambda: not mesa.estado()["desenho"]["aberto"], 3, "Escape closes drawing mode")
    teclas = [l for l in janela.linhas()[antes:] if l.startswith("tecla")]
    verificar(not teclas, f"the native window got none of the drawing's keys: {teclas}")
    mesa.tecla(KEY_A)
    esperar(lambda: "tecla A" in janela.linhas()[antes:], 3, "the native window has the keyboard again")


def janela_nativa_em_foco(mesa, args):
    """A native window under the pointer, focused by a click, with the keyboard."""
    janela = janela_nativa(mesa, args)
    mesa.mover(QUADRO[0] + 300, QUADRO[1] + 300)
    mesa.clicar("esquerdo")
    mesa.tecla(KEY_A)
    esperar(lambda: "tecla A" in janela.linhas(), 3, "the native window has the keyboard")
    return janela


@teste
def desenho_sobre_janela_nativa_em_foco_tem_o_teclado(mesa, args):
    janela = janela_nativa_em_foco(mesa, args)
    # Twice: the second opening starts from the focus the first one gave back.
    for _ in range(int(os.environ.get("TARVELO_VEZES_DESENHO", "2"))):
        abrir_desenho_e_fechar_com_escape(mesa, janela)
    # The hotkeys still work while the extension holds the keyboard, and a combination with
    # Control is forwarded (as the modifiers are) without harm.
    antes = len(janela.linhas())
    mesa.tarvelo_cli("--desenhar")
    mesa.atalho("r")
    esperar(lambda: not mesa.estado()["desenho"]["aberto"], 3, "Ctrl+Alt+Super+R closes drawing mode")
    teclas = [l for l in janela.linhas()[antes:] if l.startswith("tecla")]
    verificar(not teclas, f"the native window got none of the hotkey's keys: {teclas}")


def menus_abertos(mesa):
    """Tarvelo's popup windows on the screen, as (x, y, width, height)."""
    valor = mesa.avaliar("JSON.stringify(global.get_window_actors().map(a => a.meta_window)"
                         ".filter(w => w.get_wm_class() === 'tarvelo' && w.is_override_redirect())"
                         ".map(w => w.get_frame_rect()).filter(r => r.width > 100 && r.height > 100)"
                         ".map(r => [r.x, r.y, r.width, r.height]))")
    return [tuple(r) for r in json.loads(json.loads(valor))] if valor else []


@teste
def icone_na_barra_liga_o_destaque_e_abre_o_menu_no_ponteiro(mesa, args):
    janela_nativa(mesa, args)
    valor = esperar(lambda: mesa.avaliar(
        "const b = Main.panel.statusArea.tarvelo; const [x, y] = b.get_transformed_position();"
        "b.visible ? [x, y, b.width, b.height].map(Math.round).join(',') : null"), 3, "our icon is in the top bar")
    x, y, largura, altura = map(int, valor.strip('"').split(","))
    icone = mesa.avaliar("Main.panel.statusArea.tarvelo.get_child_at_index(0).gicon !== null")
    verificar(icone == "true", "the icon shows Tarvelo's picture")
    ligado = mesa.estado()["claranto"]["ligado"]
    cx, cy = x + largura // 2, y + altura // 2
    mesa.mover(cx, cy)
    mesa.clicar("esquerdo")
    esperar(lambda: mesa.estado()["claranto"]["ligado"] != ligado, 3, "a click on the icon switches the highlight")
    verificar(menus_abertos(mesa) == [], "no menu before the right click")
    mesa.clicar("direito")
    menus = esperar(lambda: menus_abertos(mesa), 3, "a right click on the icon opens the menu")
    mx, my, ml, ma = menus[0]
    # At the pointer, moved inside the screen where it would not fit.
    verificar(mx <= cx <= mx + ml and my <= cy + 40, f"the menu {menus[0]} opens at the pointer ({cx}, {cy})")
    # It holds no grab over the Shell's bar: a click on the icon closes it, and switches nothing.
    mesa.clicar("esquerdo")
    esperar(lambda: menus_abertos(mesa) == [], 3, "a click on the icon closes the menu")
    verificar(mesa.estado()["claranto"]["ligado"] != ligado, "the click that closed the menu switched nothing")


@teste
def menu_sobre_janela_nativa_em_foco_tem_o_teclado(mesa, args):
    janela = janela_nativa_em_foco(mesa, args)
    antes = len(janela.linhas())
    mesa.tarvelo_cli("--menu")
    esperar(lambda: menus_abertos(mesa), 3, "--menu opens the menu")
    mesa.tecla(KEY_DOWN)
    mesa.tecla(KEY_ESC)
    esperar(lambda: menus_abertos(mesa) == [], 3, "Escape closes the menu")
    teclas = [l for l in janela.linhas()[antes:] if l.startswith("tecla")]
    verificar(not teclas, f"the native window got none of the menu's keys: {teclas}")
    mesa.tecla(KEY_A)
    esperar(lambda: "tecla A" in janela.linhas()[antes:], 3, "the native window has the keyboard again")
    # A click on the native window outside the menu closes it, and that window keeps the keys.
    mesa.tarvelo_cli("--menu")
    mx, my, ml, ma = esperar(lambda: menus_abertos(mesa), 3, "--menu opens the menu again")[0]
    fora = (mx + ml + 100, my + ma // 2) if mx + ml + 100 < QUADRO[2] else (mx - 100, my + ma // 2)
    mesa.mover(*fora)
    mesa.clicar("esquerdo")
    esperar(lambda: menus_abertos(mesa) == [], 3, f"a click at {fora} outside the menu closes it")
    depois = len(janela.linhas())
    mesa.tecla(KEY_A)
    esperar(lambda: "tecla A" in janela.linhas()[depois:], 3, "the clicked window has the keyboard")


@teste
def extensao_religada_volta_a_servir_o_tarvelo_aberto(mesa, args):
    # As around a screen lock: the Shell disables its extensions and enables them again.
    janela_nativa(mesa, args)
    mesa.desativar_extensao(UUID)
    esperar(lambda: mesa.avaliar("Main.panel.statusArea.tarvelo === undefined") == "true", 3,
            "the icon goes with the extension")
    mesa.ativar_extensao(UUID)
    esperar(lambda: mesa.avaliar("Main.panel.statusArea.tarvelo?.visible === true") == "true", 3,
            "the icon comes back")
    ligado = mesa.estado()["claranto"]["ligado"]
    mesa.atalho("l")
    esperar(lambda: mesa.estado()["claranto"]["ligado"] != ligado, 3, "the hotkeys were taken again")
    if not mesa.estado()["claranto"]["ligado"]:
        mesa.alternar()
    mesa.mover(500, 500)
    esperar(lambda: anel_em(mesa.tela(), 500, 500), 3, "the ring follows the pointer again")


# The balloon's capsule: black at 0.75 over the native window's red.
CAPSULA_SOBRE_VERMELHO = (64, 0, 0)


def teclas(mesa):
    return mesa.estado()["teclas"]


def capsula(mesa):
    """The balloon's frame on the screen as (x, y, width, height), y down; None while hidden."""
    quadro = teclas(mesa)["quadro"]
    if quadro is None:
        return None
    x, y, largura, altura = quadro
    return round(x), round(gnome.ALTURA - (y + altura)), round(largura), round(altura)


def capsula_mostrada(mesa):
    """The balloon's frame once the screen shows its capsule at both ends of it; None before."""
    quadro = capsula(mesa)
    if quadro is None:
        return None
    x, y, largura, altura = quadro
    foto = mesa.tela()
    pontas = ((x + 8, y + altura // 2), (x + largura - 8, y + altura // 2))
    fora = ((x - 24, y + altura // 2), (x + largura + 24, y + altura // 2))
    if all(perto(foto.pixel(*p), CAPSULA_SOBRE_VERMELHO, 12) for p in pontas) and \
            all(perto(foto.pixel(*p), VERMELHO_NATIVO, 2) for p in fora):
        return quadro
    return None


def ligar_teclas(mesa):
    if not teclas(mesa)["ligado"]:
        mesa.tarvelo_cli("--teclas")
    esperar(lambda: teclas(mesa)["ligado"], 3, "the keystroke display is on")


def teclar(mesa, *nomes):
    """Keys through XWayland's XTEST: Tarvelo sees them whichever window has the focus."""
    mesa.comando("xdotool", "key", "--delay", "20", *nomes)


@teste
def balao_de_teclas_sobre_janela_nativa_deixa_o_ponteiro_e_os_cliques(mesa, args):
    # Nothing else of ours on the screen; the pointer on the top bar while the window opens:
    # it enters once, below.
    if mesa.estado()["claranto"]["ligado"]:
        mesa.alternar()
    mesa.mover(640, 10)
    janela = janela_nativa(mesa, args)
    ligar_teclas(mesa)
    x0, y0, _, _ = QUADRO

    def cliques():
        return [l for l in janela.linhas() if l.startswith("clique")]

    # Each round shows the balloon anew or changes it under the pointer (one key that
    # lengthens it, a repeat that counts, keys faster than the frames), then crosses it and
    # clicks on it at once, as a hand does: an X window of ours there, even one with no input
    # region, takes some of them.
    rodadas = [("ctrl+c",), ("ctrl+shift+z",), ("ctrl+shift+z",), ("ctrl+x", "ctrl+a", "ctrl+s")]
    for i, chaves in enumerate(rodadas):
        teclar(mesa, *chaves)
        # The Shell shows each change where Tarvelo says the balloon is now, both ends of it.
        x, y, largura, altura = esperar(lambda: capsula_mostrada(mesa), 3, f"the Shell shows the balloon of {chaves}")
        for px, py in ((x + 10, y + altura // 2), (x + largura // 2, y + 5), (x + largura - 10, y + altura - 5)):
            antes = len(cliques())
            mesa.mover(px, py)
            mesa.clicar(("esquerdo", "direito")[i % 2])
            esperar(lambda: len(cliques()) > antes, 2, f"the native window gets the click at ({px}, {py}) on the balloon")
            verificar(cliques()[-1].endswith(f" {px - x0} {py - y0}"), f"unexpected click {cliques()[-1]}")
    x, y, largura, altura = capsula(mesa)
    mesa.mover(640, 300)
    verificar(perto(mesa.pixel(x + largura // 2, y - 40), VERMELHO_NATIVO, 2), "nothing above the balloon")
    # Gone when its keys expire, and clicks where it was still pass.
    esperar(lambda: not teclas(mesa)["visivel"], 4, "the balloon goes when its keys expire")
    esperar(lambda: perto(mesa.pixel(x + 8, y + altura // 2), VERMELHO_NATIVO, 2), 2, "the Shell took it away")
    verificar(janela.linhas().count("entrou") == 1, f"the native window kept the pointer: {janela.linhas()}")


def arrastar(mesa, de, dx, dy, passos=10):
    """A drag that starts on an X window at `de`."""
    mesa.mover(*de)
    # XWayland learns where the pointer is once the Shell has it enter an X window there.
    esperar(lambda: mesa.comando("xdotool", "getmouselocation").startswith(f"x:{de[0]} y:{de[1]} "), 3,
            f"the X window at {de} has the pointer")
    mesa.rd.NotifyPointerButton(gnome.BTN_ESQUERDO, True)
    for _ in range(passos):
        mesa.mover_relativo(dx / passos, dy / passos)
        time.sleep(0.03)  # a hand's drag, not one jump
    mesa.rd.NotifyPointerButton(gnome.BTN_ESQUERDO, False)


@teste
def ajustar_o_balao_arrastando_a_amostra_guarda_o_lugar(mesa, args):
    janela_nativa(mesa, args)
    ligar_teclas(mesa)
    esperar(lambda: not teclas(mesa)["visivel"], 4, "no balloon shows")
    mesa.tarvelo_cli("--ajustar-teclas")
    esperar(lambda: teclas(mesa)["ajustando"] and capsula(mesa), 3, "the adjust mode shows the sample")
    x, y, largura, altura = capsula(mesa)
    esperar(lambda: perto(mesa.pixel(x + 8, y + altura // 2), CAPSULA_SOBRE_VERMELHO, 12), 3, "the sample is shown")
    # The sample is an X window that takes the pointer while it lasts.
    arrastar(mesa, (x + largura // 2, y + altura // 2), 200, -300)
    esperar(lambda: capsula(mesa) == (x + 200, y - 300, largura, altura), 3, "the sample follows the drag")
    mesa.tarvelo_cli("--ajustar-teclas")
    esperar(lambda: not teclas(mesa)["ajustando"], 3, "asked again, the adjust mode ends")
    teclar(mesa, "ctrl+c")
    mesa.mover(640, 100)
    nx, ny, nl, na = esperar(lambda: capsula_mostrada(mesa), 3, "the Shell shows the balloon")
    verificar(abs((nx + nl / 2) - (x + largura / 2 + 200)) <= 2 and abs((ny + na) - (y + altura - 300)) <= 2,
              f"the next balloon shows where the sample was left: {(nx, ny, nl, na)}")


@teste
def balao_de_um_tarvelo_que_caiu_sai_da_tela(mesa, args):
    janela_nativa(mesa, args)
    ligar_teclas(mesa)
    mesa.mover(640, 100)
    teclar(mesa, "ctrl+c")
    x, y, _, altura = esperar(lambda: capsula_mostrada(mesa), 3, "the Shell shows the balloon")
    # A crash says nothing: the extension sees Tarvelo leave the bus.
    mesa.tarvelo.popen.kill()
    mesa.tarvelo.popen.wait()
    esperar(lambda: perto(mesa.pixel(x + 8, y + altura // 2), VERMELHO_NATIVO, 2), 3, "the balloon went with Tarvelo")
    mesa.processos.remove(mesa.tarvelo)
    mesa.iniciar_tarvelo(args.tarvelo)


FALSARIO = r"""
import sys, dbus
bus = dbus.SessionBus()
destino = sys.argv[1]
for numero in range(1, 33):
    m = dbus.lowlevel.SignalMessage("/com/sorvanta/Tarvelo", "com.sorvanta.Tarvelo1", "Atalho")
    m.set_destination(destino)
    m.append(dbus.UInt32(numero))
    bus.send_message(m)
m = dbus.lowlevel.SignalMessage("/com/sorvanta/Tarvelo", "com.sorvanta.Tarvelo1", "Movimento")
m.set_destination(destino)
m.append(dbus.Int32(int(sys.argv[2])), dbus.Int32(int(sys.argv[3])))
bus.send_message(m)
bus.flush()
print("enviado", flush=True)
"""


def nome_no_barramento(mesa, pid):
    daemon = mesa.bus.get_object("org.freedesktop.DBus", "/org/freedesktop/DBus")
    for nome in mesa.bus.list_names():
        if nome.startswith(":"):
            try:
                if daemon.GetConnectionUnixProcessID(nome, dbus_interface="org.freedesktop.DBus") == pid:
                    return str(nome)
            except dbus.DBusException:  # a name that left meanwhile
                pass
    raise Falha(f"no bus name of process {pid}")


@teste
def mensagens_de_outro_remetente_sao_ignoradas(mesa, args):
    janela_nativa(mesa, args)
    if mesa.estado()["claranto"]["ligado"]:
        mesa.alternar()
    mesa.mover(300, 300)
    destino = nome_no_barramento(mesa, mesa.tarvelo.pid)
    # Every hotkey number and a move, as our extension would send them, but from another peer.
    subprocess.run(["/usr/bin/python3", "-c", FALSARIO, destino, "900", "600"], env=mesa.ambiente(),
                   check=True, timeout=10, capture_output=True)
    mesa.alternar()
    esperar(lambda: anel_em(mesa.tela(), 300, 300), 3, "the ring shows at the pointer")
    verificar(mesa.estado()["claranto"]["ligado"], "no forged hotkey switched the highlight")
    verificar(not anel_em(mesa.tela(), 900, 600), "no forged move took the ring away")


@teste
def holofote_escurece_a_tela_e_deixa_passar_os_cliques(mesa, args):
    mesa.tarvelo.parar()
    valores = mesa.ler_preferencias()
    valores["estilo"] = "holofote"
    mesa.preferencias(valores)
    mesa.iniciar_tarvelo(args.tarvelo)
    janela = janela_nativa(mesa, args)
    x, y, _, _ = QUADRO
    cx, cy = 640, 420
    mesa.mover(cx, cy)
    if not mesa.estado()["claranto"]["ligado"]:
        mesa.alternar()
    escuro = (round(255 * (1 - ESCURECIMENTO)), 0, 0)

    def escurecida():
        foto = mesa.tela()
        longe = [(100, 100), (1200, 700), (cx - RAIO_HOLOFOTE - 8, cy), (cx, cy + RAIO_HOLOFOTE + 8)]
        buraco = [(cx, cy), (cx + RAIO_HOLOFOTE - 8, cy), (cx, cy - RAIO_HOLOFOTE + 8)]
        return (all(perto(foto.pixel(px, py), escuro, 6) for px, py in longe) and
                all(perto(foto.pixel(px, py), VERMELHO_NATIVO, 6) for px, py in buraco))
    esperar(escurecida, 3, "the screen is dimmed around a clear hole at the pointer")
    for i, (px, py) in enumerate([(200, 200), (1000, 600)]):
        mesa.mover(px, py)
        mesa.clicar("esquerdo")
        esperar(lambda: f"clique esquerdo {px - x} {py - y}" in janela.linhas(), 2,
                f"the native window under the veil gets the click at ({px}, {py})")
    verificar(janela.linhas().count("entrou") == 1, f"the native window kept the pointer: {janela.linhas()}")


@teste
def combinacao_ja_tomada_e_relatada(mesa, args):
    mesa.tarvelo.parar()
    # Another program of the Shell holds Ctrl+Alt+Super+T first.
    acao = mesa.avaliar("global.display.grab_accelerator('<Control><Alt><Super>t', 0)")
    verificar(acao not in (None, "0"), f"the Shell takes the combination for the test: {acao}")
    try:
        tarvelo = mesa.iniciar_tarvelo(args.tarvelo)
        linha = "ravessa: atalho Ctrl+Alt+Super+T: não registrou (1)"
        esperar(lambda: linha in tarvelo.linhas(), 15, "the taken combination is logged")
        verificar(tarvelo.linhas().count(linha) == 1, "logged once")
        registrados = {a["tecla"]: a["registrado"] for a in mesa.estado()["atalhos"]}
        verificar(registrados == {"L": True, "R": True, "T": False, "Y": True, "H": True, "Z": True},
                  f"only T is missing: {registrados}")
    finally:
        mesa.avaliar(f"global.display.ungrab_accelerator({acao})")


def entre_testes(mesa):
    """What one test started ends before the next: Tarvelo only at the end of the run, as a
    user keeps it, and every native window."""
    for p in list(mesa.processos):
        if p.nome == "janela":
            p.parar()
            mesa.processos.remove(p)


if __name__ == "__main__":
    sys.exit(executar(TESTES, entre_testes))
