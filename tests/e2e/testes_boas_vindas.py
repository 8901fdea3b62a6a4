# Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end tests of the launch services: the welcome window on the first start, a second
start of the same program, a copy elsewhere taking over, the language switch with its
relaunch and opening at login. The real binary on a virtual desktop, judged by pixels, by
processes and files, and by what `tarvelo --estado` reports.

    python3 testes_boas_vindas.py NAME --tarvelo BINARY --janela TEST_WINDOW
    python3 testes_boas_vindas.py --lista
"""

import os
import shutil
import signal
import subprocess
import sys
import time

# imported from the source tree: leave no bytecode cache there
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import x11  # noqa: E402
from mesa import DUAS_TELAS, UMA_TELA, Falha, copiar_programa, esperar, executar, perto  # noqa: E402

VIOLETA = (116, 72, 194)
OSSO = (237, 235, 230)
PRETO = (11, 11, 12)
FAIXA = (214, 211, 203)
CARTAO = (246, 245, 241)

TESTES = {}


def teste(funcao):
    TESTES[funcao.__name__] = funcao
    return funcao


def verificar(condicao, mensagem):
    if not condicao:
        raise Falha(mensagem)


def janela_de_boas_vindas(mesa, titulo=None):
    """The mapped top-level window with that title (by default the one the program reports for
    its welcome window, in whatever language it runs), as (x, y, width, height), or None."""
    if titulo is None:
        titulo = servicos(mesa)["boasVindas"]["titulo"].encode()
        if not titulo:
            return None
    for j in mesa.x.filhas(mesa.x.raiz):
        if mesa.x.mapeada(j) and mesa.x.propriedade(j, 39) == titulo:  # WM_NAME
            return mesa.x.geometria(j)
    return None


def icones_na_bandeja(mesa):
    """How many icons trayer's panel holds."""
    for j in mesa.x.filhas(mesa.x.raiz):
        if mesa.x.propriedade(j, 67) == b"panel\0trayer":  # WM_CLASS
            return sum(1 for f in x11.janelas(mesa.x, j)
                       if mesa.x.mapeada(f) and mesa.x.geometria(f)[2] >= 16 and mesa.x.geometria(f)[3] >= 16
                       and not x11.janelas(mesa.x, f))
    return 0


def servicos(mesa):
    return mesa.estado()["servicos"]


def conferir_desenho(mesa, quadro, escala):
    """Reads the window's pixels against its layout: band, strip and card gaps, cards, key
    labels, footer and start button, at `escala` device pixels per layout point."""
    x0, y0, largura, altura = quadro
    verificar((largura, altura) == (520 * escala, 364 * escala),
              f"the welcome window is {largura}×{altura}, expected {520 * escala}×{364 * escala}")
    area = mesa.area(x0, y0, largura, altura)

    def ponto(x, y):
        return area.pixel(x0 + int(x * escala), y0 + int(y * escala))

    pontos = [
        ("the band's top-left", (4, 4), VIOLETA),
        ("the band's lower right", (514, 172), VIOLETA),
        ("the band's last row", (300, 175.5), VIOLETA),
        ("the strip's top edge", (100, 176.2), FAIXA),
        ("the strip's bottom edge", (100, 297.5), FAIXA),
        ("the footer", (300, 302), OSSO),
        ("the footer's right margin", (510, 330), OSSO),
        ("the start button's left end", (500 - 4, 320), PRETO),
        ("the start button's bottom", (497, 345), PRETO),
    ]
    for i, x in enumerate((0, 520 / 3, 2 * 520 / 3)):
        pontos += [
            (f"card {i + 1} below its description", (x + 80, 176 + 116), CARTAO),
            (f"card {i + 1} at its top", (x + 80, 176 + 3), CARTAO),
            (f"key label {i + 1}", (round(x + 14) + 1.5, 176 + 15 + 1.5), PRETO),
        ]
    for nome, (x, y), cor in pontos:
        lido = ponto(x, y)
        verificar(perto(lido, cor, 6), f"{nome} at ({x}, {y}) reads {lido}, expected {cor}")
    # The 1-point strip gaps between the cards.
    for gap in (520 / 3, 2 * 520 / 3):
        linha = [area.pixel(x0 + c, y0 + int(250 * escala)) for c in range(int((gap - 2) * escala), int((gap + 1) * escala))]
        verificar(any(perto(p, FAIXA, 4) for p in linha), f"no strip-coloured gap near x = {gap:.1f}: {linha}")
    # The brand mark draws dark strokes in its box.
    marca = [area.pixel(x0 + int(x * escala), y0 + int(y * escala)) for x in range(20, 77) for y in (337, 342, 347)]
    verificar(sum(1 for p in marca if sum(p) < 200) >= 10, "the brand mark is missing from the footer")


