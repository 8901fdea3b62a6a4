# Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
"""The highlight without a compositor: what a pointer move costs the X server and Tarvelo,
for the ring and the spotlight, beside the floor of the same moves with the highlight off,
in interleaved rounds. See bench/holofote.sh."""

import argparse
import os
import statistics
import sys

# imported from the source tree: leave no bytecode cache there
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))

from desempenho import cpu_ns, executar_medida  # noqa: E402
from lado_a_lado import Ritmo, XTest  # noqa: E402
from mesa import UMA_TELA, Mesa, esperar  # noqa: E402

MOVIMENTOS = 3000
# What is measured: the highlight off (the X server's floor for the moves), then each style.
ESTILOS = [("apagado", "highlight off (X alone)"), ("anel", "ring"), ("holofote", "spotlight")]


def caminho(n):
    """n points 3 pixels apart, back and forth across the middle of a 1920x1080 screen."""
    pontos, x, y, dx, dy = [], 400, 300, 3, 1
    for _ in range(n):
        x, y = x + dx, y + dy
        if not 300 <= x <= 1600:
            dx = -dx
        if not 200 <= y <= 880:
            dy = -dy
        pontos.append((x, y))
    return pontos


def medir(mesa, xtest, binario, estilo):
    """CPU per move, in microseconds, of the X server and of Tarvelo."""
    mesa.preferencias({"estilo": "anel" if estilo == "apagado" else estilo})
    tarvelo = mesa.iniciar_tarvelo(binario)
    mesa.mover(400, 300)
    if estilo != "apagado":
        mesa.alternar()
        esperar(lambda: mesa.estado()["claranto"]["visivel"], 3, f"the {estilo} shows")
    xvfb = next(p.pid for p in mesa.processos if p.nome == "Xvfb")
    pontos = caminho(MOVIMENTOS)
    x0, t0 = cpu_ns(xvfb), cpu_ns(tarvelo.pid)
    ritmo = Ritmo()
    for x, y in pontos:
        ritmo.esperar()
        xtest.mover(x, y)
    xtest.sincronizar()
    # the last moves are handled before the clocks are read
    esperar(lambda: mesa.estado()["claranto"]["ligado"] == (estilo != "apagado"), 3, "Tarvelo answers")
    resultado = ((cpu_ns(xvfb) - x0) / 1000 / MOVIMENTOS, (cpu_ns(tarvelo.pid) - t0) / 1000 / MOVIMENTOS)
    tarvelo.parar()
    return resultado


def main():
    parser = argparse.ArgumentParser(description="The highlight's cost per move without a compositor.")
    parser.add_argument("tarvelo", help="the Tarvelo binary to measure")
    parser.add_argument("--antes", help="an earlier Tarvelo binary, measured in the same rounds")
    parser.add_argument("--rodadas", type=int, default=5)
    args = parser.parse_args()
    binarios = [("Tarvelo", os.path.abspath(args.tarvelo))]
    if args.antes:
        binarios.insert(0, ("Tarvelo before", os.path.abspath(args.antes)))
    print(f"machine: {os.cpu_count()} cores, load {os.getloadavg()[0]:.2f}")
    for nome, caminho_ in binarios:
        print(f"{nome}: {caminho_}")
    print(flush=True)

    # (program, style) -> lists of (X, Tarvelo) per round
    medidas = {}
    with Mesa(telas=UMA_TELA, compositor=False, bandeja=False) as mesa:
        xtest = XTest(mesa.display)
        try:
            for n in range(args.rodadas):
                for nome, binario in binarios:
                    for estilo, _ in ESTILOS:
                        medidas.setdefault((nome, estilo), []).append(medir(mesa, xtest, binario, estilo))
                print(f"round {n + 1} of {args.rodadas} done, load {os.getloadavg()[0]:.2f}", flush=True)
        finally:
            xtest.fechar()

    def mediana(nome, estilo, qual):
        return statistics.median(m[qual] for m in medidas[(nome, estilo)])

    def razao(nome, estilo, base):
        return statistics.median(a[0] / b[0] for a, b in zip(medidas[(nome, estilo)], medidas[(nome, base)]))

    print(f"\nCPU per pointer move without a compositor, {MOVIMENTOS:,} moves of 3 points 2 ms apart, medians of "
          f"{args.rodadas} interleaved rounds; ratios are medians of the rounds' own ratios.\n")
    print("| | " + " | ".join(f"{nome}: X server | {nome}: Tarvelo | {nome}: X ÷ ring's X" for nome, _ in binarios)
          + " |")
    print("|" + "---|" * (1 + 3 * len(binarios)))
    for estilo, titulo in ESTILOS:
        linha = [titulo]
        for nome, _ in binarios:
            linha += [f"{mediana(nome, estilo, 0):.1f} µs", f"{mediana(nome, estilo, 1):.1f} µs",
                      f"{razao(nome, estilo, 'anel'):.2f}×"]
        print("| " + " | ".join(linha) + " |")
    r = razao("Tarvelo", "holofote", "anel")
    print(f"\nspotlight's X cost ÷ the ring's: {r:.2f}× (goal: at most 1.3×: {'met' if r <= 1.3 else 'NOT met'})")
    if args.antes:
        for estilo in ("anel", "holofote"):
            r = statistics.median(a[0] / b[0] for a, b in zip(medidas[("Tarvelo", estilo)],
                                                              medidas[("Tarvelo before", estilo)]))
            print(f"{estilo}: X cost ÷ the earlier binary's: {r:.2f}×")
    return 0


if __name__ == "__main__":
    sys.exit(executar_medida(main))
