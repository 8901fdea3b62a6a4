# Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end tests of our windows together: the toolbar's tip over the canvas, the
highlight under a drawing with and without a compositor, and screen changes while drawing.
The real binary on a virtual desktop, judged by pixels, CPU time and `tarvelo --estado`.

    python3 testes_janelas.py NAME --tarvelo BINARY --janela TEST_WINDOW
    python3 testes_janelas.py --lista
"""

import os
import sys
import time

# imported from the source tree: leave no bytecode cache there
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from mesa import FUNDO, esperar, executar, perto  # noqa: E402
from testes_desenho import abrir, arrastar, barra, botao, desenho, tecla  # noqa: E402
from testes_destaque import anel_ausente, anel_visivel, encerrar, iniciar, ligar, verificar  # noqa: E402

# The tip's plate: (30, 30, 30) at 85 % over the grey background, or opaque without a compositor.
PLACA_DA_DICA = (51, 51, 51)
PLACA_RECORTADA = (30, 30, 30)
DISTANCIA_DA_DICA = 6

TESTES = {}


def teste(funcao):
    TESTES[funcao.__name__] = funcao
    return funcao


def tempo_de_cpu(pid):
    """User plus system CPU seconds the process has used so far."""
    with open(f"/proc/{pid}/stat") as f:
        campos = f.read().rsplit(")", 1)[1].split()
    return (int(campos[11]) + int(campos[12])) / os.sysconf("SC_CLK_TCK")


def pixels_da_placa(mesa, x, y, placa):
    """How many pixels of a 41 x 10 strip centred at (x, y) show the tip's plate."""
    area = mesa.area(x - 20, y - 5, 41, 10)
    return sum(perto(area.pixel(i, j), placa, 10) for j in range(y - 5, y + 5) for i in range(x - 20, x + 21))


def pairar_mostra_a_dica_sem_gastar_cpu(mesa_args, compositor):
    mesa, args = mesa_args(compositor=compositor)
    tarvelo = iniciar(mesa, args)
    abrir(mesa, 600, 400)
    quadro = barra(mesa, 0)
    _, by, _, ba = quadro
    placa = PLACA_DA_DICA if compositor else PLACA_RECORTADA
    # The rectangle tool's button: its tip "Retângulo (R)" is wider than the strip read.
    bx, bmeio = botao(quadro, "ferramenta", 3)
    dica_y = by + ba + DISTANCIA_DA_DICA + 4
    verificar(pixels_da_placa(mesa, bx, dica_y, placa) == 0, "no tip shows before the pointer is on a button")
    mesa.mover(bx, bmeio)
    esperar(lambda: pixels_da_placa(mesa, bx, dica_y, placa) >= 100, 2, "the tip shows under the hovered button")

    # Resting on the button: the tip stays on the screen and the application stays idle.
    inicio, cpu = time.monotonic(), tempo_de_cpu(tarvelo.pid)
    olhares = 0
    while time.monotonic() - inicio < 2.0:
        verificar(pixels_da_placa(mesa, bx, dica_y, placa) >= 100, "the tip stays while the pointer rests")
        olhares += 1
        time.sleep(0.05)
    gasto = tempo_de_cpu(tarvelo.pid) - cpu
    print(f"CPU while the pointer rested on a button for 2 s: {gasto:.2f} s")
    verificar(gasto <= 0.1, f"hovering a button used {gasto:.2f} s of CPU in 2 s")
    verificar(desenho(mesa)["aberto"], "drawing mode is still open")

    # Off the bar, onto the canvas: the tip goes.
    mesa.mover(bx, by + 200)
    esperar(lambda: pixels_da_placa(mesa, bx, dica_y, placa) == 0, 2, "the tip hides when the pointer leaves")
    encerrar(mesa, tarvelo)


@teste
def pairar_num_botao_mostra_a_dica_sem_gastar_cpu(mesa_args):
    pairar_mostra_a_dica_sem_gastar_cpu(mesa_args, compositor=True)


@teste
def sem_compositor_pairar_num_botao_mostra_a_dica(mesa_args):
    pairar_mostra_a_dica_sem_gastar_cpu(mesa_args, compositor=False)


def sempre(condicao, duracao, descricao):
    """Looks again and again for a while: a frozen highlight may take a frame or two to show."""
    fim = time.monotonic() + duracao
    while time.monotonic() < fim:
        verificar(condicao(), descricao)
        time.sleep(0.02)


@teste
def sem_compositor_o_destaque_nao_fica_na_foto_do_desenho(mesa_args):
    mesa, args = mesa_args(compositor=False)
    tarvelo = iniciar(mesa, args)
    cx, cy = ligar(mesa, 600, 400)
    esperar(lambda: anel_visivel(mesa, cx, cy), 2, "the ring shows")
    abrir(mesa, cx, cy)
    verificar(mesa.estado()["claranto"]["ligado"], "the highlight is still switched on")
    # The canvas is opaque here and shows its picture of the screen: the ring must not be in it.
    sempre(lambda: anel_ausente(mesa, cx, cy), 0.5, "the ring is frozen into the drawing's picture of the screen")
    verificar(perto(mesa.pixel(cx, cy), FUNDO, 3), "the picture shows the background under the cursor")
    tecla(mesa, "Escape")
    esperar(lambda: not desenho(mesa)["aberto"], 2, "Escape leaves drawing mode")
    esperar(lambda: anel_visivel(mesa, cx, cy), 2, "the ring comes back at the cursor after drawing")
    encerrar(mesa, tarvelo)


@teste
def tela_mudando_durante_o_desenho_nao_traz_o_destaque(mesa_args):
    mesa, args = mesa_args()
    tarvelo = iniciar(mesa, args)
    ligar(mesa, 600, 400)
    abrir(mesa, 600, 400)
    arrastar(mesa, [(300, 300), (500, 350)])
    esperar(lambda: desenho(mesa)["tracos"] == 1, 2, "one stroke drawn")
    # The pointer rests where the drag ended; another monitor goes away.
    fx, fy = 500, 350
    mesa.comando("xrandr", "--delmonitor", "RIGHT")
    esperar(lambda: len(mesa.estado()["camadas"]) == 1, 3, "the overlays are rebuilt for one monitor")
    verificar(desenho(mesa)["aberto"], "the drawing on the monitor that stayed stays open")
    sempre(lambda: anel_ausente(mesa, fx, fy), 0.5, "the ring shows over the drawing after the screen change")
    mesa.comando("xrandr", "--setmonitor", "RIGHT", "1024/271x768/203+1280+0", "none")
    esperar(lambda: len(mesa.estado()["camadas"]) == 2, 3, "the overlays are rebuilt for two monitors")
    sempre(lambda: anel_ausente(mesa, fx, fy), 0.5, "the ring shows over the drawing after a monitor came")
    mesa.mover(700, 500)
    tecla(mesa, "Escape")
    esperar(lambda: not desenho(mesa)["aberto"], 2, "Escape leaves drawing mode")
    esperar(lambda: anel_visivel(mesa, 700, 500), 2, "the ring comes back at the cursor after drawing")
    verificar(anel_ausente(mesa, fx, fy), "no ring is left where the drag ended")
    encerrar(mesa, tarvelo)


if __name__ == "__main__":
    sys.exit(executar(TESTES))
