# Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end tests of drawing mode: the real binary on a virtual desktop, driven by xdotool
and judged by the pixels on the screen, the X focus and what `tarvelo --estado` reports.

    python3 testes_desenho.py NAME --tarvelo BINARY --janela TEST_WINDOW
    python3 testes_desenho.py --lista
"""

import os
import sys
import time

# imported from the source tree: leave no bytecode cache there
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import x11  # noqa: E402
from mesa import DUAS_TELAS, FUNDO, VERMELHO, esperar, executar, perto  # noqa: E402
from testes_destaque import anel_ausente, anel_visivel, encerrar, iniciar, ligar, verificar  # noqa: E402

BRANCO = (250, 250, 247)


def iniciar_guardando(mesa, args):
    # On a loaded machine the checks between two strokes can outlast the 3 s after which a
    # drawing erases itself: tests not about erasing keep their strokes.
    return iniciar(mesa, args, {"apagarSozinho": False})
NEGRO = (28, 33, 31)
# The toolbar, left to right: 7 tools, 5 colours, 2 boards, undo and erase all, then save,
# copy and leave, with separators.
LARGURAS_DA_BARRA = [30] * 7 + [1] + [20] * 5 + [1] + [30] * 2 + [1] + [30] * 2 + [1] + [30] * 3
ESPACO_DA_BARRA, MARGEM_DA_BARRA = 6, 10
# Below the top of the monitor's visible area.
DISTANCIA_DA_BARRA = 12

TESTES = {}


def teste(funcao):
    TESTES[funcao.__name__] = funcao
    return funcao


# --- drawing mode through the remote control and X -------------------------------------------

def desenho(mesa):
    return mesa.estado()["desenho"]


def janelas_mapeadas(mesa):
    return [(j, mesa.x.geometria(j)) for j in x11.janelas(mesa.x) if mesa.x.mapeada(j)]


def foco(mesa):
    return int(mesa.comando("xdotool", "getwindowfocus").strip())


def monitor(indice):
    _, x, y, largura, altura, _, _ = DUAS_TELAS[indice]
    return x, y, largura, altura


def abrir(mesa, x, y):
    """Opens drawing mode with the pointer at (x, y); returns the canvas window once it has
    the keyboard."""
    mesa.mover(x, y)
    codigo, _, erros = mesa.tarvelo_cli("--desenhar")
    verificar(codigo == 0, f"tarvelo --desenhar failed ({codigo}): {erros.strip()}")
    esperar(lambda: desenho(mesa)["aberto"], 3, "drawing mode is open")
    tela = next(i for i, t in enumerate(DUAS_TELAS) if t[1] <= x < t[1] + t[3])
    quadro = monitor(tela)
    # The highlight's overlays cover the monitor too; the canvas is the newest such window.
    canvas = esperar(lambda: max((j for j, g in janelas_mapeadas(mesa) if g == quadro), default=None), 3,
                     f"a window covers the monitor {quadro}")
    esperar(lambda: foco(mesa) == canvas, 3, "the canvas has the X input focus")
    return canvas


def barra(mesa, tela):
    """The toolbar's frame on that monitor: the mapped window just below its top."""
    x, y, largura, _ = monitor(tela)

    def achar():
        for _, (bx, by, bl, ba) in janelas_mapeadas(mesa):
            if by == y + DISTANCIA_DA_BARRA and x <= bx and bx + bl <= x + largura and ba < 100 and bl > 200:
                return bx, by, bl, ba
        return None
    return esperar(achar, 3, f"the toolbar shows at the top of monitor {tela}")