@teste
def primeira_abertura_mostra_as_boas_vindas_uma_vez(mesa_args):
    mesa, args = mesa_args(telas=DUAS_TELAS, compositor=True, bandeja=True)
    mesa.iniciar_tarvelo(args.tarvelo, boas_vindas=True)
    # The welcome is shown during the launch, which ends before the socket answers.
    quadro = janela_de_boas_vindas(mesa)
    verificar(quadro is not None, "the first start shows no welcome window")
    estado = servicos(mesa)["boasVindas"]
    verificar(estado["vista"] and estado["aberta"], f"the report after the first start: {estado}")
    verificar(mesa.ler_preferencias().get("boasVindasVista") is True, "boasVindasVista is not stored")
    esperar(lambda: perto(mesa.pixel(quadro[0] + 4, quadro[1] + 4), VIOLETA, 6), 5, "the welcome window is painted")
    conferir_desenho(mesa, quadro, 1)
    # It sits in the middle of the screen it opened on.
    x, y, largura, altura = quadro
    verificar(abs(x + largura / 2 - 640) <= 2 and abs(y + altura / 2 - 400) <= 40,
              f"the window at {quadro} is not centred on the 1280×800 screen")

    # The start button closes it.
    mesa.comando("xdotool", "mousemove", str(x + 470), str(y + 331), "click", "1")
    esperar(lambda: janela_de_boas_vindas(mesa) is None, 5, "the start button closes the window")
    verificar(not servicos(mesa)["boasVindas"]["aberta"], "the report still sees the window open")

    mesa.tarvelo.parar()
    mesa.iniciar_tarvelo(args.tarvelo)
    estado = servicos(mesa)["boasVindas"]
    verificar(not estado["aberta"] and estado["vista"], f"a later start shows the welcome again: {estado}")
    verificar(janela_de_boas_vindas(mesa) is None, "a later start maps a welcome window")


@teste
def boas_vindas_em_escala_200(mesa_args):
    mesa, args = mesa_args(telas=UMA_TELA, compositor=True, bandeja=False)
    mesa.iniciar_tarvelo(args.tarvelo, boas_vindas=True, extra={"QT_SCALE_FACTOR": "2"})
    quadro = esperar(lambda: janela_de_boas_vindas(mesa), 5, "the welcome window shows")
    esperar(lambda: perto(mesa.pixel(quadro[0] + 8, quadro[1] + 8), VIOLETA, 6), 5, "the welcome window is painted")
    conferir_desenho(mesa, quadro, 2)


@teste
def segunda_abertura_do_mesmo_programa_reabre_e_sai(mesa_args):
    mesa, args = mesa_args(telas=UMA_TELA, compositor=True, bandeja=True)
    primeiro = mesa.iniciar_tarvelo(args.tarvelo, prova=False)
    esperar(lambda: icones_na_bandeja(mesa) == 1, 5, "the tray shows the icon")
    verificar(not servicos(mesa)["boasVindas"]["aberta"], "the welcome shows on a later start")

    segundo = mesa._iniciar("tarvelo-2", [args.tarvelo], ambiente={k: v for k, v in mesa.ambiente().items()
                                                                    if k != "SORV_PROVA"})
    esperar(lambda: not segundo.vivo(), 10, "the second start ends")
    verificar(segundo.popen.returncode == 0, f"the second start exited with {segundo.popen.returncode}")
    verificar(primeiro.vivo(), "the running copy went away")
    estado = mesa.estado()
    verificar(estado["pid"] == primeiro.pid, "another copy answers the remote control")
    verificar(estado["servicos"]["boasVindas"]["aberta"], "the running copy does not show its welcome again")
    verificar(janela_de_boas_vindas(mesa) is not None, "no welcome window on the screen")
    verificar(icones_na_bandeja(mesa) == 1, f"the tray holds {icones_na_bandeja(mesa)} icons")


