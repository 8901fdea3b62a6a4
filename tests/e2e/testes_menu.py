# Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end tests of the status menu and the quick pause: the real binary on a virtual
desktop with a tray, driven by xdotool and judged by what `tarvelo --estado` reports, the
preferences file and the pixels on the screen.

    python3 testes_menu.py NAME --tarvelo BINARY --janela TEST_WINDOW
    python3 testes_menu.py --lista
"""

import json
import os
import signal
import sys
import time

# imported from the source tree: leave no bytecode cache there
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from mesa import DUAS_TELAS, FUNDO, esperar, executar, perto  # noqa: E402
from testes_destaque import (ESCURECIMENTO, RAIO_HOLOFOTE_MEDIO, anel_ausente, anel_visivel,  # noqa: E402
                             encerrar, iniciar, ligar, verificar)
from testes_cronometro import BRANCO, CINZA, capsula, digitos, some_a_capsula  # noqa: E402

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
    verificar(desenhar.get("tecla") == "Ctrl+Alt+Super+R" and desenhar.get("marcado") is False,
              f"the drawing row reads {desenhar}")

    clicar_em(mesa, desenhar["quadro"])
    esperar(lambda: mesa.estado()["desenho"]["aberto"], 3, "choosing \"Desenhar na tela\" opens the drawing")
    verificar(not menu(mesa)["aberto"], "the menu closed")
    mesa.comando("xdotool", "key", "Escape")
    esperar(lambda: not mesa.estado()["desenho"]["aberto"], 3, "Escape closes the drawing")

    # The zoom's row, with its hotkey, opens the zoom under the pointer.
    mesa.mover(x, y)
    mesa.clicar("direito")
    niveis = esperar_menu(mesa)
    ampliar = item(niveis, "Ampliar a tela")
    verificar(ampliar.get("tecla") == "Ctrl+Alt+Super+Z" and ampliar.get("marcado") is False,
              f"the zoom row reads {ampliar}")
    clicar_em(mesa, ampliar["quadro"])
    esperar(lambda: mesa.estado()["ampliacao"]["aberta"], 3, "choosing \"Ampliar a tela\" opens the zoom")
    mesa.comando("xdotool", "key", "Escape")
    esperar(lambda: not mesa.estado()["ampliacao"]["aberta"], 3, "Escape closes the zoom")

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


def cronometro(mesa):
    return mesa.estado()["cronometro"]


@teste
def cronometro_pelo_menu_conta_mostra_a_capsula_e_a_pausa_rapida_so_a_esconde(mesa_args):
    mesa, args = mesa_args(ambiente=PORTUGUES)
    tarvelo = iniciar(mesa, args)
    mesa.mover(400, 300)
    escolher(mesa, "Cronômetro", "5 minutos")
    c = esperar(lambda: (lambda c: c if c["rodando"] else None)(cronometro(mesa)), 3,
                "\"5 minutos\" starts the timer")
    verificar(c["modo"] == "regressivo" and c["texto"] in ("5:00", "4:59"), f"the timer reads {c}")
    verificar(preferencias(mesa).get("minutosCronometro") == 5, "the count is stored")
    quadro = capsula(mesa)
    esperar(lambda: digitos(mesa, quadro, BRANCO), 2, "the capsule shows the time in white")

    # The next opening follows the running timer.
    mesa.tarvelo_cli("--menu")
    niveis = esperar_menu(mesa)
    clicar_em(mesa, item(niveis, "Cronômetro")["quadro"])
    niveis = esperar_menu(mesa, 2)
    verificar(niveis[1][0]["titulo"].startswith("Faltam ") and not niveis[1][0]["habilitado"],
              f"the state line reads {niveis[1][0]}")
    verificar(item(niveis, "5 minutos", 1).get("marcado") is True, "the running count is checked")
    pausar = item(niveis, "Pausar", 1)
    verificar(pausar.get("tecla") == "Ctrl+Alt+Super+T", f"the pause row reads {pausar}")
    clicar_em(mesa, pausar["quadro"])
    esperar(lambda: cronometro(mesa)["pausado"], 3, "\"Pausar\" pauses the timer")

    # The quick pause takes the capsule away and brings it back; the timer is left as it was.
    mesa.comando("xdotool", "key", "ctrl+alt+super+h")
    esperar(lambda: some_a_capsula(mesa, quadro), 2, "the quick pause hides the capsule")
    c = cronometro(mesa)
    verificar(c["pausado"] and not c["capsula"]["visivel"], f"during the quick pause: {c}")
    mesa.comando("xdotool", "key", "ctrl+alt+super+h")
    verificar(capsula(mesa) == quadro, "the capsule comes back where it was")
    esperar(lambda: digitos(mesa, quadro, CINZA), 2, "showing the paused time in grey")

    escolher(mesa, "Cronômetro", "Parar e esconder")
    c = cronometro(mesa)
    verificar(not c["ativo"] and not c["capsula"]["visivel"], f"stopped: {c}")
    esperar(lambda: some_a_capsula(mesa, quadro), 2, "the capsule is gone")
    encerrar(mesa, tarvelo)


def titulos(nivel):
    return [i["titulo"] for i in nivel]


def pid_vivo(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    return True


@teste
def ingles_pelo_menu_reabre_e_o_menu_fala_ingles(mesa_args):
    mesa, args = mesa_args(ambiente=PORTUGUES)
    primeiro = iniciar(mesa, args)
    mesa.mover(400, 300)
    mesa.tarvelo_cli("--menu")
    niveis = esperar_menu(mesa)
    clicar_em(mesa, item(niveis, "Idioma")["quadro"])
    niveis = esperar_menu(mesa, 2)
    verificar(titulos(niveis[1]) == ["Automático (segue o sistema)", "Português", "English"],
              f"the language submenu reads {titulos(niveis[1])}")
    verificar(item(niveis, "Automático (segue o sistema)", 1).get("marcado") is True, "automatic is checked")
    # With the highlight off the switch asks nothing.
    clicar_em(mesa, item(niveis, "English", 1)["quadro"])
    esperar(lambda: not primeiro.vivo(), 5, "the running copy quits for the relaunch")
    verificar(primeiro.popen.returncode == 0, f"the old copy ended with {primeiro.popen.returncode}")
    verificar(mesa.ler_preferencias().get("AppleLanguages") == ["en"], "the choice is stored")

    estado = esperar(lambda: mesa.tarvelo_cli("--estado")[0] == 0 and mesa.estado(), 10, "the new copy answers")
    novo = estado["pid"]
    try:
        verificar(novo != primeiro.pid, "the same process answers")
        mesa.tarvelo_cli("--menu")
        niveis = esperar_menu(mesa)
        nomes = titulos(niveis[0])
        for esperado in ("Draw on Screen", "Zoom In", "Timer", "Open at Login", "Language", "Report a Problem…",
                         "Check for Updates…"):
            verificar(esperado in nomes, f"the menu has {esperado!r}: {nomes}")
        verificar(not any("Desenhar" in t or "Idioma" in t for t in nomes), f"Portuguese is left: {nomes}")
        rodape = niveis[0][-1]
        verificar([l["titulo"] for l in rodape.get("links", [])] == ["About", "Quit"], f"the footer reads {rodape}")
        clicar_em(mesa, item(niveis, "Language")["quadro"])
        niveis = esperar_menu(mesa, 2)
        verificar(item(niveis, "English", 1).get("marcado") is True, "English is checked after the relaunch")
        verificar(titulos(niveis[1])[0] == "Automatic (follows the system)", f"reads {titulos(niveis[1])}")
        mesa.comando("xdotool", "key", "Escape", "Escape")
        esperar(lambda: not menu(mesa)["aberto"], 3, "Escape closes the menu")
    finally:
        if pid_vivo(novo):
            os.kill(novo, signal.SIGTERM)
        esperar(lambda: not pid_vivo(novo), 5, "the relaunched copy quits on SIGTERM")


@teste
def abrir_ao_iniciar_pelo_menu_cria_e_remove_o_arquivo(mesa_args):
    mesa, args = mesa_args(ambiente=PORTUGUES)
    tarvelo = iniciar(mesa, args)
    arquivo = os.path.join(mesa.pasta, "config", "autostart", "tarvelo.desktop")
    mesa.mover(400, 300)
    mesa.tarvelo_cli("--menu")
    niveis = esperar_menu(mesa)
    linha = item(niveis, "Abrir ao iniciar a sessão")
    verificar(linha.get("marcado") is False, f"the row reads {linha}")
    clicar_em(mesa, linha["quadro"])
    esperar(lambda: os.path.isfile(arquivo), 3, "choosing the row writes the autostart entry")
    with open(arquivo) as f:
        verificar(f'Exec="{args.tarvelo}"' in f.read().splitlines(), "the entry starts this program")
    verificar(not menu(mesa)["aberto"], "the menu closed")

    mesa.tarvelo_cli("--menu")
    niveis = esperar_menu(mesa)
    linha = item(niveis, "Abrir ao iniciar a sessão")
    verificar(linha.get("marcado") is True, f"the row is ticked now: {linha}")
    clicar_em(mesa, linha["quadro"])
    esperar(lambda: not os.path.exists(arquivo), 3, "choosing it again removes the entry")
    encerrar(mesa, tarvelo)


@teste
def relatar_e_procurar_atualizacoes_pelo_menu_respondem(mesa_args):
    mesa, args = mesa_args(ambiente=PORTUGUES)
    # No mail program at all, and a build without an update feed.
    falsos = os.path.join(mesa.pasta, "bin-falso")
    os.makedirs(falsos)
    with open(os.path.join(falsos, "xdg-mime"), "w") as f:
        f.write("#!/bin/sh\nexit 1\n")
    os.chmod(os.path.join(falsos, "xdg-mime"), 0o755)
    mesa.extra["PATH"] = falsos + os.pathsep + os.environ.get("PATH", "/usr/bin:/bin")
    mesa.extra["TARVELO_FEED_ATUALIZACOES"] = ""
    tarvelo = iniciar(mesa, args)
    mesa.mover(400, 300)

    mesa.tarvelo_cli("--menu")
    niveis = esperar_menu(mesa)
    verificar(titulos(niveis[0])[-3:] == ["Relatar um problema…", "Procurar atualizações…", "SORVANTA · MZ-40"],
              f"the last rows read {titulos(niveis[0])[-3:]}")
    verificar(item(niveis, "Procurar atualizações…")["habilitado"], "the update row is enabled")
    clicar_em(mesa, item(niveis, "Relatar um problema…")["quadro"])
    aviso = esperar(lambda: mesa.estado()["aviso"], 5, "the problem report asks how to send the mail")
    verificar(aviso.startswith("Envie o relato para "), f"the alert reads {aviso!r}")
    verificar(not menu(mesa)["aberto"], "the menu closed before the alert")
    mesa.comando("xdotool", "key", "Escape")
    esperar(lambda: mesa.estado()["aviso"] is None, 5, "Escape cancels the mail")

    escolher(mesa, "Procurar atualizações…")
    aviso = esperar(lambda: mesa.estado()["aviso"], 5, "the update check answers")
    verificar(aviso == "Não há onde procurar atualizações.", f"the alert reads {aviso!r}")
    mesa.comando("xdotool", "key", "Return")
    esperar(lambda: mesa.estado()["aviso"] is None, 5, "the alert closes")
    encerrar(mesa, tarvelo)


@teste
def sobre_no_rodape_abre_as_boas_vindas_e_sair_encerra(mesa_args):
    mesa, args = mesa_args(ambiente=PORTUGUES)
    tarvelo = iniciar(mesa, args)
    mesa.mover(400, 300)
    for link in ("Sobre", "Sair"):
        mesa.tarvelo_cli("--menu")
        niveis = esperar_menu(mesa)
        rodape = item(niveis, "SORVANTA · MZ-40")
        clicar_em(mesa, next(l for l in rodape["links"] if l["titulo"] == link)["quadro"])
        if link == "Sobre":
            esperar(lambda: mesa.estado()["servicos"]["boasVindas"]["aberta"], 5, "\"Sobre\" opens the welcome")
            verificar(not menu(mesa)["aberto"], "the menu closed")
    esperar(lambda: not tarvelo.vivo(), 5, "\"Sair\" quits")
    verificar(tarvelo.popen.returncode == 0, f"Tarvelo quit with status {tarvelo.popen.returncode}")


def iniciar_barramento(mesa):
    """A private session bus with a StatusNotifierItem host on it; every later process of the
    desk uses that bus. Returns the host."""
    mesa.iniciar_barramento()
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

    # High enough on the screen for the whole menu to fit below the pointer.
    mesa.mover(700, 60)
    dbus(mesa, servico, "org.kde.StatusNotifierItem.ContextMenu", "int32:700", "int32:60")
    niveis = esperar_menu(mesa)
    verificar(niveis[0][0]["titulo"] == "Tarvelo" and "interruptor" in niveis[0][0], "the header plate shows")
    x, y, largura, altura = niveis[0][0]["quadro"]
    topo_x, topo_y = x, DUAS_TELAS[0][4] - (y + altura)
    verificar(abs(topo_x - 700) <= 12 and abs(topo_y - 60) <= 12,
              f"the menu opens at the pointer (700, 60), its header's top-left is ({topo_x}, {topo_y})")
    verificar(not mesa.estado()["claranto"]["ligado"], "the request does not switch the highlight")
    mesa.comando("xdotool", "key", "Escape")
    esperar(lambda: not menu(mesa)["aberto"], 3, "Escape closes the menu")

    # The host's plain activation is the left click: it switches the highlight.
    dbus(mesa, servico, "org.kde.StatusNotifierItem.Activate", "int32:700", "int32:60")
    esperar(lambda: mesa.estado()["claranto"]["ligado"], 3, "activating the item switches the highlight on")
    verificar(not menu(mesa)["aberto"], "activating opens no menu")
    encerrar(mesa, tarvelo)


if __name__ == "__main__":
    sys.exit(executar(TESTES))
