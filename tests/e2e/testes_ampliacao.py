# Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end tests of the zoom: the real binary on the two-monitor virtual desktop, a test
window as a known pattern on the background, judged by the pixels on the screen and by what
`tarvelo --estado` reports.

    python3 testes_ampliacao.py NAME --tarvelo BINARY --janela TEST_WINDOW
    python3 testes_ampliacao.py --lista
"""

import os
import signal
import sys
import time

# imported from the source tree: leave no bytecode cache there
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from mesa import FUNDO, VERMELHO, esperar, executar, perto  # noqa: E402
from testes_desenho import arrastar, desenho, no_caminho, tecla, todos  # noqa: E402
from testes_destaque import anel_ausente, anel_visivel, encerrar, iniciar, ligar, verificar  # noqa: E402
from testes_salvar import Png, pasta_de_figuras  # noqa: E402

TESTES = {}

# The pattern: a 40 x 40 square of pure green on the grey background of the left monitor.
VERDE = (0, 255, 0)
QUADRADO = (620, 380, 40, 40)
PONTEIRO = (600, 400)


def teste(funcao):
    TESTES[funcao.__name__] = funcao
    return funcao


def ampliacao(mesa):
    return mesa.estado()["ampliacao"]


def abrir(mesa, x, y):
    mesa.mover(x, y)
    codigo, _, erros = mesa.tarvelo_cli("--ampliar")
    verificar(codigo == 0, f"tarvelo --ampliar failed ({codigo}): {erros.strip()}")
    esperar(lambda: ampliacao(mesa)["aberta"], 3, "the zoom is open")


def foto(mesa):
    return mesa.tela().imagem._dados


def foto_parada(mesa, prazo=3):
    """The screen once two looks a tenth of a second apart agree: what the zoom must give back
    is the settled screen, not one still being painted (the compositor fading a window in)."""
    ultima = [foto(mesa)]

    def parada():
        time.sleep(0.1)
        agora = foto(mesa)
        igual = agora == ultima[0]
        ultima[0] = agora
        return igual

    esperar(parada, prazo, "the screen settles")
    return ultima[0]


def restaurada(mesa, antes, prazo=3, fora_de=None):
    """Waits for the screen to be exactly `antes` again, except within the box `fora_de`
    (x0, y0, x1, y1) if given; a failure names the box that differs."""
    largura = mesa.x.largura

    def diferentes(depois):
        if fora_de is None and depois == antes:
            return []
        lista = [i // 4 for i in range(0, min(len(antes), len(depois)), 4) if antes[i:i + 4] != depois[i:i + 4]]
        if fora_de is not None:
            x0, y0, x1, y1 = fora_de
            lista = [i for i in lista if not (x0 <= i % largura <= x1 and y0 <= i // largura <= y1)]
        return lista

    try:
        esperar(lambda: not diferentes(foto(mesa)), prazo, "the screen is as it was, pixel for pixel")
    except AssertionError:
        lista = diferentes(foto(mesa))
        xs, ys = [i % largura for i in lista], [i // largura for i in lista]
        caixa = (min(xs), min(ys), max(xs), max(ys)) if lista else None
        raise AssertionError(f"the screen is not as it was: {len(lista)} pixels differ within {caixa}")


def ampliado(ponto, ponteiro, fator):
    """Where a point of the screen shows, zoomed around the pointer."""
    return tuple(p + fator * (s - p) for s, p in zip(ponto, ponteiro))


def conferir_quadrado(mesa, ponteiro, fator, cor=VERDE):
    """The pattern's square shows `fator` times its size where the zoom around the pointer
    puts it: its inside `cor`, just outside grey, on every side."""
    x, y, l, a = QUADRADO
    x0, y0 = ampliado((x, y), ponteiro, fator)
    x1, y1 = ampliado((x + l, y + a), ponteiro, fator)
    x0, y0, x1, y1 = round(x0), round(y0), round(x1), round(y1)
    dentro = [(x0 + 1, y0 + 1), (x1 - 2, y0 + 1), (x0 + 1, y1 - 2), (x1 - 2, y1 - 2), ((x0 + x1) // 2, (y0 + y1) // 2)]
    fora = [(x0 - 2, (y0 + y1) // 2), (x1 + 1, (y0 + y1) // 2), ((x0 + x1) // 2, y0 - 2), ((x0 + x1) // 2, y1 + 1)]
    esperar(lambda: all(perto(mesa.pixel(px, py), cor, 3) for px, py in dentro)
            and all(perto(mesa.pixel(px, py), FUNDO, 3) for px, py in fora), 2,
            f"the square shows {fator}x as big, from ({x0}, {y0}) to ({x1}, {y1})")


def conferir_tela_ampliada(mesa, ponteiro, fator, cor):
    """The whole left monitor, pixel for pixel, is the grey background zoomed `fator` times
    around the pointer with the pattern's square in `cor` (grey where it is gone): a frame
    shown in part leaves no seam and no band of an older one."""
    x, y, l, a = QUADRADO
    x0, y0 = (round(v) for v in ampliado((x, y), ponteiro, fator))
    x1, y1 = (round(v) for v in ampliado((x + l, y + a), ponteiro, fator))
    largura, altura = 1280, 800

    def diferentes():
        dados = mesa.area(0, 0, largura, altura).imagem._dados
        fundo, dentro = (bytes((c[2], c[1], c[0])) for c in (FUNDO, cor))
        for linha in range(altura):
            esperada = fundo * largura if not y0 <= linha < y1 else \
                fundo * x0 + dentro * (x1 - x0) + fundo * (largura - x1)
            vista = dados[linha * largura * 4:(linha + 1) * largura * 4]
            # BGRA as read; the fourth byte is no colour
            if bytes(b for i, b in enumerate(vista) if i % 4 != 3) != esperada:
                return linha
        return None

    try:
        esperar(lambda: diferentes() is None, 3, "the zoomed screen is the expected picture, pixel for pixel")
    except AssertionError:
        raise AssertionError(f"the zoomed screen differs from the expected picture from row {diferentes()}")


def sumir(mesa, janela):
    """Unmaps the pattern window, leaving its process up."""
    ids = mesa.comando("xdotool", "search", "--onlyvisible", "--pid", str(janela.popen.pid)).split()
    verificar(ids, "the pattern window is found")
    for wid in ids:
        mesa.comando("xdotool", "windowunmap", "--sync", wid)


def preparar(mesa_args, preferencias=None, **opcoes):
    mesa, args = mesa_args(**opcoes)
    janela = mesa.janela_teste(args.janela, VERDE, QUADRADO)
    tarvelo = iniciar(mesa, args, preferencias)
    return mesa, args, janela, tarvelo


# --- the tests ------------------------------------------------------------------------------------

@teste
def abre_em_dobro_no_ponteiro_a_roda_muda_o_fator_e_escape_devolve_a_tela(mesa_args):
    mesa, args = mesa_args()
    destino = pasta_de_figuras(mesa)
    janela = mesa.janela_teste(args.janela, VERDE, QUADRADO)
    tarvelo = iniciar(mesa, args)
    mesa.mover(*PONTEIRO)
    antes = foto_parada(mesa)
    abrir(mesa, *PONTEIRO)
    estado = ampliacao(mesa)
    # Core coordinates: the left monitor is the primary one, 800 high, y up.
    verificar(estado["tela"] == [0, 0, 1280, 800], f"the zoom covers the left monitor: {estado['tela']}")
    verificar(estado["fator"] == 2, f"it opens at 2x: {estado['fator']}")
    verificar(estado["regiao"] == [300, 200, 640, 400], f"centred on the pointer: {estado['regiao']}")
    conferir_quadrado(mesa, PONTEIRO, 2)

    # The other monitor stays live: a window shown there now appears.
    outra = mesa.janela_teste(args.janela, (0, 0, 255), (1500, 200, 200, 150))
    verificar(outra.vivo(), "the window on the right monitor is up")

    mesa.clicar("meio")  # no effect: neither a way out nor a step
    mesa.comando("xdotool", "click", "4")
    esperar(lambda: ampliacao(mesa)["fator"] == 2.5, 2, "a wheel notch up steps to 2.5x")
    esperar(lambda: ampliacao(mesa)["fatorNaTela"] == 2.5, 2, "the change is eased to its end")
    conferir_quadrado(mesa, PONTEIRO, 2.5)
    mesa.comando("xdotool", "click", "5", "click", "5")
    esperar(lambda: ampliacao(mesa)["fator"] == 1.5, 2, "two notches down step to 1.5x")
    tecla(mesa, "plus")
    esperar(lambda: ampliacao(mesa)["fator"] == 2, 2, "+ steps up to 2x")
    esperar(lambda: mesa.ler_preferencias().get("fatorAmpliacao") == 2, 2, "the factor is stored")

    # Panning: the point under the pointer is the point of the screen that lies there.
    mesa.mover(630, 400)
    esperar(lambda: ampliacao(mesa)["regiao"] == [315, 200, 640, 400], 2, "the region follows the pointer")
    conferir_quadrado(mesa, (630, 400), 2)
    verificar(ampliacao(mesa)["peloServidor"], "the frames after the first are the X server's to scale")
    # Ctrl+S saves the screen as the zoom shows it: the square twice its size where it shows.
    tecla(mesa, "ctrl+s")
    salvo = esperar(lambda: desenho(mesa)["salvo"], 5, "Ctrl+S while zoomed reports a file saved")
    verificar(os.path.dirname(salvo) == destino, f"saved into {salvo}, not into {destino}")
    # And so does the command line, into the path it is given.
    caminho = os.path.join(destino, "pela-linha.png")
    codigo, _, erros = mesa.tarvelo_cli("--salvar-desenho", caminho)
    verificar(codigo == 0, f"--salvar-desenho while zoomed failed ({codigo}): {erros.strip()}")
    for arquivo in (salvo, caminho):
        with open(arquivo, "rb") as f:
            png = Png(f.read())
        verificar((png.largura, png.altura) == (1280, 800), f"{arquivo} is {png.largura}x{png.altura}, not the monitor")
        for x, y, cor in ((611, 361, VERDE), (688, 438, VERDE), (608, 400, FUNDO), (691, 400, FUNDO),
                          (650, 358, FUNDO), (650, 441, FUNDO)):
            verificar(perto(png.pixel(x, y), cor, 3), f"{arquivo} at ({x}, {y}) is {png.pixel(x, y)}, not {cor}")
    # At the lower-right corner the region meets the monitor's edges exactly.
    mesa.mover(1279, 799)
    esperar(lambda: ampliacao(mesa)["regiao"][0] + 640 == 1279.5 and ampliacao(mesa)["regiao"][1] == 0.5, 2,
            "the region reaches the corner without going past")

    tecla(mesa, "Escape")
    esperar(lambda: not ampliacao(mesa)["aberta"], 2, "Escape leaves the zoom")
    mesa.comando("xdotool", "mousemove", "2000", "700")
    # The test window on the right is new since the first picture: leave it out.
    outra.parar()
    restaurada(mesa, antes)
    verificar(janela.vivo(), "the pattern window is still there")
    encerrar(mesa, tarvelo)


@teste
def o_destaque_aparece_sobre_a_ampliacao_e_o_clique_direito_sai(mesa_args):
    mesa, args, janela, tarvelo = preparar(mesa_args, {"mostrarCliques": False})
    cx, cy = ligar(mesa, *PONTEIRO)
    esperar(lambda: anel_visivel(mesa, cx, cy), 2, "the ring shows before the zoom")
    antes = foto_parada(mesa)
    codigo, _, erros = mesa.tarvelo_cli("--ampliar")
    verificar(codigo == 0, f"tarvelo --ampliar failed ({codigo}): {erros.strip()}")
    esperar(lambda: ampliacao(mesa)["aberta"], 3, "the zoom is open")
    conferir_quadrado(mesa, (cx, cy), 2)
    esperar(lambda: anel_visivel(mesa, cx, cy), 2, "the ring shows above the zoomed picture")
    # Had the ring been in the picture, it would show twice as big around the pointer (looked
    # for away from the zoomed square, on its right).
    verificar(anel_ausente(mesa, cx, cy, raio=64, direcoes=((-1, 0), (0, -1), (0, 1))),
              "the still picture does not hold the ring")
    mesa.mover_relativo(-40, -30)
    esperar(lambda: anel_visivel(mesa, cx - 40, cy - 30), 2, "the ring follows the pointer over the zoom")
    mesa.mover(cx, cy)
    mesa.clicar("direito")
    esperar(lambda: not ampliacao(mesa)["aberta"], 2, "a right click leaves the zoom")
    esperar(lambda: anel_visivel(mesa, cx, cy), 2, "the ring stays at the pointer")
    # Around the ring the picture taken before may have caught it a point short of the pointer.
    restaurada(mesa, antes, fora_de=(cx - 40, cy - 40, cx + 40, cy + 40))
    conferir_quadrado(mesa, (cx, cy), 1)
    encerrar(mesa, tarvelo)


@teste
def desenha_sobre_a_ampliacao_e_sair_dela_fecha_os_dois(mesa_args):
    mesa, args, janela, tarvelo = preparar(mesa_args)
    mesa.mover(*PONTEIRO)
    antes = foto_parada(mesa)
    abrir(mesa, *PONTEIRO)
    tecla(mesa, "d")
    esperar(lambda: desenho(mesa)["aberto"], 3, "d opens drawing mode over the zoom")
    caminho = [(200, 600), (400, 600)]
    arrastar(mesa, caminho)
    esperar(lambda: todos(mesa, no_caminho(caminho), VERMELHO), 2, "the pen draws over the zoomed picture")
    conferir_quadrado(mesa, PONTEIRO, 2)
    tecla(mesa, "Escape")
    esperar(lambda: not desenho(mesa)["aberto"], 2, "Escape leaves drawing mode")
    verificar(ampliacao(mesa)["aberta"], "the zoom stays once the drawing is gone")
    esperar(lambda: todos(mesa, no_caminho(caminho), FUNDO, 3), 2, "the stroke went with the drawing")
    # The keyboard is the zoom's again.
    tecla(mesa, "plus")
    esperar(lambda: ampliacao(mesa)["fator"] == 2.5, 2, "+ reaches the zoom after the drawing")

    mesa.comando("xdotool", "key", "ctrl+alt+super+r")
    esperar(lambda: desenho(mesa)["aberto"], 3, "the drawing hotkey opens drawing over the zoom")
    mesa.comando("xdotool", "key", "ctrl+alt+super+z")
    esperar(lambda: not ampliacao(mesa)["aberta"], 2, "the zoom hotkey leaves the zoom")
    verificar(not desenho(mesa)["aberto"], "leaving the zoom ends the drawing too")
    mesa.mover(*PONTEIRO)
    restaurada(mesa, antes)
    encerrar(mesa, tarvelo)


def trocar_cor(mesa, janela, cor):
    """The pattern window switches colour; returns once it has painted the new one."""
    janela.popen.send_signal(signal.SIGUSR1)
    linha = "pintada " + ",".join(map(str, cor))
    esperar(lambda: linha in janela.linhas(), 3, f"the pattern window paints {cor}")


@teste
def ao_vivo_a_ampliacao_mostra_o_que_muda_embaixo_e_parada_nao(mesa_args):
    ao_vivo(mesa_args, compositor=True)


@teste
def ao_vivo_sem_compositor(mesa_args):
    ao_vivo(mesa_args, compositor=False)


def ao_vivo(mesa_args, compositor):
    mesa, args = mesa_args(compositor=compositor)
    pasta_de_figuras(mesa)
    azul = (0, 0, 255)
    janela = mesa.janela_teste(args.janela, VERDE, QUADRADO, outra_cor=azul)
    if compositor:
        # What a compositor shows where no window is: the wallpaper named on the root window.
        mesa.x.papel_de_parede(FUNDO)
    tarvelo = iniciar(mesa, args)
    mesa.mover(*PONTEIRO)
    abrir(mesa, *PONTEIRO)
    esperar(lambda: ampliacao(mesa)["peloServidor"], 2, "the frames are the X server's")
    verificar(not ampliacao(mesa)["aoVivo"], "the zoom opens still")
    # Still: the square under the zoom turns blue and the zoomed picture does not follow.
    trocar_cor(mesa, janela, azul)
    conferir_quadrado(mesa, PONTEIRO, 2)
    # l: live, and the picture catches up at once.
    tecla(mesa, "l")
    esperar(lambda: ampliacao(mesa)["aoVivo"], 2, "l makes the zoom live")
    conferir_quadrado(mesa, PONTEIRO, 2, azul)
    # Saved while live: the picture as it shows now.
    tecla(mesa, "ctrl+s")
    salvo = esperar(lambda: desenho(mesa)["salvo"], 5, "Ctrl+S while live reports a file saved")
    with open(salvo, "rb") as f:
        png = Png(f.read())
    verificar(perto(png.pixel(680, 400), azul, 3), f"the saved live zoom shows the new colour: {png.pixel(680, 400)}")
    conferir_tela_ampliada(mesa, PONTEIRO, 2, azul)
    # A change covering only part of the region, shown in part.
    trocar_cor(mesa, janela, VERDE)
    conferir_quadrado(mesa, PONTEIRO, 2)
    conferir_tela_ampliada(mesa, PONTEIRO, 2, VERDE)
    # Panned while live: the region moves over the followed picture.
    mesa.mover(630, 400)
    conferir_quadrado(mesa, (630, 400), 2)
    tecla(mesa, "l")
    esperar(lambda: not ampliacao(mesa)["aoVivo"], 2, "l again makes it still")
    trocar_cor(mesa, janela, azul)
    conferir_quadrado(mesa, (630, 400), 2)
    tecla(mesa, "Escape")
    esperar(lambda: not ampliacao(mesa)["aberta"], 2, "Escape leaves the zoom")
    conferir_quadrado(mesa, PONTEIRO, 1, azul)
    # A window unmapped under a live zoom, with nothing else beneath it: the background shows
    # where it was (the root window's own; under a compositor, the wallpaper), not its last
    # picture.
    mesa.mover(*PONTEIRO)
    abrir(mesa, *PONTEIRO)
    tecla(mesa, "l")
    esperar(lambda: ampliacao(mesa)["aoVivo"], 2, "l makes the zoom live")
    conferir_quadrado(mesa, PONTEIRO, 2, azul)
    sumir(mesa, janela)
    conferir_tela_ampliada(mesa, PONTEIRO, 2, FUNDO)
    encerrar(mesa, tarvelo)


@teste
def sem_compositor_a_ampliacao_funciona_igual(mesa_args):
    mesa, args, janela, tarvelo = preparar(mesa_args, compositor=False)
    verificar(mesa.estado()["compositor"] is False, "Tarvelo sees no compositor")
    mesa.mover(*PONTEIRO)
    antes = foto_parada(mesa)
    abrir(mesa, *PONTEIRO)
    conferir_quadrado(mesa, PONTEIRO, 2)
    # Panned and stepped by the X server's frames, drawn straight on the screen.
    mesa.mover(630, 400)
    esperar(lambda: ampliacao(mesa)["regiao"] == [315, 200, 640, 400], 2, "the region follows the pointer")
    tecla(mesa, "plus")
    esperar(lambda: ampliacao(mesa)["fatorNaTela"] == 2.5, 2, "+ steps up to 2.5x, eased to its end")
    conferir_quadrado(mesa, (630, 400), 2.5)
    verificar(ampliacao(mesa)["peloServidor"], "the frames after the first are the X server's to scale")
    tecla(mesa, "minus")
    esperar(lambda: ampliacao(mesa)["fatorNaTela"] == 2, 2, "- steps back to 2x")
    mesa.mover(*PONTEIRO)
    esperar(lambda: ampliacao(mesa)["regiao"] == [300, 200, 640, 400], 2, "the region follows the pointer back")
    tecla(mesa, "d")
    esperar(lambda: desenho(mesa)["aberto"], 3, "d opens drawing mode over the zoom")
    conferir_quadrado(mesa, PONTEIRO, 2)
    tecla(mesa, "Escape")
    esperar(lambda: not desenho(mesa)["aberto"], 2, "Escape leaves drawing mode")
    tecla(mesa, "Escape")
    esperar(lambda: not ampliacao(mesa)["aberta"], 2, "Escape leaves the zoom")
    restaurada(mesa, antes)
    encerrar(mesa, tarvelo)


if __name__ == "__main__":
    sys.exit(executar(TESTES))