def copia_em_outro_lugar(mesa, binario):
    """A copy of the program in a folder of a home folder, and the environment that makes it
    the user's home: a copy left in /tmp would first be offered a move into ~/.local/bin."""
    casa = os.path.join(mesa.pasta, "casa")
    pasta = os.path.join(casa, "outro lugar")
    os.makedirs(pasta)
    copia = copiar_programa(binario, os.path.join(pasta, "tarvelo"))
    return copia, {"HOME": casa}


def linha_no_diario(processo, trecho):
    return any(trecho in linha for linha in processo.linhas())


@teste
def copia_de_outro_lugar_fecha_a_primeira(mesa_args):
    mesa, args = mesa_args(telas=UMA_TELA, compositor=True, bandeja=True)
    primeiro = mesa.iniciar_tarvelo(args.tarvelo, prova=False)
    esperar(lambda: icones_na_bandeja(mesa) == 1, 5, "the tray shows the icon")
    copia, extra = copia_em_outro_lugar(mesa, args.tarvelo)

    novo = mesa.iniciar_tarvelo(copia, prova=False, nome="tarvelo-copia", esperar_resposta=False, extra=extra)
    esperar(lambda: linha_no_diario(novo, f"pedindo para a cópia {primeiro.pid} fechar"), 10, "the new copy asks")
    pedido = time.monotonic()
    esperar(lambda: not primeiro.vivo(), 5, "the first copy quits")
    verificar(time.monotonic() - pedido < 3.0, f"the first copy took {time.monotonic() - pedido:.1f} s to go")
    verificar(primeiro.popen.returncode == 0, f"the first copy ended with {primeiro.popen.returncode}, not a clean quit")
    # The new copy serves the remote control once its launch is through.
    esperar(lambda: mesa.tarvelo_cli("--estado")[0] == 0 and mesa.estado()["pid"] == novo.pid, 10,
            "the new copy answers the remote control")
    esperar(lambda: icones_na_bandeja(mesa) == 1, 5, "one tray icon, the new copy's")
    # The first copy let its hotkeys go as it quit: the new one holds all five.
    def registrados():
        return {a["tecla"] for a in mesa.estado()["atalhos"] if a["registrado"]}

    esperar(lambda: registrados() == {"L", "R", "T", "Y", "H", "Z"}, 5, "the new copy holds every hotkey")
    mesa.comando("xdotool", "key", "ctrl+alt+super+l")
    esperar(lambda: mesa.estado()["claranto"]["ligado"], 3, "the new copy's L hotkey switches the highlight on")
    verificar(novo.vivo(), "the new copy went away")

    # A copy under another file name is still a copy: the running one is found through the
    # remote control, and the newest wins.
    pasta = os.path.dirname(copia)
    imagem = os.path.join(pasta, "Tarvelo-0.2-x86_64.AppImage")
    shutil.copy2(args.tarvelo, imagem)
    terceiro = mesa.iniciar_tarvelo(imagem, prova=False, nome="tarvelo-imagem", esperar_resposta=False, extra=extra)
    esperar(lambda: linha_no_diario(terceiro, f"pedindo para a cópia {novo.pid} fechar"), 10,
            "the copy under another name asks the running one to quit")
    esperar(lambda: not novo.vivo(), 5, "the copy it replaces quits")
    verificar(novo.popen.returncode == 0, f"the replaced copy ended with {novo.popen.returncode}, not a clean quit")
    esperar(lambda: mesa.tarvelo_cli("--estado")[0] == 0 and mesa.estado()["pid"] == terceiro.pid, 10,
            "the copy under another name answers the remote control")
    esperar(lambda: icones_na_bandeja(mesa) == 1, 5, "one tray icon, the newest copy's")


def copia_nova_diante_de_uma_parada(mesa_args):
    """A first copy stopped, so that it cannot quit until it is killed (SIGTERM stays pending),
    and a copy from elsewhere that has just asked it to quit."""
    mesa, args = mesa_args(telas=UMA_TELA, compositor=False, bandeja=False)
    primeiro = mesa.iniciar_tarvelo(args.tarvelo, prova=False)
    os.kill(primeiro.pid, signal.SIGSTOP)
    copia, extra = copia_em_outro_lugar(mesa, args.tarvelo)
    novo = mesa.iniciar_tarvelo(copia, prova=False, nome="tarvelo-copia", esperar_resposta=False, extra=extra)
    esperar(lambda: linha_no_diario(novo, f"pedindo para a cópia {primeiro.pid} fechar"), 10, "the new copy asks")
    return mesa, primeiro, novo


