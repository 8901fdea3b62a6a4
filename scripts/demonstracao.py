# Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
"""Shows Tarvelo at work where there is no display: starts a virtual desktop with two monitors,
a compositor, a tray and a session bus of its own, runs the given binary in it, switches the highlight on, moves and
clicks, and saves screenshots of the ring, a click ripple and the spotlight into a folder.
Everything it started is ended before it returns.

    python3 scripts/demonstracao.py build/tarvelo build/demonstracao
"""

import os
import sys
import time

# imported from the source tree: leave no bytecode cache there
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))

from mesa import AMARELO, DUAS_TELAS, FUNDO, Mesa, esperar, perto, salvar_png  # noqa: E402

ESCURO = tuple(round(c * 0.45) for c in FUNDO)


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    binario, pasta = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    os.makedirs(pasta, exist_ok=True)
    fotos = []

    def foto(nome):
        caminho = os.path.join(pasta, nome)
        salvar_png(mesa.x, caminho)
        fotos.append(caminho)

    with Mesa(telas=DUAS_TELAS, compositor=True, bandeja=True) as mesa:
        # A session bus of the desk's own, ended with it: without one, Tarvelo's first use of
        # D-Bus would launch a bus that outlives the demonstration.
        mesa.iniciar_barramento()
        tarvelo = mesa.iniciar_tarvelo(binario)
        mesa.mover(640, 400)
        mesa.alternar()
        esperar(lambda: mesa.estado()["claranto"]["ligado"], 3, "the highlight is on")
        mesa.mover(700, 420)
        esperar(lambda: perto(mesa.pixel(700 + 32, 420), AMARELO), 2, "the ring shows")
        foto("1-anel.png")

        mesa.clicar("direito")
        time.sleep(0.08)  # a moment into the 0.4 s ripple
        foto("2-clique.png")

        mesa.mover(1700, 300)
        esperar(lambda: perto(mesa.pixel(1700 + 32, 300), AMARELO) and perto(mesa.pixel(700 + 32, 420), FUNDO), 2,
                "the ring moved to the second monitor")
        foto("3-anel-na-segunda-tela.png")
        tarvelo.parar()

        mesa.preferencias({"estilo": "holofote"})
        mesa.iniciar_tarvelo(binario)
        mesa.mover(500, 300)
        mesa.alternar()
        esperar(lambda: mesa.estado()["claranto"]["ligado"], 3, "the spotlight is on")
        mesa.mover(520, 320)
        esperar(lambda: perto(mesa.pixel(900, 600), ESCURO, 4) and perto(mesa.pixel(520, 320), FUNDO, 4), 2,
                "the spotlight shows")
        foto("4-holofote.png")

    print("Screenshots of Tarvelo on a virtual desktop:")
    for caminho in fotos:
        print(f"  {caminho}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
