# Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end tests of the cursor highlight: the real binary on a virtual desktop, judged by
the pixels on the screen and the state it reports over `tarvelo --estado`.

    python3 testes_destaque.py NAME --tarvelo BINARY --janela TEST_WINDOW
    python3 testes_destaque.py --lista
"""

import math
import os
import sys
import time

# imported from the source tree: leave no bytecode cache there
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from mesa import AMARELO, AZUL, DUAS_TELAS, FUNDO, Falha, esperar, executar, perto  # noqa: E402

RAIO_MEDIO = 32
TRACO_MEDIO = 4
RAIO_HOLOFOTE_MEDIO = 96
ESCURECIMENTO = 0.55

TESTES = {}


def teste(funcao):
    TESTES[funcao.__name__] = funcao
    return funcao


def verificar(condicao, mensagem):
    if not condicao:
        raise Falha(mensagem)


# --- reading the highlight off the screen -----------------------------------------------------

def mistura(cor, alvo, fundo=FUNDO):
    """Reads a pixel as `alvo` laid over `fundo` with some opacity: (opacity, residual), the
    residual being how far the pixel lies from the best such blend."""
    a = cobertura(cor, alvo, fundo)
    return a, math.dist(cor, [f + a * (c - f) for c, f in zip(alvo, fundo)])


def cobertura(cor, alvo, fundo=FUNDO):
    """How much of `alvo` over `fundo` a pixel shows: 0 background, 1 full colour. Summed
    across an antialiased stroke it gives the stroke's width."""
    d = [a - f for a, f in zip(alvo, fundo)]
    n = sum(x * x for x in d)
    return max(0.0, min(1.2, sum((c - f) * x for c, f, x in zip(cor, fundo, d)) / n))


DIRECOES = ((1, 0), (-1, 0), (0, 1), (0, -1))


def medir_anel(mesa, cx, cy, cor, raio=RAIO_MEDIO, direcoes=DIRECOES):
    """Per direction from the centre (right, left, down, up): (width, radius, peak colour) of
    the stroke found on the ray, or None where the ray leaves the screen."""
    area = mesa.area(cx - raio - 16, cy - raio - 16, 2 * raio + 33, 2 * raio + 33)
    medidas = []
    for dx, dy in direcoes:
        soma, momento, pico = 0.0, 0.0, None
        for k in range(raio - 12, raio + 13):
            x, y = cx + dx * k, cy + dy * k
            if not area.contem(x, y):
                break
            p = area.pixel(x, y)
            c = cobertura(p, cor)
            # distance of the pixel's centre from the cursor point
            distancia = k + 0.5 if (dx + dy) > 0 else k - 0.5
            soma += c
            momento += c * distancia
            if pico is None or c > cobertura(pico, cor):
                pico = p
        else:
            medidas.append((soma, momento / soma if soma else 0.0, pico))
            continue
        medidas.append(None)
    return medidas


def anel_visivel(mesa, cx, cy, cor=AMARELO, raio=RAIO_MEDIO, direcoes=DIRECOES):
    vistas = [m for m in medir_anel(mesa, cx, cy, cor, raio, direcoes) if m is not None]
    return len(vistas) >= 2 and all(perto(m[2], cor, 14) and m[0] >= 2 for m in vistas)


def anel_ausente(mesa, cx, cy, cor=AMARELO, raio=RAIO_MEDIO, direcoes=DIRECOES):
    return all(m is None or m[0] < 0.2 for m in medir_anel(mesa, cx, cy, cor, raio, direcoes))


def conferir_geometria_do_anel(mesa, cx, cy, cor=AMARELO, raio=RAIO_MEDIO, traco=TRACO_MEDIO):
    medidas = medir_anel(mesa, cx, cy, cor, raio)
    verificar(all(m is not None for m in medidas), f"ring at ({cx}, {cy}) lies off the screen")
    for (largura, _, pico), nome in zip(medidas, ("right", "left", "below", "above")):
        verificar(perto(pico, cor, 8), f"ring colour {nome} of the cursor is {pico}, expected {cor}")
        verificar(abs(largura - traco) <= 0.6, f"ring width {nome} of the cursor is {largura:.2f}, expected {traco}")
    # Opposite rays cancel a half-pixel offset of the centre.
    for a, b, eixo in ((0, 1, "horizontal"), (2, 3, "vertical")):
        r = (medidas[a][1] + medidas[b][1]) / 2
        verificar(abs(r - raio) <= 0.6, f"{eixo} ring radius is {r:.2f}, expected {raio}")