@teste
def copia_que_nao_responde_e_encerrada_a_forca(mesa_args):
    mesa, primeiro, novo = copia_nova_diante_de_uma_parada(mesa_args)
    pedido = time.monotonic()
    esperar(lambda: not primeiro.vivo(), 6, "the stopped copy is ended")
    espera = time.monotonic() - pedido
    verificar(primeiro.popen.returncode == -signal.SIGKILL,
              f"the stopped copy ended with {primeiro.popen.returncode}, not by SIGKILL")
    verificar(2.7 <= espera <= 4.5, f"the stopped copy was killed {espera:.2f} s after the request, not after 3 s")
    verificar(linha_no_diario(novo, "encerrada à força"), "no line about the forced end")
    esperar(lambda: mesa.tarvelo_cli("--estado")[0] == 0, 10, "the new copy answers the remote control")
    verificar(mesa.estado()["pid"] == novo.pid, "the answer is not the new copy's")


@teste
def sigterm_durante_a_espera_pela_copia_antiga_encerra(mesa_args):
    mesa, primeiro, novo = copia_nova_diante_de_uma_parada(mesa_args)

    # Asked to quit while it waits for the old copy: it finishes that wait, then quits
    # instead of running on as if nothing had been asked.
    os.kill(novo.pid, signal.SIGTERM)
    esperar(lambda: not novo.vivo(), 8, "the new copy quits after its wait")
    verificar(novo.popen.returncode == 0, f"the new copy ended with {novo.popen.returncode}, not a clean quit")
    esperar(lambda: not primeiro.vivo(), 2, "the stopped copy is ended")
    verificar(mesa.tarvelo_cli("--estado")[0] != 0, "a copy still answers the remote control")


def pid_vivo(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def janela_da_pergunta(mesa, pid):
    """The question Tarvelo's process `pid` shows (a top-level window titled "Tarvelo"), or None."""
    r = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name", "^Tarvelo$"],
                       env=mesa.ambiente(), capture_output=True, text=True, timeout=10)
    # xdotool matches names regardless of case: the tray icon's window is "tarvelo".
    for janela in r.stdout.split():
        nome = subprocess.run(["xdotool", "getwindowname", janela], env=mesa.ambiente(), capture_output=True,
                              text=True, timeout=10).stdout.strip()
        if nome == "Tarvelo":
            return janela
    return None


def segundos(texto):
    partes = [int(p) for p in texto.split(":")]
    return partes[-1] + 60 * partes[-2] + (3600 * partes[-3] if len(partes) == 3 else 0)


