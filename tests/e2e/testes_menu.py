# Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end tests of the status menu and the quick pause: the real binary on a virtual
desktop with a tray, driven by xdotool and judged by what `tarvelo --estado` reports, the
preferences file and the pixels on the screen.

    python3 testes_menu.py NAME --tarvelo BINARY --janela TEST_WINDOW
    python3 testes_menu.py --lista
"""

import json
import os
import sys
import time

# imported from the source tree: leave no bytecode cache there
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from mesa import DUAS_TELAS, FUNDO, esperar, executar, perto  # noqa: E402
from testes_destaque import (ESCURECIMENTO, RAIO_HOLOFOTE_MEDIO, anel_ausente, anel_visivel,  # noqa: E402
                             encerrar, iniciar, ligar, verificar)

# The rows are found by their Portuguese titles.
PORTUGUES = {"LANG": "pt_BR.UTF-8", "LC_ALL": "pt_BR.UTF-8", "LANGUAGE": "pt_BR"}

TESTES = {}


def teste(funcao):
    TESTES[funcao.__name__] = funcao
    return funcao


# --- the menu on the screen ------------------------------------------------------------------------

def menu(mesa):
    return mesa.estado()["menu"]


def para_x(quadro):
    """The centre of a frame in core coordinates (origin at the bottom-left of the primary
    monitor, y up) as a root-window point."""
    _, px, py, _, altura, _, _ = DUAS_TELAS[0]
    x, y, largura, alto = quadro
    return round(px + x + largura / 2), round(py + altura - (y + alto / 2))


def esperar_menu(mesa, niveis=1, prazo=3):
    """The open menu's levels once at least `niveis` of them show."""
    def aberto():
        m = menu(mesa)
        return m["aberto"] and len(m["niveis"]) >= niveis and m["niveis"]
    return esperar(aberto, prazo, f"the menu shows {niveis} level(s)")


def item(niveis, titulo, nivel=0):
    for i in niveis[nivel]:
        if i["titulo"] == titulo:
            return i
    raise AssertionError(f"no row {titulo!r} in level {nivel}: {[i['titulo'] for i in niveis[nivel]]}")


def clicar_em(mesa, quadro):
    x, y = para_x(quadro)
    mesa.mover(x, y)
    mesa.clicar("esquerdo")


def escolher(mesa, *caminho):
    """Opens the menu at the pointer (as the tray would) and clicks through the row titles."""
    codigo, _, erros = mesa.tarvelo_cli("--menu")
    verificar(codigo == 0, f"tarvelo --menu failed ({codigo}): {erros.strip()}")
    niveis = esperar_menu(mesa)
    for n, titulo in enumerate(caminho):
        clicar_em(mesa, item(niveis, titulo, n)["quadro"])
        if n + 1 < len(caminho):
            niveis = esperar_menu(mesa, n + 2)
    esperar(lambda: not menu(mesa)["aberto"], 3, f"the menu closes after choosing {' › '.join(caminho)}")


def preferencias(mesa):
    caminho = os.path.join(mesa.pasta, "config", "tarvelo", "preferencias.json")
    if not os.path.exists(caminho):
        return {}
    with open(caminho) as f:
        return json.load(f)


def icone(mesa):
    quadro = esperar(mesa.icone_da_bandeja, 5, "Tarvelo's icon is embedded in the tray")
    return quadro[0] + quadro[2] // 2, quadro[1] + quadro[3] // 2


# --- the tests -------------------------------------------------------------------------------------