def pontos_do_anel(cx, cy, raio):
    return [(cx + round(raio * math.cos(a)), cy + round(raio * math.sin(a)))
            for a in (i * math.pi / 8 for i in range(16))]


# --- ripples ------------------------------------------------------------------------------------

def anel_interno(cx, cy, de, ate):
    """The pixels whose distance from the click lies in [de, ate]."""
    return [(cx + dx, cy + dy) for dy in range(-ate, ate + 1) for dx in range(-ate, ate + 1)
            if de <= math.hypot(dx + 0.5, dy + 0.5) <= ate]


def clicar_e_medir_onda(mesa, cx, cy, botao, prazo=1.0, cor_do_anel=AMARELO):
    """Clicks and watches the ripple until the screen around the click is as before: nothing
    inside or outside the ring, the ring in its own colour. Returns (colours seen inside the
    ring, where only a ripple can paint; seconds from the end of the click until everything
    was clean again, or None)."""
    dentro = anel_interno(cx, cy, 8, RAIO_MEDIO - 5)
    fora = anel_interno(cx, cy, RAIO_MEDIO + 6, 2 * RAIO_MEDIO)
    # offsets the ring's stroke covers fully, whichever pixel convention the painter uses
    cheios = (31, 32, -32, -33)
    traco = [(cx + k, cy) for k in cheios] + [(cx, cy + k) for k in cheios]
    mesa.clicar(botao)
    inicio = time.monotonic()  # the click happened before this: the time measured is the shorter
    vistas = []
    while True:
        agora = time.monotonic() - inicio
        area = mesa.area(cx - 2 * RAIO_MEDIO, cy - 2 * RAIO_MEDIO, 4 * RAIO_MEDIO + 1, 4 * RAIO_MEDIO + 1)
        sujos = [area.pixel(x, y) for x, y in dentro if not perto(area.pixel(x, y), FUNDO, 6)]
        vistas.extend(sujos)
        limpo = (not sujos and all(perto(area.pixel(x, y), FUNDO, 6) for x, y in fora)
                 and all(perto(area.pixel(x, y), cor_do_anel, 10) for x, y in traco))
        if limpo and vistas:
            return vistas, agora
        if agora > prazo:
            return vistas, None
        time.sleep(0.005)


# --- the tests ------------------------------------------------------------------------------------

def iniciar(mesa, args, preferencias=None):
    if preferencias is not None:
        mesa.preferencias(preferencias)
    return mesa.iniciar_tarvelo(args.tarvelo)


def encerrar(mesa, tarvelo):
    """Tarvelo must still run at the end of a test and quit cleanly on SIGTERM."""
    verificar(tarvelo.vivo(), f"Tarvelo died during the test with status {tarvelo.popen.returncode}")
    codigo = tarvelo.parar()
    verificar(codigo == 0, f"Tarvelo quit with status {codigo} on SIGTERM")


def ligar(mesa, x, y):
    mesa.mover(x, y)
    mesa.alternar()
    esperar(lambda: mesa.estado()["claranto"]["ligado"], 3, "the highlight is on")
    mesa.mover(x + 1, y + 1)
    return x + 1, y + 1


def icone_mudou(antes, agora):
    return sum(not perto(a, b, 24) for a, b in zip(antes, agora)) >= 20


def imagem_do_icone(mesa, quadro):
    x, y, l, a = quadro
    area = mesa.area(x, y, l, a)
    return [area.pixel(x + i, y + j) for j in range(a) for i in range(l)]


