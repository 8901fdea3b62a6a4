# Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end tests of the presentation timer: the real binary on a virtual desktop with two
monitors, a compositor and a tray, driven through `tarvelo --cronometro` and xdotool, judged
by the pixels of the capsule and of the tray icon and by what `tarvelo --estado` reports.
The timer runs on real time: the phase test takes the shortest count-down that has every
phase, two minutes.

    python3 testes_cronometro.py NAME --tarvelo BINARY --janela TEST_WINDOW
    python3 testes_cronometro.py --lista
"""

import json
import os
import sys
import time

# imported from the source tree: leave no bytecode cache there
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from mesa import AMARELO, DUAS_TELAS, FUNDO, VERMELHO, esperar, executar, perto  # noqa: E402
from testes_destaque import encerrar, iniciar, verificar  # noqa: E402

BRANCO = (255, 255, 255)
CINZA = (166, 166, 166)
# The plate: white level 0.08; at alpha 0.82 over the desktop when a compositor runs.
PLACA = (20, 20, 20)
PLACA_TRANSLUCIDA = tuple(round(0.82 * 20 + 0.18 * f) for f in FUNDO)
ALTURA, MARGEM = 56, 24
# Core y of the top of the primary monitor: core frames turn into X ones with it.
TOPO = DUAS_TELAS[0][4]

TESTES = {}


def teste(funcao):
    TESTES[funcao.__name__] = funcao
    return funcao


# --- the timer through the remote control ---------------------------------------------------

def cronometro(mesa):
    return mesa.estado()["cronometro"]


def cli(mesa, *argumentos):
    codigo, _, erros = mesa.tarvelo_cli("--cronometro", *argumentos)
    verificar(codigo == 0, f"tarvelo --cronometro {' '.join(argumentos)} failed ({codigo}): {erros.strip()}")


def quadro_x(quadro):
    """A core frame [x, y, width, height] (y up) as X's (x, y, width, height) (y down)."""
    x, y, largura, altura = (round(v) for v in quadro)
    return x, TOPO - (y + altura), largura, altura


def capsula(mesa):
    """The capsule's X frame once it is reported visible."""
    c = esperar(lambda: (lambda c: c if c["capsula"]["visivel"] else None)(cronometro(mesa)), 3,
                "the capsule is shown")
    return quadro_x(c["capsula"]["quadro"])


def canto(tela, largura):
    """Where the capsule goes by default on a monitor: its top-right corner, 24 in."""
    _, x, y, l, _, _, _ = DUAS_TELAS[tela]
    return x + l - largura - MARGEM, y + MARGEM, largura, ALTURA


def contar(pixels, cor, tolerancia=10):
    return sum(1 for p in pixels if perto(p, cor, tolerancia))


def pixels_de(mesa, quadro):
    x, y, largura, altura = quadro
    area = mesa.area(x, y, largura, altura)
    return [area.pixel(x + i, y + j) for j in range(altura) for i in range(largura)]


def digitos(mesa, quadro, cor):
    """The capsule shows digits of that colour: many pixels of it, and of every other phase's
    colour only the few that the antialiased edges of the glyphs happen to give."""
    pixels = pixels_de(mesa, quadro)
    n = contar(pixels, cor, 6)
    outras = [contar(pixels, c, 6) for c in (BRANCO, AMARELO, VERMELHO, CINZA) if c != cor]
    return n >= 40 and all(o < n / 4 for o in outras)


def some_a_capsula(mesa, quadro):
    return all(perto(p, FUNDO, 3) for p in pixels_de(mesa, quadro))


# --- the tray icon ----------------------------------------------------------------------------

def icone(mesa, quadro):
    return pixels_de(mesa, quadro)