@teste
def trocar_para_ingles_reabre_em_ingles(mesa_args):
    mesa, args = mesa_args(telas=UMA_TELA, compositor=True, bandeja=True)
    primeiro = mesa.iniciar_tarvelo(args.tarvelo)
    idioma = servicos(mesa)["idioma"]
    verificar(idioma == {"escolha": "automatico", "sair": idioma["sair"]}, f"before the switch: {idioma}")

    codigo, _, erros = mesa.tarvelo_cli("--idioma", "klingon")
    verificar(codigo == 2, f"an unknown language gave exit code {codigo}: {erros}")
    verificar(primeiro.vivo(), "an unknown language ended the program")

    # A count-up runs while the language changes: it is asked about first, and carries on.
    codigo, _, erros = mesa.tarvelo_cli("--cronometro", "progressivo")
    verificar(codigo == 0, f"--cronometro progressivo failed ({codigo}): {erros}")
    esperar(lambda: mesa.estado()["cronometro"]["texto"] != "0:00", 5, "the count-up passes its first second")
    codigo, _, erros = mesa.tarvelo_cli("--idioma", "ingles")
    verificar(codigo == 0, f"--idioma ingles failed ({codigo}): {erros}")
    pergunta = esperar(lambda: janela_da_pergunta(mesa, primeiro.pid), 5, "the switch asks first")
    verificar(primeiro.vivo(), "the running copy went away before the answer")
    antes = segundos(mesa.estado()["cronometro"]["texto"])
    mesa.comando("xdotool", "windowfocus", "--sync", pergunta)
    mesa.comando("xdotool", "key", "--clearmodifiers", "Return")  # "Trocar idioma"
    esperar(lambda: not primeiro.vivo(), 10, "the running copy quits as the new one takes over")
    verificar(primeiro.popen.returncode == 0, f"the old copy ended with {primeiro.popen.returncode}")
    verificar(mesa.ler_preferencias().get("AppleLanguages") == ["en"], "the choice is not stored")

    estado = esperar(lambda: mesa.tarvelo_cli("--estado")[0] == 0 and mesa.estado(), 10, "the new copy answers")
    novo = estado["pid"]
    try:
        verificar(novo != primeiro.pid, "the same process answers")
        verificar(estado["servicos"]["idioma"] == {"escolha": "ingles", "sair": "Quit Tarvelo"},
                  f"after the relaunch: {estado['servicos']['idioma']}")
        cronometro = estado["cronometro"]
        verificar(cronometro["ativo"] and cronometro["rodando"] and cronometro["modo"] == "progressivo",
                  f"the count-up does not carry on: {cronometro}")
        verificar(segundos(cronometro["texto"]) >= antes, f"the count-up went back: {cronometro['texto']} < {antes} s")
        codigo, _, _ = mesa.tarvelo_cli("--cronometro", "parar")
        verificar(codigo == 0, "stopping the carried timer")
        esperar(lambda: icones_na_bandeja(mesa) == 1, 5, "the new copy's tray icon")
        codigo, _, erros = mesa.tarvelo_cli("--boas-vindas")
        verificar(codigo == 0, f"--boas-vindas failed: {erros}")
        esperar(lambda: janela_de_boas_vindas(mesa, b"Welcome to Tarvelo"), 5, "the welcome window reads in English")
    finally:
        if pid_vivo(novo):
            os.kill(novo, signal.SIGTERM)
        esperar(lambda: not pid_vivo(novo), 5, "the relaunched copy quits on SIGTERM")


@teste
def abrir_ao_iniciar_cria_e_remove_o_arquivo(mesa_args):
    mesa, args = mesa_args(telas=UMA_TELA, compositor=False, bandeja=False)
    # From a folder whose name needs the Desktop Entry quoting.
    pasta = os.path.join(mesa.pasta, 'meus "programas" 100%')
    os.makedirs(pasta)
    binario = copiar_programa(args.tarvelo, os.path.join(pasta, "tarvelo"))
    mesa.iniciar_tarvelo(binario)
    arquivo = os.path.join(mesa.pasta, "config", "autostart", "tarvelo.desktop")
    verificar(servicos(mesa)["abrirAoIniciar"] is False, "opening at login is on from the start")

    codigo, saida, erros = mesa.tarvelo_cli("--abrir-ao-iniciar")
    verificar(codigo == 0, f"--abrir-ao-iniciar failed ({codigo}): {erros}")
    verificar(os.path.isfile(arquivo), "no autostart file")
    exec_esperado = 'Exec="' + binario.replace('"', '\\\\"').replace("%", "%%") + '"'
    with open(arquivo) as f:
        texto = f.read()
    verificar(texto == f"[Desktop Entry]\nType=Application\nName=Tarvelo\n{exec_esperado}\nTerminal=false\n",
              f"the autostart file reads:\n{texto}")
    verificar('"abrirAoIniciar":true' in saida.replace(" ", ""), f"the reply: {saida}")

    # The desktop may hide the entry instead of removing it: that reads as off.
    with open(arquivo, "a") as f:
        f.write("Hidden=true\n")
    verificar(servicos(mesa)["abrirAoIniciar"] is False, "a hidden entry reads as on")
    codigo, _, _ = mesa.tarvelo_cli("--abrir-ao-iniciar")
    verificar(codigo == 0 and servicos(mesa)["abrirAoIniciar"] is True, "switching a hidden entry on")
    codigo, _, _ = mesa.tarvelo_cli("--abrir-ao-iniciar")
    verificar(codigo == 0, "switching off failed")
    verificar(not os.path.exists(arquivo), "the autostart file is still there")
    verificar(servicos(mesa)["abrirAoIniciar"] is False, "still on after switching off")


if __name__ == "__main__":
    sys.exit(executar(TESTES))