@teste
def bandeja_abre_o_menu_que_desenha_muda_o_estilo_os_cliques_e_liga(mesa_args):
    mesa, args = mesa_args(bandeja=True, ambiente=PORTUGUES)
    tarvelo = iniciar(mesa, args)
    x, y = icone(mesa)

    # A right click on the tray icon opens the menu at the pointer.
    mesa.mover(x, y)
    mesa.clicar("direito")
    niveis = esperar_menu(mesa)
    topo = niveis[0][0]
    verificar(topo["titulo"] == "Tarvelo" and topo["ligado"] is False, f"the header reads {topo}")
    verificar(not mesa.estado()["claranto"]["ligado"], "a right click does not switch the highlight")
    desenhar = item(niveis, "Desenhar na tela")
    verificar(desenhar.get("tecla") == "Meta+Ctrl+Alt+R" and desenhar.get("marcado") is False,
              f"the drawing row reads {desenhar}")

    clicar_em(mesa, desenhar["quadro"])
    esperar(lambda: mesa.estado()["desenho"]["aberto"], 3, "choosing \"Desenhar na tela\" opens the drawing")
    verificar(not menu(mesa)["aberto"], "the menu closed")
    mesa.comando("xdotool", "key", "Escape")
    esperar(lambda: not mesa.estado()["desenho"]["aberto"], 3, "Escape closes the drawing")

    # The style through its submenu: saved, and a highlight switched on is a spotlight.
    mesa.mover(x, y)
    mesa.clicar("direito")
    niveis = esperar_menu(mesa)
    clicar_em(mesa, item(niveis, "Claranto: Anel")["quadro"])
    niveis = esperar_menu(mesa, 2)
    verificar(item(niveis, "Anel", 1).get("marcado") is True, "the current style is checked")
    clicar_em(mesa, item(niveis, "Holofote", 1)["quadro"])
    esperar(lambda: preferencias(mesa).get("estilo") == "holofote", 3, "the preferences file has the spotlight")
    verificar(not menu(mesa)["aberto"], "the menu closed after the choice")
    cx, cy = ligar(mesa, 600, 400)
    escuro = tuple(round(c * (1 - ESCURECIMENTO)) for c in FUNDO)
    esperar(lambda: perto(mesa.pixel(cx + RAIO_HOLOFOTE_MEDIO + 40, cy), escuro, 4), 2, "the spotlight darkens")
    verificar(perto(mesa.pixel(cx + 10, cy), FUNDO, 4), "the spotlight's hole is clear")
    mesa.alternar()
    esperar(lambda: perto(mesa.pixel(cx + RAIO_HOLOFOTE_MEDIO + 40, cy), FUNDO, 4), 2, "the veil goes away")

    # Clicks off.
    verificar(preferencias(mesa).get("mostrarCliques", True) is True, "clicks are shown at first")
    mesa.mover(x, y)
    mesa.clicar("direito")
    niveis = esperar_menu(mesa)
    verificar(item(niveis, "Mostrar cliques").get("marcado") is True, "\"Mostrar cliques\" is ticked")
    clicar_em(mesa, item(niveis, "Mostrar cliques")["quadro"])
    esperar(lambda: preferencias(mesa).get("mostrarCliques") is False, 3, "the file has the clicks off")

    # The header's switch.
    mesa.mover(x, y)
    mesa.clicar("direito")
    niveis = esperar_menu(mesa)
    verificar(item(niveis, "Claranto: Holofote") and not item(niveis, "Mostrar cliques")["marcado"],
              "the menu shows the new settings")
    clicar_em(mesa, niveis[0][0]["interruptor"])
    esperar(lambda: mesa.estado()["claranto"]["ligado"], 3, "the header switch switches the highlight on")
    verificar(not menu(mesa)["aberto"], "the switch closed the menu")
    encerrar(mesa, tarvelo)


@teste
def controle_e_clique_esquerdo_abre_o_menu_sem_ligar(mesa_args):
    mesa, args = mesa_args(bandeja=True, ambiente=PORTUGUES)
    tarvelo = iniciar(mesa, args)
    x, y = icone(mesa)
    mesa.mover(x, y)
    mesa.comando("xdotool", "keydown", "ctrl", "click", "1", "keyup", "ctrl")
    esperar_menu(mesa)
    verificar(not mesa.estado()["claranto"]["ligado"], "Control with a left click does not switch the highlight")
    mesa.comando("xdotool", "key", "Escape")
    esperar(lambda: not menu(mesa)["aberto"], 3, "Escape closes the menu")
    # Closed, the icon's left click is a toggle again.
    mesa.mover(x, y)
    mesa.clicar("esquerdo")
    esperar(lambda: mesa.estado()["claranto"]["ligado"], 3, "a plain left click switches the highlight on")
    verificar(not menu(mesa)["aberto"], "and opens no menu")
    encerrar(mesa, tarvelo)


@teste
def ctrl_q_com_o_menu_aberto_sai(mesa_args):
    mesa, args = mesa_args(ambiente=PORTUGUES)
    for submenu in (False, True):
        tarvelo = iniciar(mesa, args)
        mesa.mover(400, 300)
        mesa.tarvelo_cli("--menu")
        niveis = esperar_menu(mesa)
        if submenu:
            clicar_em(mesa, item(niveis, "Cor: Amarelo")["quadro"])
            esperar_menu(mesa, 2)
        mesa.comando("xdotool", "key", "ctrl+q")
        esperar(lambda: not tarvelo.vivo(), 5, "Ctrl+Q with the menu open quits")
        verificar(tarvelo.popen.returncode == 0, f"Tarvelo quit with status {tarvelo.popen.returncode}")