def botoes(quadro):
    """Centre of every toolbar item, in order, separators included."""
    bx, by, bl, ba = quadro
    total = 2 * MARGEM_DA_BARRA + sum(LARGURAS_DA_BARRA) + ESPACO_DA_BARRA * (len(LARGURAS_DA_BARRA) - 1)
    verificar(bl == total, f"the toolbar is {bl} wide, its known layout {total}: the item table here is stale")
    centros, x = [], bx + MARGEM_DA_BARRA
    for largura in LARGURAS_DA_BARRA:
        centros.append((x + largura // 2, by + ba // 2))
        x += largura + ESPACO_DA_BARRA
    return centros


def botao(quadro, grupo, indice):
    centros = [c for c, l in zip(botoes(quadro), LARGURAS_DA_BARRA) if l > 1]
    inicio = {"ferramenta": 0, "cor": 7, "quadro": 12, "acao": 14}[grupo]
    return centros[inicio + indice]


def clicar_em(mesa, x, y):
    mesa.comando("xdotool", "mousemove", str(x), str(y), "click", "1")


def tecla(mesa, *teclas):
    mesa.comando("xdotool", "key", "--delay", "30", *teclas)


def arrastar(mesa, pontos, shift=False):
    """A left-button drag through the points, pausing between moves so that none is merged
    away; with Shift held throughout if asked."""
    argv = ["xdotool"]
    if shift:
        argv += ["keydown", "shift"]
    argv += ["mousemove", str(pontos[0][0]), str(pontos[0][1]), "sleep", "0.03", "mousedown", "1"]
    for x, y in pontos[1:]:
        argv += ["sleep", "0.03", "mousemove", str(x), str(y)]
    argv += ["sleep", "0.03", "mouseup", "1"]
    if shift:
        argv += ["keyup", "shift"]
    mesa.comando(*argv)


def no_caminho(pontos, passo=8):
    """Points every few pixels along the polyline, its corners left out (round joins)."""
    amostras = []
    for (x0, y0), (x1, y1) in zip(pontos, pontos[1:]):
        n = max(abs(x1 - x0), abs(y1 - y0)) // passo
        amostras += [(x0 + (x1 - x0) * k // n, y0 + (y1 - y0) * k // n) for k in range(1, n)]
    return amostras


def todos(mesa, pontos, cor, tolerancia=12):
    xs, ys = [p[0] for p in pontos], [p[1] for p in pontos]
    area = mesa.area(min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)
    return all(perto(area.pixel(x, y), cor, tolerancia) for x, y in pontos)


# --- the tests ------------------------------------------------------------------------------------

@teste
def abre_na_tela_do_ponteiro_com_a_barra_no_topo(mesa_args):
    mesa, args = mesa_args()
    tarvelo = iniciar_guardando(mesa, args)
    verificar(desenho(mesa) == {"aberto": False, "ferramenta": "caneta", "cor": "vermelho", "quadro": "nenhum",
                                "tracos": 0, "tela": None, "salvo": None},
              f"closed drawing reported as {desenho(mesa)}")
    abrir(mesa, 1800, 400)
    verificar(desenho(mesa)["tela"] == [1280, 32, 1024, 768],
              f"the drawing should cover the right monitor, reports {desenho(mesa)['tela']}")
    bx, by, bl, ba = barra(mesa, 1)
    verificar(abs(bx + bl / 2 - (1280 + 1024 / 2)) <= 1, f"toolbar at x {bx}, {bl} wide, is not centred")
    verificar(perto(mesa.pixel(bx + 4, by + ba // 2), (45, 45, 45), 16), "the toolbar's plate shows")
    verificar(perto(mesa.pixel(640, by + ba // 2), FUNDO, 3), "no toolbar on the left monitor")

    codigo, _, _ = mesa.tarvelo_cli("--desenhar")
    verificar(codigo == 0, "a second --desenhar succeeds")
    esperar(lambda: not desenho(mesa)["aberto"], 3, "a second --desenhar closes drawing mode")
    esperar(lambda: perto(mesa.pixel(bx + 4, by + ba // 2), FUNDO, 3), 2, "the toolbar is gone")
    encerrar(mesa, tarvelo)


@teste
def caneta_deixa_traco_vermelho_e_shift_faz_reta(mesa_args):
    mesa, args = mesa_args()
    tarvelo = iniciar_guardando(mesa, args)
    abrir(mesa, 600, 400)
    caminho = [(300, 300), (420, 300), (420, 420), (540, 420)]
    arrastar(mesa, caminho)
    esperar(lambda: todos(mesa, no_caminho(caminho), VERMELHO), 2, "red pixels along the whole pen path")
    verificar(perto(mesa.pixel(360, 360), FUNDO, 3), "nothing inside the bend of the path")

    # Shift: a straight segment from press to release, whatever the pointer did between.
    reta = [(300, 600), (450, 700), (600, 540), (700, 600)]
    arrastar(mesa, reta, shift=True)
    segmento = no_caminho([reta[0], reta[-1]])
    esperar(lambda: todos(mesa, segmento, VERMELHO), 2, "red pixels along the straight segment")
    for x, y in reta[1:3]:
        verificar(perto(mesa.pixel(x, y), FUNDO, 3), f"the detour through ({x}, {y}) is not drawn")
    verificar(desenho(mesa)["tracos"] == 2, f"two strokes expected, reported {desenho(mesa)['tracos']}")
    encerrar(mesa, tarvelo)


@teste
def teclas_do_desenho(mesa_args):
    mesa, args = mesa_args()
    tarvelo = iniciar_guardando(mesa, args)
    abrir(mesa, 600, 400)
    for letra, nome in (("r", "retangulo"), ("o", "elipse"), ("a", "seta"), ("t", "texto"), ("e", "borracha"),
                        ("m", "marcaTexto"), ("p", "caneta")):
        tecla(mesa, letra)
        esperar(lambda: desenho(mesa)["ferramenta"] == nome, 2, f"key {letra} picks {nome}")
    for digito, nome in (("1", "amarelo"), ("3", "azul"), ("4", "verde"), ("5", "rosa"), ("2", "vermelho")):
        tecla(mesa, digito)
        esperar(lambda: desenho(mesa)["cor"] == nome, 2, f"key {digito} picks {nome}")

    amostra = (900, 650)
    for letra, quadro, cor in (("w", "branco", BRANCO), ("b", "negro", NEGRO), ("b", "nenhum", FUNDO),
                               ("w", "branco", BRANCO), ("w", "nenhum", FUNDO)):
        tecla(mesa, letra)
        esperar(lambda: desenho(mesa)["quadro"] == quadro and perto(mesa.pixel(*amostra), cor, 4), 2,
                f"key {letra} turns the board to {quadro}")

    primeiro, segundo = [(200, 200), (400, 200)], [(200, 300), (400, 300)]
    arrastar(mesa, primeiro)
    arrastar(mesa, segundo)
    esperar(lambda: desenho(mesa)["tracos"] == 2 and todos(mesa, no_caminho(segundo), VERMELHO), 2,
            "two strokes drawn")
    tecla(mesa, "ctrl+z")
    esperar(lambda: todos(mesa, no_caminho(segundo), FUNDO, 3), 2, "ctrl+z takes the last stroke away")
    verificar(todos(mesa, no_caminho(primeiro), VERMELHO) and desenho(mesa)["tracos"] == 1,
              "ctrl+z leaves the first stroke")
    tecla(mesa, "BackSpace")
    esperar(lambda: todos(mesa, no_caminho(primeiro), FUNDO, 3), 2, "BackSpace erases everything")
    verificar(desenho(mesa)["tracos"] == 0, "no stroke is left after BackSpace")
    tecla(mesa, "Escape")
    esperar(lambda: not desenho(mesa)["aberto"], 2, "Escape leaves drawing mode")
    verificar(desenho(mesa)["ferramenta"] == "caneta" and desenho(mesa)["cor"] == "vermelho",
              f"the last tool and colour are kept: {desenho(mesa)}")
    encerrar(mesa, tarvelo)


@teste
def texto_digitado_aparece(mesa_args):
    mesa, args = mesa_args()
    tarvelo = iniciar_guardando(mesa, args)
    abrir(mesa, 600, 400)
    tecla(mesa, "t")
    esperar(lambda: desenho(mesa)["ferramenta"] == "texto", 2, "the text tool is chosen")
    clicar_em(mesa, 400, 400)
    mesa.comando("xdotool", "type", "--delay", "30", "HIH")
    tecla(mesa, "Return")
    esperar(lambda: desenho(mesa)["tracos"] == 1, 2, "Return commits the text as a stroke")

    def vermelhos():
        area = mesa.area(395, 375, 90, 50)
        return sum(perto(area.pixel(x, y), VERMELHO, 24) for y in range(375, 425) for x in range(395, 485))
    esperar(lambda: vermelhos() >= 150, 2, "the typed text shows in red to the right of the click")
    verificar(perto(mesa.pixel(600, 400), FUNDO, 3), "nothing is drawn away from the text")
    encerrar(mesa, tarvelo)


def quando_some(mesa, x, y, prazo):
    fim = time.monotonic() + prazo
    while time.monotonic() < fim:
        if perto(mesa.pixel(x, y), FUNDO, 3):
            return time.monotonic()
        time.sleep(0.01)
    return None


@teste
def traco_some_sozinho_so_quando_ligado(mesa_args):
    mesa, args = mesa_args()
    caminho = [(300, 300), (500, 300)]
    tarvelo = iniciar(mesa, args)
    abrir(mesa, 600, 400)
    arrastar(mesa, caminho)
    fim_do_traco = time.monotonic()  # the release came just before: the time measured is the shorter
    esperar(lambda: perto(mesa.pixel(400, 300), VERMELHO, 12), 1, "the stroke shows")
    sumiu = quando_some(mesa, 400, 300, 5)
    verificar(sumiu is not None, "the stroke never vanished with apagarSozinho on")
    verificar(2.7 <= sumiu - fim_do_traco <= 3.3,
              f"the stroke vanished {sumiu - fim_do_traco:.2f} s after it ended, expected 3 ± 0.3 s")
    verificar(desenho(mesa)["tracos"] == 0 and desenho(mesa)["aberto"], "erased, drawing mode stays on")
    encerrar(mesa, tarvelo)

    tarvelo = iniciar(mesa, args, {"apagarSozinho": False})
    abrir(mesa, 600, 400)
    arrastar(mesa, caminho)
    esperar(lambda: perto(mesa.pixel(400, 300), VERMELHO, 12), 1, "the stroke shows")
    verificar(quando_some(mesa, 400, 300, 4.0) is None, "the stroke vanished with apagarSozinho off")
    verificar(desenho(mesa)["tracos"] == 1, "the stroke is still in the drawing")
    encerrar(mesa, tarvelo)


@teste
def barra_muda_ferramenta_cor_e_quadro_e_o_teclado_fica_no_desenho(mesa_args):
    mesa, args = mesa_args()
    tarvelo = iniciar_guardando(mesa, args)
    canvas = abrir(mesa, 600, 400)
    quadro = barra(mesa, 0)
    for grupo, indice, chave, valor in (("ferramenta", 3, "ferramenta", "retangulo"),
                                        ("cor", 2, "cor", "azul"),
                                        ("quadro", 0, "quadro", "branco")):
        clicar_em(mesa, *botao(quadro, grupo, indice))
        esperar(lambda: desenho(mesa)[chave] == valor, 2, f"the toolbar's {grupo} button {indice} sets {valor}")
        verificar(foco(mesa) == canvas, f"the canvas keeps the X focus after the {grupo} button")
    esperar(lambda: perto(mesa.pixel(600, 600), BRANCO, 4), 2, "the white board shows")

    # The keyboard still reaches the canvas.
    tecla(mesa, "o")
    esperar(lambda: desenho(mesa)["ferramenta"] == "elipse", 2, "a key typed after the clicks reaches the canvas")

    clicar_em(mesa, *botao(quadro, "quadro", 0))
    esperar(lambda: desenho(mesa)["quadro"] == "nenhum" and perto(mesa.pixel(600, 600), FUNDO, 3), 2,
            "the white board button again turns the board off")
    clicar_em(mesa, *botao(quadro, "acao", 4))
    esperar(lambda: not desenho(mesa)["aberto"], 2, "the exit button leaves drawing mode")
    verificar(desenho(mesa)["ferramenta"] == "elipse" and desenho(mesa)["cor"] == "azul",
              f"the toolbar's choices are stored: {desenho(mesa)}")
    encerrar(mesa, tarvelo)


@teste
def ao_sair_o_foco_volta_para_a_janela_anterior(mesa_args):
    mesa, args = mesa_args()
    janela = mesa.janela_teste(args.janela, (0, 0, 255), (100, 450, 300, 200))
    ids = mesa.comando("xdotool", "search", "--pid", str(janela.pid)).split()
    verificar(len(ids) == 1, f"one window of the test program expected, found {ids}")
    anterior = int(ids[0])
    mesa.comando("xdotool", "windowfocus", "--sync", str(anterior))
    esperar(lambda: foco(mesa) == anterior, 2, "the test window has the focus")
    tarvelo = iniciar_guardando(mesa, args)
    for sair in (lambda: tecla(mesa, "Escape"), lambda: mesa.tarvelo_cli("--desenhar")):
        canvas = abrir(mesa, 800, 300)
        verificar(canvas != anterior, "the canvas took the focus")
        sair()
        esperar(lambda: not desenho(mesa)["aberto"], 2, "drawing mode closes")
        esperar(lambda: foco(mesa) == anterior, 2, "the test window has the focus back")
    encerrar(mesa, tarvelo)


@teste
def destaque_some_no_desenho_e_volta_no_cursor(mesa_args):
    mesa, args = mesa_args()
    tarvelo = iniciar_guardando(mesa, args)
    cx, cy = ligar(mesa, 600, 400)
    esperar(lambda: anel_visivel(mesa, cx, cy), 2, "the ring shows")
    abrir(mesa, cx, cy)
    esperar(lambda: anel_ausente(mesa, cx, cy), 2, "the ring hides under the drawing")
    verificar(mesa.estado()["claranto"]["ligado"], "the highlight is still switched on")
    mesa.mover(800, 500)
    fim = time.monotonic() + 0.3
    while time.monotonic() < fim:  # several looks: a move reaches the highlight within a frame or two
        verificar(anel_ausente(mesa, 800, 500) and anel_ausente(mesa, cx, cy), "the ring follows while drawing")
    tecla(mesa, "Escape")
    esperar(lambda: anel_visivel(mesa, 800, 500), 2, "the ring comes back at the cursor after drawing")
    encerrar(mesa, tarvelo)


@teste
def tela_do_desenho_removida_fecha_o_desenho(mesa_args):
    mesa, args = mesa_args()
    tarvelo = iniciar_guardando(mesa, args)
    abrir(mesa, 1800, 400)
    mesa.comando("xrandr", "--delmonitor", "RIGHT")
    esperar(lambda: not desenho(mesa)["aberto"], 3, "the drawing closes when its monitor goes away")
    esperar(lambda: "tarvelo: tela do desenho mudou: fecha o desenho" in tarvelo.linhas(), 2,
            "the closing is logged")
    abrir(mesa, 600, 400)
    verificar(desenho(mesa)["tela"] == [0, 0, 1280, 800], "drawing opens on the remaining monitor")
    encerrar(mesa, tarvelo)


@teste
def sem_compositor_o_desenho_mostra_a_tela(mesa_args):
    mesa, args = mesa_args(compositor=False)
    janela = mesa.janela_teste(args.janela, (0, 0, 255), (700, 500, 300, 200))
    tarvelo = iniciar_guardando(mesa, args)
    verificar(mesa.estado()["compositor"] is False, "Tarvelo sees no compositor")
    abrir(mesa, 600, 400)
    bx, by, bl, ba = barra(mesa, 0)
    # Without a compositor the canvas is opaque: it must show the screen as it was.
    for x, y, cor in ((300, 600, FUNDO), (850, 600, (0, 0, 255)), (bx - 4, by + ba // 2, FUNDO),
                      (1800, 400, FUNDO)):
        esperar(lambda: perto(mesa.pixel(x, y), cor, 3), 2, f"({x}, {y}) still shows {cor} under the drawing")
    verificar(perto(mesa.pixel(bx + 4, by + ba // 2), (30, 30, 30), 16), "the toolbar's plate shows")
    caminho = [(200, 300), (400, 300)]
    arrastar(mesa, caminho)
    esperar(lambda: todos(mesa, no_caminho(caminho), VERMELHO), 2, "the pen draws without a compositor")
    tecla(mesa, "Escape")
    esperar(lambda: not desenho(mesa)["aberto"], 2, "Escape leaves drawing mode")
    esperar(lambda: todos(mesa, no_caminho(caminho), FUNDO, 3), 2, "the drawing is gone with the canvas")
    verificar(janela.vivo(), "the test window is still there")
    encerrar(mesa, tarvelo)


if __name__ == "__main__":
    sys.exit(executar(TESTES))
