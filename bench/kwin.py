# Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
"""The measurements of bench/kwin.sh (see there)."""

import argparse
import os
import statistics
import sys
import time

# imported from the source tree: leave no bytecode cache there
sys.dont_write_bytecode = True
aqui = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, aqui)
sys.path.insert(0, os.path.join(aqui, "..", "tests", "e2e"))

from desempenho import acordares, cpu_ns  # noqa: E402
from kwin import MesaKwin  # noqa: E402
from mesa import UMA_TELA, Mesa, esperar  # noqa: E402


def ida_e_volta(n, x0=300, y0=300):
    """n points back and forth across the screen, 3 points apart."""
    pontos = []
    for i in range(n):
        passo = i % 200
        x = x0 + 3 * (passo if (i // 200) % 2 == 0 else 200 - passo)
        pontos.append((x, y0 + (i // 200) % 2))
    return pontos


def ligar(mesa):
    mesa.alternar()
    esperar(lambda: mesa.estado()["claranto"]["ligado"], 3, "the highlight is on")


def rodada_x11(binario, n):
    with Mesa(telas=UMA_TELA, compositor=True, bandeja=False) as mesa:
        tarvelo = mesa.iniciar_tarvelo(binario)
        mesa.mover(300, 300)
        ligar(mesa)
        mesa.mover(302, 302)
        mesa.comando("xdotool", "mousemove", "300", "300")
        argv = ["xdotool"]
        anterior = (300, 300)
        for x, y in ida_e_volta(n):
            argv += ["mousemove_relative", "--", str(x - anterior[0]), str(y - anterior[1]), "sleep", "0.002"]
            anterior = (x, y)
        cpu = cpu_ns(tarvelo.pid)
        mesa.comando(*argv, prazo=300)
        esperar(lambda: mesa.estado()["claranto"]["visivel"], 3, "Tarvelo answers after the moves")
        custo = (cpu_ns(tarvelo.pid) - cpu) / 1000 / n
        tarvelo.parar()
        return custo


def rodada_kwin(mesa, binario, n):
    tarvelo = mesa.iniciar_tarvelo(binario, prazo=20)
    mesa.mover(300, 300)
    ligar(mesa)
    argv = []
    for x, y in ida_e_volta(n):
        argv += ["abs", x, y, "sleep", 2]
    kwin = mesa.kwin.pid
    cpu, cpu_kwin = cpu_ns(tarvelo.pid), cpu_ns(kwin)
    mesa.injetar(*argv)
    esperar(lambda: mesa.estado()["claranto"]["visivel"], 3, "Tarvelo answers after the moves")
    custo = (cpu_ns(tarvelo.pid) - cpu) / 1000 / n
    custo_kwin = (cpu_ns(kwin) - cpu_kwin) / 1000 / n
    # still pointer, highlight on: nothing of ours should run once what was sent is handled and
    # the reducer's stillness deadline (1.5 s after the last move KWin tells, as on X11) has passed
    time.sleep(4)
    acordou = acordares(tarvelo.pid)
    time.sleep(5)  # the measurement window itself
    parado = acordares(tarvelo.pid) - acordou
    tarvelo.parar()
    return custo, custo_kwin, parado


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binario")
    parser.add_argument("--rodadas", type=int, default=3)
    parser.add_argument("--movimentos", type=int, default=2000)
    args = parser.parse_args()
    injetar = os.path.join(os.path.dirname(os.path.abspath(args.binario)), "tests", "e2e", "tarvelo_injetar")
    if not os.access(injetar, os.X_OK):
        sys.exit(f"no test input tool at {injetar}: build the tests of that build first")
    x11, kwin, kwin_proprio, parados = [], [], [], []
    with MesaKwin(injetar) as mesa:
        for rodada in range(args.rodadas):
            x11.append(rodada_x11(args.binario, args.movimentos))
            custo, proprio, parado = rodada_kwin(mesa, args.binario, args.movimentos)
            kwin.append(custo)
            kwin_proprio.append(proprio)
            parados.append(parado)
            print(f"round {rodada + 1}: X11 {x11[-1]:.1f} us/move, KWin {kwin[-1]:.1f} us/move "
                  f"(KWin itself {proprio:.1f} us/move), {parado} wake-ups in 5 s still", flush=True)
    mx, mk = statistics.median(x11), statistics.median(kwin)
    print(f"Tarvelo CPU per pointer move, medians of {args.rodadas} interleaved rounds of {args.movimentos} moves:")
    print(f"  X11 (Xvfb + picom)       {mx:8.1f} us")
    print(f"  KWin (script + layers)   {mk:8.1f} us   ratio {mk / mx:.2f} (goal: at most 1.2)")
    print(f"  KWin's own time per move {statistics.median(kwin_proprio):8.1f} us")
    print(f"  wake-ups with the pointer still on KWin, 5 s: {max(parados)} at most (goal: 0)")


if __name__ == "__main__":
    main()