@teste
def pausa_rapida_esconde_tudo_e_traz_de_volta_o_destaque_no_cursor_sem_o_desenho(mesa_args):
    mesa, args = mesa_args()
    tarvelo = iniciar(mesa, args)
    cx, cy = ligar(mesa, 600, 400)
    esperar(lambda: anel_visivel(mesa, cx, cy), 2, "the ring shows")
    mesa.tarvelo_cli("--teclas")
    esperar(lambda: mesa.estado()["teclas"]["ligado"], 3, "the keystroke display is on")
    mesa.tarvelo_cli("--desenhar")
    esperar(lambda: mesa.estado()["desenho"]["aberto"], 3, "the drawing is open")

    mesa.comando("xdotool", "key", "ctrl+alt+super+h")
    esperar(lambda: mesa.estado()["pausa"] is not None, 2, "H starts the quick pause")
    estado = mesa.estado()
    verificar(estado["pausa"] == {"claranto": True, "teclas": True}, f"the pause reads {estado['pausa']}")
    verificar(not estado["desenho"]["aberto"] and not estado["claranto"]["ligado"] and not estado["teclas"]["ligado"],
              "the pause closed the drawing and switched the highlight and the keystrokes off")
    esperar(lambda: anel_ausente(mesa, cx, cy), 2, "the ring is gone during the pause")
    verificar(estado["camadas"] == [], "no overlay is left during the pause")

    mesa.mover(1700, 500)
    mesa.comando("xdotool", "key", "ctrl+alt+super+h")
    esperar(lambda: anel_visivel(mesa, 1700, 500), 2, "the ring comes back at the cursor")
    estado = mesa.estado()
    verificar(estado["pausa"] is None and not estado["desenho"]["aberto"],
              "the pause ended without reopening the drawing")
    verificar(estado["teclas"]["ligado"], "the keystroke display is back")
    verificar("tarvelo: pausa rápida ligada" in tarvelo.linhas() and
              "tarvelo: pausa rápida desligada" in tarvelo.linhas(), "both halves of the pause are logged")
    encerrar(mesa, tarvelo)


def iniciar_barramento(mesa):
    """A private session bus with a StatusNotifierItem host on it; every later process of the
    desk uses that bus. Returns the host."""
    endereco = "unix:path=" + os.path.join(mesa.pasta, "runtime", "barramento")
    mesa._iniciar("dbus-daemon", ["dbus-daemon", "--session", "--nofork", "--nopidfile", f"--address={endereco}"])
    mesa.extra["DBUS_SESSION_BUS_ADDRESS"] = endereco
    esperar(lambda: os.path.exists(endereco[len("unix:path="):]), 5, "the session bus listens")
    observador = os.path.join(os.path.dirname(os.path.abspath(__file__)), "observador_sni.py")
    host = mesa._iniciar("observador", [sys.executable, observador])
    esperar(lambda: "pronto" in host.linhas(), 5, "the tray host owns org.kde.StatusNotifierWatcher")
    return host


def dbus(mesa, destino, metodo, *argumentos):
    return mesa.comando("dbus-send", "--session", "--print-reply", f"--dest={destino}", "/StatusNotifierItem",
                        metodo, *argumentos)


@teste
def hospedeiro_sni_pede_o_menu_e_ele_abre_no_ponteiro(mesa_args):
    mesa, args = mesa_args(ambiente=PORTUGUES)
    host = iniciar_barramento(mesa)
    tarvelo = iniciar(mesa, args)
    linha = esperar(lambda: next((l for l in host.linhas() if l.startswith("item ")), None), 5,
                    "Tarvelo's icon registers with the StatusNotifierItem host")
    servico = linha.split()[1]
    # Qt exports no menu of its own: the host has to ask, and our menu with its plates answers.
    menu_exportado = dbus(mesa, servico, "org.freedesktop.DBus.Properties.Get",
                          "string:org.kde.StatusNotifierItem", "string:Menu")
    verificar("/NO_DBUSMENU" in menu_exportado, f"the item exports a menu: {menu_exportado.strip()}")

    mesa.mover(700, 300)
    dbus(mesa, servico, "org.kde.StatusNotifierItem.ContextMenu", "int32:700", "int32:300")
    niveis = esperar_menu(mesa)
    verificar(niveis[0][0]["titulo"] == "Tarvelo" and "interruptor" in niveis[0][0], "the header plate shows")
    x, y, largura, altura = niveis[0][0]["quadro"]
    topo_x, topo_y = x, DUAS_TELAS[0][4] - (y + altura)
    verificar(abs(topo_x - 700) <= 12 and abs(topo_y - 300) <= 12,
              f"the menu opens at the pointer (700, 300), its header's top-left is ({topo_x}, {topo_y})")
    verificar(not mesa.estado()["claranto"]["ligado"], "the request does not switch the highlight")
    mesa.comando("xdotool", "key", "Escape")
    esperar(lambda: not menu(mesa)["aberto"], 3, "Escape closes the menu")

    # The host's plain activation is the left click: it switches the highlight.
    dbus(mesa, servico, "org.kde.StatusNotifierItem.Activate", "int32:700", "int32:300")
    esperar(lambda: mesa.estado()["claranto"]["ligado"], 3, "activating the item switches the highlight on")
    verificar(not menu(mesa)["aberto"], "activating opens no menu")
    encerrar(mesa, tarvelo)


if __name__ == "__main__":
    sys.exit(executar(TESTES))
