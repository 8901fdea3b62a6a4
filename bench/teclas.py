# Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
"""The keystroke balloon measured on the real binary (see bench/teclas.sh)."""

import os
import sys
import time

# imported from the source tree: leave no bytecode cache there
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))

from desempenho import cpu_ms, medir_parado  # noqa: E402
from mesa import UMA_TELA, Mesa, esperar  # noqa: E402

TECLAS = 1000
PARADO = 10


def teclar(mesa, pid, n):
    """CPU ms of Tarvelo per key press over n `xdotool key` presses, letters and shortcuts."""
    nomes = []
    for i in range(n):
        nomes.append("ctrl+z" if i % 10 == 9 else "abcdefghijklmnopqrstuvwxyz"[i % 26])
    antes = cpu_ms(pid)
    for inicio in range(0, n, 100):
        mesa.comando("xdotool", "key", "--delay", "8", *nomes[inicio:inicio + 100], prazo=60)
    # Let the last keys be handled before reading the clock.
    time.sleep(0.5)
    return (cpu_ms(pid) - antes) / n


def main():
    binario = sys.argv[1]
    with Mesa(telas=UMA_TELA, compositor=True) as mesa:
        mesa.preferencias({"modoTeclas": "tudo"})
        tarvelo = mesa.iniciar_tarvelo(binario)
        pid = tarvelo.pid
        mesa.mover(900, 500)
        time.sleep(1)
        cpu, trocas = medir_parado(pid, PARADO)
        print(f"idle {PARADO} s, display off: CPU {cpu:.1f} ms, context switches {trocas}")
        codigo, _, erros = mesa.tarvelo_cli("--teclas")
        if codigo != 0:
            raise SystemExit(f"tarvelo --teclas failed: {erros}")
        esperar(lambda: mesa.estado()["teclas"]["ligado"], 3, "the display is on")
        time.sleep(1)
        cpu, trocas = medir_parado(pid, PARADO)
        print(f"idle {PARADO} s, display on, nothing typed: CPU {cpu:.1f} ms, context switches {trocas} "
              f"(the 0.5 s watchdog alone: {PARADO * 2})")
        por_tecla = teclar(mesa, pid, TECLAS)
        print(f"CPU per key press over {TECLAS} presses, display on (mode tudo): {por_tecla:.3f} ms (goal <= 0.2 ms)")


if __name__ == "__main__":
    main()
