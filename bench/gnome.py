# Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
"""The measurements of bench/gnome.sh (see there)."""

import os
import subprocess
import sys
import time

# imported from the source tree: leave no bytecode cache there
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))

from desempenho import acordares, cpu_ms, cpu_ns, gnome_com_extensao, intercalar, media  # noqa: E402
from mesa import UMA_TELA, Mesa, esperar  # noqa: E402

MOVIMENTOS = 2000
RODADAS = 2
SEGUNDOS_PARADO = 5


def passos(i):
    """Back and forth across the screen, 3 points at a time."""
    return (3 if (i // 200) % 2 == 0 else -3), (1 if (i // 1000) % 2 == 0 else -1)


def no_x11(binario):
    with Mesa(telas=UMA_TELA, compositor=True, bandeja=False) as mesa:
        tarvelo = mesa.iniciar_tarvelo(binario)
        mesa.mover(400, 300)
        mesa.alternar()
        esperar(lambda: mesa.estado()["claranto"]["ligado"], 3, "the highlight is on")
        mesa.mover(402, 302)
        argv = ["xdotool"]
        for i in range(MOVIMENTOS):
            dx, dy = passos(i)
            argv += ["mousemove_relative", "--", str(dx), str(dy), "sleep", "0.002"]
        cpu = cpu_ns(tarvelo.pid)
        mesa.comando(*argv, prazo=300)
        esperar(lambda: mesa.estado()["claranto"]["visivel"], 3, "Tarvelo answers after the moves")
        por_movimento = (cpu_ns(tarvelo.pid) - cpu) / 1000 / MOVIMENTOS
        time.sleep(1)  # the last moves drain
        antes = acordares(tarvelo.pid)
        time.sleep(SEGUNDOS_PARADO)  # the measurement window itself
        return {"tarvelo_us": por_movimento, "acordares_parado": acordares(tarvelo.pid) - antes}


def mover(mesa):
    for i in range(MOVIMENTOS):
        dx, dy = passos(i)
        mesa.rd.NotifyPointerMotionRelative(float(dx), float(dy))
        time.sleep(0.002)


def no_gnome(binario, janela):
    with gnome_com_extensao(binario, janela) as (mesa, tarvelo):
        shell = mesa.shell.pid
        mesa.mover(400, 300)
        # The Shell's own still cost, before Tarvelo asks for the pointer.
        time.sleep(1)  # the start settles
        cpu_shell = cpu_ms(shell)
        time.sleep(SEGUNDOS_PARADO)
        shell_parado_sem = cpu_ms(shell) - cpu_shell
        # The Shell's cost per move with nothing of ours following.
        cpu_shell = cpu_ms(shell)
        mover(mesa)
        shell_sem = (cpu_ms(shell) - cpu_shell) * 1000 / MOVIMENTOS
        mesa.mover(400, 300)
        mesa.alternar()
        esperar(lambda: mesa.estado()["claranto"]["ligado"], 3, "the highlight is on")
        mesa.mover(402, 302)
        cpu, cpu_shell = cpu_ns(tarvelo.pid), cpu_ms(shell)
        mover(mesa)
        esperar(lambda: mesa.estado()["claranto"]["visivel"], 3, "Tarvelo answers after the moves")
        por_movimento = (cpu_ns(tarvelo.pid) - cpu) / 1000 / MOVIMENTOS
        shell_por_movimento = (cpu_ms(shell) - cpu_shell) * 1000 / MOVIMENTOS
        time.sleep(1)  # the last moves drain
        antes, cpu_shell = acordares(tarvelo.pid), cpu_ms(shell)
        time.sleep(SEGUNDOS_PARADO)  # the measurement window itself
        return {"tarvelo_us": por_movimento, "shell_us": shell_por_movimento, "shell_sem_us": shell_sem,
                "acordares_parado": acordares(tarvelo.pid) - antes,
                "shell_parado_ms": cpu_ms(shell) - cpu_shell, "shell_parado_sem_ms": shell_parado_sem}


def main():
    binario, janela = sys.argv[1], sys.argv[2]
    x11, gnome = intercalar(RODADAS, lambda: no_x11(binario), lambda: no_gnome(binario, janela))
    tx, tg = media(x11, "tarvelo_us"), media(gnome, "tarvelo_us")
    print(f"{MOVIMENTOS} pointer moves, {RODADAS} interleaved rounds, the ring on")
    print(f"  X11 (Xvfb, picom):        Tarvelo {tx:.1f} us per move")
    print(f"  GNOME Shell 43 (headless): Tarvelo {tg:.1f} us per move")
    print(f"  the Shell per move (software rendering): {media(gnome, 'shell_us'):.1f} us with our extension "
          f"reporting and drawing the ring, {media(gnome, 'shell_sem_us'):.1f} us with the highlight off")
    print(f"  ratio GNOME / X11, Tarvelo per move: {tg / tx:.2f} (goal: at most 1.2)")
    print(f"  pointer still {SEGUNDOS_PARADO} s, highlight on: Tarvelo woke {media(x11, 'acordares_parado'):.0f} "
          f"times on X11, {media(gnome, 'acordares_parado'):.0f} on GNOME (goal: 0)")
    print(f"  GNOME Shell CPU over those {SEGUNDOS_PARADO} s: {media(gnome, 'shell_parado_ms'):.1f} ms following "
          f"for Tarvelo, {media(gnome, 'shell_parado_sem_ms'):.1f} ms before it asked")
    return 0


if __name__ == "__main__":
    sys.exit(main())
