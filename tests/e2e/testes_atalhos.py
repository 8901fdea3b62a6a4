# Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end tests of the global hotkeys: the real binary on a virtual desktop, pressed
through XTest while another program's window has the keyboard focus, judged by what
`tarvelo --estado` and the logs report.

    python3 testes_atalhos.py NAME --tarvelo BINARY --janela TEST_WINDOW
    python3 testes_atalhos.py --lista
"""

import os
import sys
import time

# imported from the source tree: leave no bytecode cache there
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from mesa import DUAS_TELAS, Falha, esperar, executar  # noqa: E402

TESTES = {}
FALHA_DE_L = "ravessa: atalho Ctrl+Alt+Super+L: não registrou (10)"


def teste(funcao):
    TESTES[funcao.__name__] = funcao
    return funcao


def verificar(condicao, mensagem):
    if not condicao:
        raise Falha(mensagem)


def iniciar(mesa, args):
    return mesa.iniciar_tarvelo(args.tarvelo)


def encerrar(mesa, tarvelo):
    """Tarvelo must still run at the end of a test and quit cleanly on SIGTERM."""
    verificar(tarvelo.vivo(), f"Tarvelo died during the test with status {tarvelo.popen.returncode}")
    codigo = tarvelo.parar()
    verificar(codigo == 0, f"Tarvelo quit with status {codigo} on SIGTERM")


def atalhos(mesa):
    return {a["tecla"]: a for a in mesa.estado()["atalhos"]}


def apertar(mesa, *letras):
    argv = ["xdotool", "key", "--delay", "30"]
    mesa.comando(*argv, *(f"ctrl+alt+super+{letra}" for letra in letras))


def ligado(mesa):
    return mesa.estado()["claranto"]["ligado"]


def aberto(mesa):
    return mesa.estado()["desenho"]["aberto"]


def foco(mesa):
    return int(mesa.comando("xdotool", "getwindowfocus").strip())


def janela_em_foco(mesa, args):
    """A plain window of another program, holding the keyboard focus; it grabs nothing."""
    janela = mesa.janela_teste(args.janela, (0, 0, 255), (100, 450, 300, 200))
    ids = mesa.comando("xdotool", "search", "--pid", str(janela.pid)).split()
    verificar(len(ids) == 1, f"one window of the test program expected, found {ids}")
    wid = int(ids[0])
    mesa.comando("xdotool", "windowfocus", "--sync", str(wid))
    esperar(lambda: foco(mesa) == wid, 2, "the test window has the focus")
    return janela, wid


def segurar(mesa, letra):
    """Another program that holds Control+Alt+Super with the letter; returns its process."""
    p = mesa._iniciar("segura", [sys.executable, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                               "segura_atalho.py"), letra])
    esperar(lambda: "segurando" in p.linhas() or not p.vivo(), 5, "the other program grabs the key")
    verificar(p.vivo(), "the other program could not grab: " + " | ".join(p.linhas()))
    return p


@teste
def cada_atalho_faz_sua_acao_com_outra_janela_em_foco(mesa_args):
    mesa, args = mesa_args()
    janela, wid = janela_em_foco(mesa, args)
    tarvelo = iniciar(mesa, args)
    presentes = atalhos(mesa)
    verificar(all(a["registrado"] for a in presentes.values()), f"every hotkey is registered: {presentes}")
    verificar({"L", "R", "T", "Y", "H", "Z"} <= presentes.keys(), f"all six hotkeys are there: {presentes}")

    mesa.mover(600, 400)
    apertar(mesa, "l")
    esperar(lambda: ligado(mesa), 2, "L switches the highlight on")
    verificar(mesa.estado()["telaAtual"] == 0, "the highlight is on the pointer's screen")
    apertar(mesa, "l")
    esperar(lambda: not ligado(mesa), 2, "L switches the highlight off")

    _, x, y, largura, altura, _, _ = DUAS_TELAS[1]
    mesa.mover(x + 200, y + 300)
    apertar(mesa, "r")
    esperar(lambda: aberto(mesa), 2, "R opens the drawing")
    # In core coordinates: y up from the bottom of the primary screen.
    base = DUAS_TELAS[0][4]
    tela = mesa.estado()["desenho"]["tela"]
    verificar(tela == [x, base - y - altura, largura, altura], f"the drawing covers the pointer's screen: {tela}")
    apertar(mesa, "r")
    esperar(lambda: not aberto(mesa), 2, "R closes the drawing")

    apertar(mesa, "t")
    esperar(lambda: mesa.estado()["cronometro"]["rodando"], 2, "T starts the timer")
    apertar(mesa, "t")
    esperar(lambda: mesa.estado()["cronometro"]["pausado"], 2, "T pauses the timer")
    mesa.tarvelo_cli("--cronometro", "parar")

    apertar(mesa, "y")
    esperar(lambda: mesa.estado()["teclas"]["ligado"], 2, "Y switches the keystroke display on")
    apertar(mesa, "y")
    esperar(lambda: not mesa.estado()["teclas"]["ligado"], 2, "Y switches the keystroke display off")

    apertar(mesa, "z")
    esperar(lambda: mesa.estado()["ampliacao"]["aberta"], 2, "Z opens the zoom")
    apertar(mesa, "z")
    esperar(lambda: not mesa.estado()["ampliacao"]["aberta"], 2, "Z closes the zoom")

    apertar(mesa, "l")
    esperar(lambda: ligado(mesa), 2, "L switches the highlight on again")
    apertar(mesa, "h")
    esperar(lambda: mesa.estado()["pausa"] is not None and not ligado(mesa), 2, "H pauses: the highlight goes")
    apertar(mesa, "h")
    esperar(lambda: mesa.estado()["pausa"] is None and ligado(mesa), 2, "H again: the highlight is back")
    apertar(mesa, "l")
    esperar(lambda: not ligado(mesa), 2, "L switches the highlight off")

    # The focused program saw none of it: the first key it gets is a plain one typed now.
    esperar(lambda: foco(mesa) == wid, 2, "the test window has the focus back")
    mesa.comando("xdotool", "key", "x")
    esperar(lambda: any(l.startswith("tecla") for l in janela.linhas()), 2, "the test window gets a plain key")
    teclas = [l for l in janela.linhas() if l.startswith("tecla")]
    verificar(teclas == ["tecla X"], f"the focused window got no hotkey: {teclas}")
    encerrar(mesa, tarvelo)


@teste
def numlock_e_capslock_ligados_nao_atrapalham(mesa_args):
    mesa, args = mesa_args(compositor=False)
    janela_em_foco(mesa, args)
    tarvelo = iniciar(mesa, args)
    mesa.mover(600, 400)
    esperado = False
    # NumLock on, then both, then CapsLock alone, then neither.
    for trava in ("Num_Lock", "Caps_Lock", "Num_Lock", "Caps_Lock"):
        mesa.comando("xdotool", "key", trava)
        apertar(mesa, "l")
        esperado = not esperado
        esperar(lambda: ligado(mesa) == esperado, 2, f"L works after pressing {trava}")
    encerrar(mesa, tarvelo)


@teste
def atalho_de_outro_programa_falha_e_o_diario_diz_uma_vez(mesa_args):
    mesa, args = mesa_args(compositor=False)
    outro = segurar(mesa, "l")
    inicio = time.monotonic()
    tarvelo = iniciar(mesa, args)
    presentes = atalhos(mesa)
    verificar(not presentes["L"]["registrado"] and presentes["R"]["registrado"],
              f"L is held by the other program, R is ours: {presentes}")

    # The other hotkeys work meanwhile.
    mesa.mover(600, 400)
    apertar(mesa, "r")
    esperar(lambda: aberto(mesa), 2, "R opens the drawing")
    apertar(mesa, "r")
    esperar(lambda: not aberto(mesa), 2, "R closes the drawing")

    # Ten attempts one second apart: the first at once, the tenth about 9 s later.
    esperar(lambda: FALHA_DE_L in tarvelo.linhas(), 15, "the failure is logged")
    passou = time.monotonic() - inicio
    verificar(passou >= 8.5, f"logged after the tenth attempt, not {passou:.1f} s after the start")
    verificar(tarvelo.linhas().count(FALHA_DE_L) == 1, "logged once: " + " | ".join(tarvelo.linhas()))
    verificar(not atalhos(mesa)["L"]["registrado"], "L stays unregistered")
    outro.parar()
    encerrar(mesa, tarvelo)


@teste
def atalho_passa_a_funcionar_quando_o_outro_programa_sai(mesa_args):
    mesa, args = mesa_args(compositor=False)
    janela_em_foco(mesa, args)
    outro = segurar(mesa, "l")
    tarvelo = iniciar(mesa, args)
    verificar(not atalhos(mesa)["L"]["registrado"], "L is held by the other program")
    # A few attempts fail before the other program goes.
    time.sleep(2)
    outro.parar()
    esperar(lambda: atalhos(mesa)["L"]["registrado"], 3, "L is registered at the next attempt")
    mesa.mover(600, 400)
    apertar(mesa, "l")
    esperar(lambda: ligado(mesa), 2, "L switches the highlight on")
    verificar(not any("não registrou" in l for l in tarvelo.linhas()), "no failure is logged")
    encerrar(mesa, tarvelo)


@teste
def troca_de_layout_refaz_os_atalhos(mesa_args):
    mesa, args = mesa_args(compositor=False)
    janela_em_foco(mesa, args)
    tarvelo = iniciar(mesa, args)
    l_antes = mesa.x.tecla(ord("l"))
    mesa.comando("setxkbmap", "-layout", "us", "-variant", "dvorak")
    verificar(mesa.x.tecla(ord("l")) != l_antes, "Dvorak puts L on another key")
    esperar(lambda: any("refeitos para o novo mapa do teclado" in l for l in tarvelo.linhas()), 3,
            "the hotkeys are grabbed again")

    mesa.mover(600, 400)
    apertar(mesa, "l")
    esperar(lambda: ligado(mesa), 2, "L, on its Dvorak key, switches the highlight on")
    # The key that typed L before types N now and is no hotkey any more. R, pressed after it,
    # is handled after it.
    verificar(mesa.x.tecla(ord("n")) == l_antes, "Dvorak's N is QWERTY's L")
    apertar(mesa, "n", "r")
    esperar(lambda: aberto(mesa), 2, "R, on its Dvorak key, opens the drawing")
    verificar(ligado(mesa), "the former L key did not switch the highlight")
    encerrar(mesa, tarvelo)


if __name__ == "__main__":
    sys.exit(executar(TESTES))