def icone_assentado(mesa, quadro):
    """The icon's pixels once two reads 0.2 s apart agree and something is drawn."""
    leituras = []
    fundo = mesa.pixel(quadro[0] - 1, quadro[1] + quadro[3] // 2)

    def pronto():
        leituras.append(icone(mesa, quadro))
        recentes = leituras[-11:]
        return (len(recentes) == 11 and recentes[0] == recentes[-1]
                and contar(recentes[-1], fundo, 24) <= len(recentes[-1]) - 20 and recentes[-1])
    return esperar(pronto, 5, "the tray icon draws a mark and settles")


def anel(mesa, quadro, cor, minimo=25):
    """The ring shows in that colour: enough fully coloured pixels on the icon."""
    return contar(icone(mesa, quadro), cor, 8) >= minimo


def icone_plano(mesa, quadro, plano):
    return all(perto(a, b, 8) for a, b in zip(plano, icone(mesa, quadro)))


# --- the tests ------------------------------------------------------------------------------------

@teste
def capsula_no_canto_da_tela_do_ponteiro_clique_pausa_e_parar_remove(mesa_args):
    mesa, args = mesa_args(bandeja=True)
    tarvelo = iniciar(mesa, args)
    bandeja = esperar(mesa.icone_da_bandeja, 5, "Tarvelo's icon is embedded in the tray")
    plano = icone_assentado(mesa, bandeja)
    verificar(cronometro(mesa)["ativo"] is False, "no timer runs at start")
    verificar(not anel(mesa, bandeja, BRANCO, 5), "no ring on the icon before the timer starts")

    mesa.mover(1800, 400)
    cli(mesa, "1")
    c = cronometro(mesa)
    verificar(c["ativo"] and c["rodando"] and c["modo"] == "regressivo" and c["texto"] in ("1:00", "0:59"),
              f"a 1-minute count-down runs: {c}")
    quadro = capsula(mesa)
    verificar(quadro == canto(1, 120), f"capsule at {quadro}, expected the right monitor's corner {canto(1, 120)}")
    esperar(lambda: digitos(mesa, quadro, BRANCO), 2, "white digits on the capsule")
    x, y, largura, altura = quadro
    verificar(perto(mesa.pixel(x + 12, y + altura // 2), PLACA_TRANSLUCIDA, 4),
              f"the plate is dark and see-through: {mesa.pixel(x + 12, y + altura // 2)}")
    verificar(perto(mesa.pixel(x, y), FUNDO, 3), "the capsule's corners are round")
    esperar(lambda: anel(mesa, bandeja, BRANCO), 2, "a white ring on the tray icon")

    for argumento in ("abc", "0", "-3", "1441", "Parar"):
        codigo, _, erros = mesa.tarvelo_cli("--cronometro", argumento)
        verificar(codigo == 2 and "--cronometro" in erros, f"--cronometro {argumento}: exit {codigo}, {erros!r}")
    verificar(cronometro(mesa)["rodando"], "bad arguments leave the timer running")

    meio = (x + largura // 2, y + altura // 2)
    mesa.comando("xdotool", "mousemove", str(meio[0]), str(meio[1]), "click", "1")
    esperar(lambda: cronometro(mesa)["pausado"], 2, "a click on the capsule pauses the timer")
    esperar(lambda: digitos(mesa, quadro, CINZA), 2, "grey digits while paused")
    esperar(lambda: anel(mesa, bandeja, CINZA) and not anel(mesa, bandeja, BRANCO, 5), 2,
            "a grey ring on the tray icon while paused")
    pausado = cronometro(mesa)["texto"]
    time.sleep(1.2)  # a paused timer shows the same time a second later
    verificar(cronometro(mesa)["texto"] == pausado, "the paused time stands still")

    mesa.comando("xdotool", "click", "1")
    esperar(lambda: cronometro(mesa)["rodando"], 2, "a second click resumes the timer")
    esperar(lambda: digitos(mesa, quadro, BRANCO), 2, "white digits again")
    verificar(capsula(mesa) == quadro, "clicks do not move the capsule")

    cli(mesa, "parar")
    c = cronometro(mesa)
    verificar(not c["ativo"] and not c["capsula"]["visivel"], f"stopped: {c}")
    esperar(lambda: some_a_capsula(mesa, quadro), 2, "the capsule is gone")
    esperar(lambda: icone_plano(mesa, bandeja, plano), 2, "the tray icon is the plain mark again")
    encerrar(mesa, tarvelo)


@teste
def arrastar_guarda_o_lugar_que_vale_depois_de_reiniciar(mesa_args):
    mesa, args = mesa_args()
    tarvelo = iniciar(mesa, args, {"minutosCronometro": 15})
    mesa.mover(600, 400)
    cli(mesa)  # alone: as the timer hotkey, a count-down of the preferred length
    c = cronometro(mesa)
    verificar(c["texto"] in ("15:00", "14:59") and c["modo"] == "regressivo", f"a 15-minute count-down: {c}")
    x, y, largura, altura = capsula(mesa)
    verificar((x, y, largura, altura) == canto(0, largura), f"capsule at {(x, y)}, expected the left corner")

    de = (x + largura // 2, y + altura // 2)
    argv = ["xdotool", "mousemove", str(de[0]), str(de[1]), "mousedown", "1"]
    for _ in range(10):
        argv += ["sleep", "0.02", "mousemove_relative", "--", "-10", "10"]
    argv += ["sleep", "0.05", "mouseup", "1"]
    mesa.comando(*argv)
    movido = (x - 100, y + 100, largura, altura)
    esperar(lambda: capsula(mesa) == movido, 2, f"the capsule follows the drag to {movido}")
    esperar(lambda: digitos(mesa, movido, BRANCO), 2, "the capsule shows at its new place")
    verificar(cronometro(mesa)["rodando"], "a drag does not pause the timer")
    with open(os.path.join(mesa.pasta, "config", "tarvelo", "preferencias.json")) as f:
        guardado = json.load(f).get("origemCronometro")
    verificar(guardado == [x - 100, TOPO - (y + 100 + altura)], f"the new place is stored as two numbers: {guardado}")
    encerrar(mesa, tarvelo)

    tarvelo = iniciar(mesa, args)
    mesa.mover(1800, 400)  # a stored place beats the pointer's monitor
    cli(mesa, "progressivo")
    c = cronometro(mesa)
    verificar(c["modo"] == "progressivo" and c["texto"] in ("0:00", "0:01"), f"a count-up: {c}")
    x2, y2, _, _ = capsula(mesa)
    verificar((x2, y2) == movido[:2], f"after a restart the capsule shows at {(x2, y2)}, stored {movido[:2]}")
    encerrar(mesa, tarvelo)


@teste
def monitor_removido_traz_a_capsula_para_o_que_fica(mesa_args):
    mesa, args = mesa_args()
    tarvelo = iniciar(mesa, args)
    mesa.mover(1800, 400)
    cli(mesa, "5")
    quadro = capsula(mesa)
    verificar(quadro == canto(1, quadro[2]), f"capsule at {quadro}, expected the right monitor's corner")
    mesa.comando("xrandr", "--delmonitor", "RIGHT")
    esperado = canto(0, quadro[2])
    esperar(lambda: capsula(mesa) == esperado, 3, f"the capsule moves to the left monitor's corner {esperado}")
    esperar(lambda: digitos(mesa, esperado, BRANCO), 2, "the capsule shows on the left monitor")
    verificar(cronometro(mesa)["rodando"], "the timer keeps running")
    encerrar(mesa, tarvelo)


@teste
def fases_mudam_a_cor_do_anel_e_da_capsula_ate_sumir(mesa_args):
    mesa, args = mesa_args(bandeja=True)
    tarvelo = iniciar(mesa, args)
    bandeja = esperar(mesa.icone_da_bandeja, 5, "Tarvelo's icon is embedded in the tray")
    plano = icone_assentado(mesa, bandeja)
    mesa.mover(1800, 400)
    # Two minutes is the shortest count-down with a warning phase: amber from 24 s left,
    # red from 20 s left, 0:00 at the end and gone 10 s later.
    cli(mesa, "2")
    inicio = time.monotonic()
    quadro = capsula(mesa)
    esperar(lambda: anel(mesa, bandeja, BRANCO) and digitos(mesa, quadro, BRANCO), 2, "white ring and digits")

    esperar(lambda: anel(mesa, bandeja, AMARELO, 5), 100, "an amber ring on the tray icon", intervalo=0.2)
    verificar(time.monotonic() - inicio >= 95, "amber not before 96 s")
    verificar(cronometro(mesa)["fase"] == "aviso", "the warning phase")
    esperar(lambda: digitos(mesa, quadro, AMARELO), 1, "amber digits on the capsule")

    esperar(lambda: anel(mesa, bandeja, VERMELHO, 5), 8, "a red ring on the tray icon", intervalo=0.2)
    verificar(cronometro(mesa)["fase"] == "fim", "the end phase")
    esperar(lambda: digitos(mesa, quadro, VERMELHO), 1, "red digits on the capsule")
    x, y, largura, altura = quadro
    borda = mesa.pixel(x + largura // 2, y + 1)
    verificar(perto(borda, VERMELHO, 30), f"a red border round the capsule: {borda}")

    esperar(lambda: cronometro(mesa)["fase"] == "esgotado", 25, "time is up", intervalo=0.2)
    verificar(cronometro(mesa)["texto"] == "0:00", "0:00 at the end")
    esperar(lambda: anel(mesa, bandeja, VERMELHO, 60), 2, "the whole ring red")
    esperar(lambda: not cronometro(mesa)["ativo"], 12, "the expired timer clears itself", intervalo=0.2)
    verificar(time.monotonic() - inicio >= 129, "gone no sooner than 10 s after the end")
    esperar(lambda: some_a_capsula(mesa, quadro), 2, "the capsule is gone")
    esperar(lambda: icone_plano(mesa, bandeja, plano), 2, "the tray icon is the plain mark again")
    encerrar(mesa, tarvelo)


@teste
def sem_compositor_a_capsula_e_opaca_e_redonda(mesa_args):
    mesa, args = mesa_args(compositor=False)
    tarvelo = iniciar(mesa, args)
    verificar(mesa.estado()["compositor"] is False, "Tarvelo sees no compositor")
    mesa.mover(600, 400)
    cli(mesa, "1")
    quadro = capsula(mesa)
    esperar(lambda: digitos(mesa, quadro, BRANCO), 2, "white digits on the capsule")
    x, y, largura, altura = quadro
    pixels = pixels_de(mesa, quadro)
    verificar(contar(pixels, (0, 0, 0), 8) == 0, "nothing black: no transparent pixel shows")
    verificar(perto(mesa.pixel(x + 12, y + altura // 2), PLACA, 1), "an opaque plate")
    for cx, cy in ((x, y), (x + largura - 1, y), (x, y + altura - 1), (x + largura - 1, y + altura - 1)):
        verificar(perto(mesa.pixel(cx, cy), FUNDO, 3), f"the corner ({cx}, {cy}) is cut away")

    mesa.ligar_compositor()
    esperar(lambda: perto(mesa.pixel(x + 12, y + altura // 2), PLACA_TRANSLUCIDA, 4), 3,
            "with a compositor the plate turns see-through")
    encerrar(mesa, tarvelo)


if __name__ == "__main__":
    sys.exit(executar(TESTES))
