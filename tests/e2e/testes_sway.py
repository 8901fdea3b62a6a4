# Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end test of Tarvelo on a wlroots desktop: the real binary on a headless sway 1.7,
beside a native Wayland window, judged by grim's screenshot, by what the native window gets
and by what `tarvelo --estado` and the log say. sway tells no program where the pointer is:
the highlight lives on our layer surfaces, and must never take a click meant for the window.

    python3 testes_sway.py [NAME…] --tarvelo BINARY --wlcliente WINDOW --injetar INPUT_TOOL
"""

import os
import sys

# imported from the source tree: leave no bytecode cache there
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from kwin import ALTURA, LARGURA, executar  # noqa: E402
from mesa import esperar  # noqa: E402
from sway import MesaSway  # noqa: E402
from testes_destaque import encerrar, verificar  # noqa: E402
from testes_kwin import anel_em  # noqa: E402

AVISO = "sem ponteiro: o desktop não diz onde está o ponteiro, o destaque não o acompanha"

TESTES = {}


def teste(funcao):
    TESTES[funcao.__name__] = funcao
    return funcao


@teste
def destaque_em_camadas_deixa_o_clique_para_a_janela_nativa(mesa, args):
    janela = mesa.janela_nativa(args.wlcliente)
    # away from where the ring will be drawn: Tarvelo cannot follow the pointer here
    mesa.mover(450, 300)
    esperar(lambda: any(l.startswith("EV enter") for l in janela.linhas()), 5, "the native window gets the pointer")
    tarvelo = mesa.iniciar_tarvelo(args.tarvelo, prazo=20)
    fontes = mesa.estado()["fontes"]
    verificar((fontes["sobreposicao"], fontes["ponteiro"], fontes["atalhos"]) == ("camadas", "nenhuma", "nenhuma"),
              f"--estado names other sources on sway: {fontes}")
    # XWayland, told of no pointer, keeps its own at the middle of its screen: the last place
    # Tarvelo knows, where the ring must show above the native window
    cx, cy = LARGURA // 2, ALTURA // 2
    verificar(not anel_em(mesa, cx, cy), "a ring shows before the highlight is on")
    mesa.alternar()
    esperar(lambda: mesa.estado()["claranto"]["ligado"], 3, "the highlight is on")
    esperar(lambda: mesa.estado()["camadas"] == [[0, 0, LARGURA, ALTURA]], 3, "a layer surface covers the output")
    esperar(lambda: anel_em(mesa, cx, cy), 3, "the ring shows on the layer surface where Tarvelo last knew the pointer")
    esperar(lambda: any(AVISO in l for l in tarvelo.linhas()), 3, "the notice that the pointer is unknown is logged")
    # clicks over the ring and elsewhere on the overlay go through to the native window below
    for x, y in ((cx, cy), (450, 300)):
        mesa.mover(x, y)
        antes = len(janela.linhas())
        mesa.clicar()
        esperar(lambda: {"EV button 0x110 down", "EV button 0x110 up"} <= set(janela.linhas()[antes:]), 3,
                f"a click over the overlay at {x},{y} reaches the native window")
    verificar(sum(AVISO in l for l in tarvelo.linhas()) == 1, "the notice is logged more than once")
    encerrar(mesa, tarvelo)

if __name__ == "__main__":
    sys.exit(executar(TESTES, MesaSway))