@teste
def bandeja_mostra_o_icone_e_o_clique_liga_o_destaque(mesa_args):
    mesa, args = mesa_args(bandeja=True)
    tarvelo = iniciar(mesa, args)
    quadro = esperar(mesa.icone_da_bandeja, 5, "Tarvelo's icon is embedded in the tray")
    fundo_do_painel = mesa.pixel(quadro[0] - 1, quadro[1] + quadro[3] // 2)
    leituras = []

    def icone_pronto():
        # drawn (a mark on the panel) and settled (two reads 0.2 s apart agree)
        leituras.append(imagem_do_icone(mesa, quadro))
        recentes = leituras[-11:]
        return (len(recentes) == 11 and recentes[0] == recentes[-1]
                and sum(not perto(p, fundo_do_painel, 24) for p in recentes[-1]) >= 20 and recentes[-1])

    desligado = esperar(icone_pronto, 5, "the tray icon draws a mark and settles")
    esperar(lambda: mesa.estado()["bandeja"]["fundo"] == "escuro", 5, "the dark panel is recognised")

    x, y = quadro[0] + quadro[2] // 2, quadro[1] + quadro[3] // 2
    mesa.mover(x, y)
    mesa.clicar("esquerdo")
    esperar(lambda: mesa.estado()["claranto"]["ligado"], 3, "a left click on the icon switches the highlight on")
    # Near the tray the ring is cut by the top of the screen and by the monitor's right edge
    # (each overlay paints its own monitor only): look left of and below the cursor.
    esperar(lambda: anel_visivel(mesa, x, y, direcoes=((-1, 0), (0, 1))), 2,
            f"the ring shows around the pointer on the icon ({x}, {y})")

    mesa.mover(640, 400)
    esperar(lambda: anel_visivel(mesa, 640, 400), 2, "the ring follows the pointer away from the tray")
    esperar(lambda: icone_mudou(desligado, imagem_do_icone(mesa, quadro)), 1, "the icon shows the highlight is on")

    mesa.mover(x, y)
    mesa.clicar("esquerdo")
    esperar(lambda: not mesa.estado()["claranto"]["ligado"], 3, "a second left click switches it off")
    esperar(lambda: anel_ausente(mesa, x, y, direcoes=((-1, 0), (0, 1))), 2, "the ring is gone after switching off")
    mesa.mover(640, 400)
    esperar(lambda: all(perto(a, b, 8) for a, b in zip(desligado, imagem_do_icone(mesa, quadro))), 3,
            "the icon is back to its off look")
    encerrar(mesa, tarvelo)


def claridade(cor):
    return (max(cor) + min(cor)) / 2


@teste
def no_painel_claro_o_icone_da_bandeja_fica_escuro(mesa_args):
    mesa, args = mesa_args(bandeja=True, cor_da_bandeja=0xd8d8d8)
    tarvelo = iniciar(mesa, args)
    quadro = esperar(mesa.icone_da_bandeja, 5, "Tarvelo's icon is embedded in the tray")
    painel = mesa.pixel(quadro[0] - 1, quadro[1] + quadro[3] // 2)
    verificar(claridade(painel) > 200, f"a light panel: {painel}")
    esperar(lambda: mesa.estado()["bandeja"]["fundo"] == "claro", 5, "the light panel is recognised")

    def marca_escura(abaixo):
        # Much of the mark well below the panel's lightness and nothing white: it reads on the
        # light panel (a white mark, even with a dark edge, would be mostly white there).
        pixels = imagem_do_icone(mesa, quadro)
        escuros = sum(claridade(p) < claridade(painel) - abaixo for p in pixels)
        brancos = sum(claridade(p) >= 250 for p in pixels)
        return escuros >= 30 and brancos <= 3 and pixels

    desligado = esperar(lambda: marca_escura(45), 3, "the dimmed mark is dark on the light panel")
    mesa.alternar()
    esperar(lambda: marca_escura(120) and icone_mudou(desligado, imagem_do_icone(mesa, quadro)), 3,
            "switched on, the mark is darker still")
    encerrar(mesa, tarvelo)


@teste
def anel_tem_cor_raio_e_traco_configurados(mesa_args):
    mesa, args = mesa_args()
    tarvelo = iniciar(mesa, args)
    verificar(mesa.estado()["camadas"] == [], "no overlay exists while the highlight is off")
    cx, cy = ligar(mesa, 600, 400)
    estado = mesa.estado()
    verificar(len(estado["camadas"]) == 2, f"one overlay per monitor expected, got {estado['camadas']}")
    esperar(lambda: anel_visivel(mesa, cx, cy), 2, f"the ring shows at ({cx}, {cy})")
    conferir_geometria_do_anel(mesa, cx, cy)
    area = mesa.area(cx - 60, cy - 60, 121, 121)
    for raio in (RAIO_MEDIO - 12, RAIO_MEDIO + 12):
        for x, y in pontos_do_anel(cx, cy, raio):
            verificar(perto(area.pixel(x, y), FUNDO, 6), f"({x}, {y}) at radius {raio} should be untouched, "
                      f"reads {area.pixel(x, y)}")
    encerrar(mesa, tarvelo)


@teste
def religado_o_anel_aparece_inteiro_nas_janelas_guardadas(mesa_args):
    # Off, the overlays are kept hidden with their picture let go; on again they must paint
    # whole, on both screens, with nothing left of the last time.
    mesa, args = mesa_args()
    tarvelo = iniciar(mesa, args)
    cx, cy = ligar(mesa, 600, 400)
    esperar(lambda: anel_visivel(mesa, cx, cy), 2, f"the ring shows at ({cx}, {cy})")
    camadas = mesa.estado()["camadas"]
    mesa.alternar()
    verificar(mesa.estado()["camadas"] == [], "no overlay is reported while the highlight is off")
    esperar(lambda: anel_ausente(mesa, cx, cy), 2, "the ring goes with the highlight")

    for x, y in ((900, 500), (1500, 300)):
        nx, ny = ligar(mesa, x, y)
        verificar(mesa.estado()["camadas"] == camadas, f"the same overlays expected, got {mesa.estado()['camadas']}")
        esperar(lambda: anel_visivel(mesa, nx, ny), 2, f"the ring shows again at ({nx}, {ny})")
        conferir_geometria_do_anel(mesa, nx, ny)
        verificar(anel_ausente(mesa, cx, cy), f"nothing is left at ({cx}, {cy}) from the first time")
        mesa.alternar()
        esperar(lambda: anel_ausente(mesa, nx, ny), 2, "the ring goes with the highlight")
    encerrar(mesa, tarvelo)


@teste
def anel_passa_para_a_segunda_tela_e_some_da_primeira(mesa_args):
    mesa, args = mesa_args()
    tarvelo = iniciar(mesa, args)
    cx, cy = ligar(mesa, 600, 400)
    esperar(lambda: anel_visivel(mesa, cx, cy), 2, "the ring shows on the left monitor")

    mesa.mover(1800, 400)
    esperar(lambda: anel_visivel(mesa, 1800, 400), 2, "the ring shows on the right monitor")
    esperar(lambda: anel_ausente(mesa, cx, cy), 2, "the ring left the left monitor")
    conferir_geometria_do_anel(mesa, 1800, 400)
    verificar(mesa.estado()["telaAtual"] == 1, "the right monitor's overlay paints")

    mesa.mover(cx, cy)
    esperar(lambda: anel_visivel(mesa, cx, cy), 2, "the ring is back on the left monitor")
    esperar(lambda: anel_ausente(mesa, 1800, 400), 2, "the ring left the right monitor")
    encerrar(mesa, tarvelo)


@teste
def cliques_fazem_ondas_da_cor_certa_que_somem(mesa_args):
    mesa, args = mesa_args()
    tarvelo = iniciar(mesa, args)
    cx, cy = ligar(mesa, 600, 400)
    esperar(lambda: anel_visivel(mesa, cx, cy), 2, "the ring shows")

    for botao, cor, outra in (("esquerdo", AMARELO, AZUL), ("direito", AZUL, AMARELO)):
        vistas, duracao = clicar_e_medir_onda(mesa, cx, cy, botao)
        verificar(vistas, f"a {botao} click shows no ripple")
        # A ripple fades as it grows, so its pixels are its colour blended with the background.
        def de_cor(p, alvo):
            opacidade, resto = mistura(p, alvo)
            return opacidade >= 0.3 and resto <= 14
        verificar(any(de_cor(p, cor) for p in vistas), f"the {botao} ripple never shows {cor}: {vistas[:8]}")
        verificar(not any(de_cor(p, outra) for p in vistas), f"the {botao} ripple shows {outra}")
        print(f"{botao} ripple: gone {duracao} s after the click")
        verificar(duracao is not None and duracao <= 0.6,
                  f"the {botao} ripple is still there {duracao or 'over 1'} s after the click")
        verificar(anel_visivel(mesa, cx, cy), f"the ring is intact after the {botao} ripple")
    encerrar(mesa, tarvelo)


@teste
def anel_some_parado_e_volta_ao_mexer(mesa_args):
    mesa, args = mesa_args()
    tarvelo = iniciar(mesa, args, {"sumirParado": True})
    cx, cy = ligar(mesa, 600, 400)
    # The last motion happens somewhere between these two instants; the hiding time is judged
    # against both, so a slow machine cannot make a correct program fail.
    antes = time.monotonic()
    mesa.mover_relativo(1, 0)
    depois = time.monotonic()
    cx += 1
    esperar(lambda: anel_visivel(mesa, cx, cy), 1, "the ring shows right after moving")
    while anel_visivel(mesa, cx, cy):
        if time.monotonic() - antes > 3:
            raise Falha("the ring still shows after 3 s of stillness")
        time.sleep(0.01)
    sumiu = time.monotonic()
    esperar(lambda: anel_ausente(mesa, cx, cy), 0.3, "the ring is fully gone")
    print(f"the ring hid {sumiu - depois:.2f} to {sumiu - antes:.2f} s after the last move")
    verificar(sumiu - antes >= 1.5, f"the ring hid {sumiu - antes:.2f} s after the last move at the latest, "
              "before 1.5 s of stillness")
    verificar(sumiu - depois <= 1.75, f"the ring hid {sumiu - depois:.2f} s after the last move at the earliest, "
              "expected by 1.7 s")
    verificar(not mesa.estado()["claranto"]["visivel"], "the state reports the highlight hidden")

    mesa.mover_relativo(5, 0)
    esperar(lambda: anel_visivel(mesa, cx + 5, cy), 1, "the ring comes back on the next move")
    encerrar(mesa, tarvelo)


@teste
def holofote_escurece_so_a_tela_do_cursor(mesa_args):
    mesa, args = mesa_args()
    janela = mesa.janela_teste(args.janela, (255, 0, 0), (100, 100, 400, 300))
    tarvelo = iniciar(mesa, args, {"estilo": "holofote"})
    cx, cy = ligar(mesa, 900, 400)
    escuro = tuple(round(c * (1 - ESCURECIMENTO)) for c in FUNDO)
    vermelho_escuro = (round(255 * (1 - ESCURECIMENTO)), 0, 0)

    esperar(lambda: perto(mesa.pixel(300, 250), vermelho_escuro, 4), 2,
            f"the red window under the veil reads {vermelho_escuro}")
    tela = mesa.tela()
    for x, y in ((700, 700), (50, 50), (1200, 780), (cx - RAIO_HOLOFOTE_MEDIO - 6, cy)):
        verificar(perto(tela.pixel(x, y), escuro, 4), f"({x}, {y}) reads {tela.pixel(x, y)}, expected {escuro}")
    for raio in (0, 10, 40, RAIO_HOLOFOTE_MEDIO - 6):
        for x, y in pontos_do_anel(cx, cy, raio):
            verificar(perto(tela.pixel(x, y), FUNDO, 4), f"({x}, {y}) in the hole reads {tela.pixel(x, y)}")
    for x in range(1280, 2304, 64):
        for y in range(0, 800, 64):
            verificar(perto(tela.pixel(x, y), FUNDO, 4), f"the right monitor is darkened at ({x}, {y})")

    # clicks go through the veil
    mesa.mover(300, 250)
    mesa.clicar("esquerdo")
    esperar(lambda: "clique esquerdo 300 250" in janela.linhas(), 2, "the window under the veil gets the click")

    mesa.mover(1800, 400)
    esperar(lambda: perto(mesa.pixel(2200, 100), escuro, 4), 2, "the veil moves to the right monitor")
    esperar(lambda: perto(mesa.pixel(300, 250), (255, 0, 0), 4), 2, "the left monitor is clear again")
    verificar(perto(mesa.pixel(1800, 400), FUNDO, 4), "the hole follows to the right monitor")
    encerrar(mesa, tarvelo)


@teste
def cliques_atravessam_o_destaque(mesa_args):
    mesa, args = mesa_args()
    janela = mesa.janela_teste(args.janela, (255, 0, 0), (100, 100, 400, 300))
    tarvelo = iniciar(mesa, args)
    cx, cy = ligar(mesa, 300, 250)
    esperar(lambda: anel_visivel(mesa, cx, cy), 2, "the ring shows over the window")
    for botao in ("esquerdo", "direito", "esquerdo"):
        antes = len(janela.linhas())
        mesa.clicar(botao)
        esperar(lambda: len(janela.linhas()) > antes, 2, f"the window below gets the {botao} click")
        verificar(janela.linhas()[-1] == f"clique {botao} {cx} {cy}", f"unexpected click report {janela.linhas()[-1]}")
    # a click on the ring's own stroke goes through too
    mesa.mover(cx + RAIO_MEDIO, cy)
    mesa.clicar("esquerdo")
    esperar(lambda: janela.linhas()[-1] == f"clique esquerdo {cx + RAIO_MEDIO} {cy}", 2,
            "a click on the ring's stroke reaches the window below")
    encerrar(mesa, tarvelo)


@teste
def tela_removida_refaz_as_camadas(mesa_args):
    mesa, args = mesa_args()
    tarvelo = iniciar(mesa, args)
    ligar(mesa, 1800, 400)
    esperar(lambda: anel_visivel(mesa, 1800, 400), 2, "the ring shows on the right monitor")

    mesa.comando("xrandr", "--delmonitor", "RIGHT")
    esperar(lambda: len(mesa.estado()["camadas"]) == 1, 3, "one overlay is left after the monitor went")
    verificar(tarvelo.vivo(), "Tarvelo survives a monitor going away")
    mesa.mover(600, 400)
    esperar(lambda: anel_visivel(mesa, 600, 400), 2, "the ring still follows on the remaining monitor")

    nome, x, y, l, a, ml, ma = DUAS_TELAS[1]
    mesa.comando("xrandr", "--setmonitor", nome, f"{l}/{ml}x{a}/{ma}+{x}+{y}", "none")
    esperar(lambda: len(mesa.estado()["camadas"]) == 2, 3, "two overlays once the monitor is back")
    mesa.mover(1700, 300)
    esperar(lambda: anel_visivel(mesa, 1700, 300), 2, "the ring shows on the returned monitor")
    encerrar(mesa, tarvelo)


def pixels_fora_do_destaque(tela, cx, cy, faixas, passo=7):
    """Grid pixels of the whole screen (and every pixel near the cursor) whose distance from
    the cursor lies outside every allowed band, and that differ from the background."""
    ruins = []

    def olhar(x, y):
        d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
        if any(de <= d <= ate for de, ate in faixas):
            return
        p = tela.pixel(x, y)
        if not perto(p, FUNDO, 3):
            ruins.append(((x, y), p))

    largura, altura = tela.imagem.largura, tela.imagem.altura
    for y in range(0, altura, passo):
        for x in range(0, largura, passo):
            olhar(x, y)
    for y in range(max(0, cy - 150), min(altura, cy + 150)):
        for x in range(max(0, cx - 150), min(largura, cx + 150)):
            olhar(x, y)
    return ruins


@teste
def sem_compositor_a_tela_nunca_escurece(mesa_args):
    mesa, args = mesa_args(compositor=False)
    margem = 8
    for estilo, raio in (("anel", RAIO_MEDIO), ("disco", RAIO_MEDIO), ("holofote", RAIO_HOLOFOTE_MEDIO)):
        tarvelo = iniciar(mesa, args, {"estilo": estilo})
        verificar(mesa.estado()["compositor"] is False, "Tarvelo sees no compositor")
        faixa = (raio - margem, raio + margem)
        # the ripple is an outline from 0.6 to 1.8 times the ring radius, stroke included
        onda = (0.6 * RAIO_MEDIO - 6, 1.8 * RAIO_MEDIO + 8)
        for tela, (cx, cy) in enumerate(((600, 400), (1800, 400))):
            if tela == 0:
                cx, cy = ligar(mesa, cx, cy)
            else:
                mesa.mover(cx, cy)
            esperar(lambda: mesa.estado()["telaAtual"] == tela, 2, f"the overlay of monitor {tela} paints")
            fim = time.monotonic() + 0.3
            while time.monotonic() < fim:  # several looks while the highlight settles
                ruins = pixels_fora_do_destaque(mesa.tela(), cx, cy, [faixa])
                verificar(not ruins, f"{estilo} without compositor touches {len(ruins)} pixels away from "
                          f"the cursor ({cx}, {cy}), e.g. {ruins[:5]}")
            inicio = time.monotonic()
            mesa.clicar("esquerdo")
            while time.monotonic() - inicio < 0.6:
                ruins = pixels_fora_do_destaque(mesa.tela(), cx, cy, [faixa, onda])
                verificar(not ruins, f"{estilo} ripple without compositor touches {len(ruins)} pixels away "
                          f"from the cursor ({cx}, {cy}), e.g. {ruins[:5]}")
        encerrar(mesa, tarvelo)


if __name__ == "__main__":
    sys.exit(executar(TESTES))
