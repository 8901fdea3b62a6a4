# Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
"""Memory kept by drawing, Tarvelo beside gromit-mpx on the same virtual desktop, in
interleaved rounds. See bench/memoria.sh."""

import argparse
import os
import statistics
import sys
import time

# imported from the source tree: leave no bytecode cache there
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))

from desempenho import executar_medida, rss_kib  # noqa: E402
from lado_a_lado import Gromit, Tarvelo, XTest, os_programas, tracos_espalhados  # noqa: E402
from mesa import UMA_TELA, Mesa, esperar  # noqa: E402

TRACOS = 2000
# Resident memory counts as settled once it moves less than this over ASSENTAR seconds.
ASSENTAR = 0.5
FOLGA_KIB = 64


def rss_assentado(pid, prazo=5.0):
    """Resident memory once it stops moving: freeing and trimming take a moment after a close."""
    fim = time.monotonic() + prazo
    anterior = rss_kib(pid)
    while time.monotonic() < fim:
        time.sleep(ASSENTAR)
        agora = rss_kib(pid)
        if abs(agora - anterior) < FOLGA_KIB:
            return agora
        anterior = agora
    return rss_kib(pid)


class TarveloMemoria(Tarvelo):
    def fechar(self, mesa):
        mesa.binario = self.binario
        mesa.tarvelo_cli("--desenhar")
        esperar(lambda: not self._desenho(mesa)["aberto"], 3, f"{self.nome}: drawing mode is closed")


class GromitMemoria(Gromit):
    def fechar(self, mesa):
        # gromit-mpx keeps its drawing when it is toggled off; clearing is its way of dropping it
        mesa.comando("gromit-mpx", "--clear")
        mesa.comando("gromit-mpx", "--toggle")
        time.sleep(0.5)


def rodada(mesa, xtest, programa, resultados, preferencias):
    r = resultados.setdefault(programa.nome, {})

    def anotar(medida, valor):
        r.setdefault(medida, []).append(valor)

    programa.iniciar(mesa, preferencias)
    mesa.mover(960, 540)
    antes = rss_assentado(programa.pid)
    programa.abrir(mesa)
    aberto = rss_assentado(programa.pid)
    tracos_espalhados(xtest, TRACOS)
    if programa.tracos(mesa) is not None:
        esperar(lambda: programa.tracos(mesa) == TRACOS, 10, f"{programa.nome}: {TRACOS} strokes lie on the canvas")
    cheio = rss_assentado(programa.pid)
    programa.fechar(mesa)
    fechado = rss_assentado(programa.pid)
    anotar("abrir", (aberto - antes) / 1024)
    anotar("desenhar", (cheio - aberto) / 1024)
    anotar("tudo", (cheio - antes) / 1024)
    anotar("fechado", (fechado - antes) / 1024)
    programa.parar(mesa)


def auto_apagar(mesa, xtest, programa, resultados):
    """Tarvelo only: the drawing erases itself 3 s after the last stroke, drawing mode open."""
    r = resultados.setdefault(programa.nome, {})
    programa.iniciar(mesa, {"apagarSozinho": True})
    mesa.mover(960, 540)
    programa.abrir(mesa)
    aberto = rss_assentado(programa.pid)
    tracos_espalhados(xtest, TRACOS)
    esperar(lambda: programa.tracos(mesa) == 0, 10, f"{programa.nome}: the drawing erases itself")
    r.setdefault("apagado", []).append((rss_assentado(programa.pid) - aberto) / 1024)
    programa.parar(mesa)


LINHAS = [
    ("abrir", "opening drawing mode"),
    ("desenhar", f"drawing {TRACOS:,} strokes of 10 points, drawing mode open"),
    ("tudo", f"opening and drawing {TRACOS:,} strokes"),
    ("fechado", f"after drawing {TRACOS:,} strokes and leaving drawing mode"),
    ("apagado", f"{TRACOS:,} strokes erased by themselves, drawing mode open"),
]


def celula(valores):
    if not valores:
        return "–"
    texto = f"{statistics.median(valores):+.1f}"
    if len(valores) > 1:
        texto += f" ({min(valores):+.1f} to {max(valores):+.1f})"
    return texto + " MiB"


def main():
    parser = argparse.ArgumentParser(description="Memory kept by drawing, Tarvelo beside gromit-mpx.")
    parser.add_argument("tarvelo", help="the Tarvelo binary to measure")
    parser.add_argument("--antes", help="an earlier Tarvelo binary, measured in the same rounds")
    parser.add_argument("--rodadas", type=int, default=3)
    args = parser.parse_args()

    programas, par = os_programas(args, TarveloMemoria, GromitMemoria)
    print(flush=True)

    resultados = {}
    with Mesa(telas=UMA_TELA, compositor=True, bandeja=True) as mesa:
        xtest = XTest(mesa.display)
        try:
            for n in range(args.rodadas):
                for p in programas:
                    rodada(mesa, xtest, p, resultados, {"apagarSozinho": False})
                for p in programas:
                    if isinstance(p, TarveloMemoria):
                        auto_apagar(mesa, xtest, p, resultados)
                print(f"round {n + 1} of {args.rodadas} done, load {os.getloadavg()[0]:.2f}", flush=True)
        finally:
            xtest.fechar()

    print(f"\nGrowth of resident memory (VmRSS) over the memory before drawing mode opened, medians of "
          f"{args.rodadas} interleaved rounds, (min to max) beside them.\n")
    nomes = [p.nome for p in programas]
    razoes = [n for n in nomes if n.startswith("Tarvelo")] if "gromit-mpx" in resultados else []
    print("| measure | " + " | ".join(nomes) + "".join(f" | {n} ÷ peer" for n in razoes) + " |")
    print("|" + "---|" * (1 + len(nomes) + len(razoes)))
    for chave, titulo in LINHAS:
        linha = [titulo] + [celula(resultados.get(n, {}).get(chave, [])) for n in nomes]
        for n in razoes:
            nossa, deles = resultados[n].get(chave, []), resultados["gromit-mpx"].get(chave, [])
            ok = nossa and len(nossa) == len(deles) and all(d > 0 for d in deles)
            linha.append(f"{statistics.median(a / b for a, b in zip(nossa, deles)):.2f}×" if ok else "–")
        print("| " + " | ".join(linha) + " |")
    nossa = resultados["Tarvelo"]
    fechado = statistics.median(nossa["fechado"])
    print(f"\nafter leaving drawing mode: {fechado:+.1f} MiB (goal: within 5 MiB of before: "
          f"{'met' if abs(fechado) <= 5 else 'NOT met'})")
    if par:
        razao = statistics.median(a / b for a, b in zip(nossa["desenhar"], resultados["gromit-mpx"]["desenhar"]))
        print(f"growth while drawing ÷ gromit-mpx's: {razao:.2f}× (goal: at most 0.5×: "
              f"{'met' if razao <= 0.5 else 'NOT met'})")
    return 0


if __name__ == "__main__":
    sys.exit(executar_medida(main))
