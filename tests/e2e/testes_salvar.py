# Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end tests of saving and copying the drawn-on screen: the real binary on a virtual
desktop, the PNG it writes and the one another client reads off the clipboard judged pixel by
pixel.

    python3 testes_salvar.py NAME --tarvelo BINARY --janela TEST_WINDOW
    python3 testes_salvar.py --lista
"""

import os
import struct
import subprocess
import sys

# imported from the source tree: leave no bytecode cache there
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from mesa import FUNDO, VERMELHO, esperar, executar, perto  # noqa: E402
from testes_desenho import abrir, arrastar, barra, desenho, iniciar_guardando, no_caminho, tecla, todos  # noqa: E402
from testes_destaque import anel_visivel, encerrar, ligar, verificar  # noqa: E402

AZUL_DA_JANELA = (0, 0, 255)
# The blue test window, and a red stroke that runs through it and under the toolbar's row.
JANELA = (700, 500, 300, 200)
CAMINHO = [(400, 600), (1100, 600)]
PONTEIRO = (600, 400)

TESTES = {}


def teste(funcao):
    TESTES[funcao.__name__] = funcao
    return funcao


class Png:
    """A PNG's pixels as RGB, decoded by ImageMagick."""

    def __init__(self, dados):
        verificar(dados[:8] == b"\x89PNG\r\n\x1a\n", f"not a PNG ({len(dados)} bytes)")
        self.largura, self.altura = struct.unpack(">II", dados[16:24])
        r = subprocess.run(["convert", "png:-", "-alpha", "off", "-depth", "8", "rgb:-"], input=dados,
                           capture_output=True, timeout=60, check=True)
        self.rgb = r.stdout
        verificar(len(self.rgb) == 3 * self.largura * self.altura, "ImageMagick decoded the whole picture")

    def pixel(self, x, y):
        i = 3 * (y * self.largura + x)
        return tuple(self.rgb[i:i + 3])


def pasta_de_figuras(mesa):
    """Points the pictures folder of the desk's session into the desk's own folder."""
    figuras = os.path.join(mesa.pasta, "Figuras")
    config = os.path.join(mesa.pasta, "config")
    os.makedirs(config, exist_ok=True)
    with open(os.path.join(config, "user-dirs.dirs"), "w") as f:
        f.write(f'XDG_PICTURES_DIR="{figuras}"\n')
    return os.path.join(figuras, "Tarvelo")


def pasta_sem_escrita(mesa):
    """A folder Tarvelo cannot write in: root may write wherever a mode allows, not in sysfs."""
    if os.geteuid() == 0:
        return "/sys"
    pasta = os.path.join(mesa.pasta, "somente-leitura")
    os.makedirs(pasta, exist_ok=True)
    os.chmod(pasta, 0o555)
    return pasta


def desenhar(mesa, args, destaque=False):
    """Tarvelo drawing on the left monitor over the blue window, one red stroke across it,
    opened with the pointer at PONTEIRO and the highlight there if asked; returns the process
    and the toolbar's frame."""
    mesa.janela_teste(args.janela, AZUL_DA_JANELA, JANELA)
    tarvelo = iniciar_guardando(mesa, args)
    if destaque:
        cx, cy = ligar(mesa, *PONTEIRO)
        esperar(lambda: anel_visivel(mesa, cx, cy), 2, "the ring shows")
    abrir(mesa, *PONTEIRO)
    quadro = barra(mesa, 0)
    arrastar(mesa, CAMINHO)
    esperar(lambda: todos(mesa, no_caminho(CAMINHO), VERMELHO), 2, "the stroke shows")
    verificar(desenho(mesa)["tracos"] == 1, f"one stroke drawn, reported {desenho(mesa)['tracos']}")
    return tarvelo, quadro


def conferir_imagem(png, quadro):
    """The monitor as drawing mode shows it: the stroke over the window and the background,
    and where the toolbar is, what lies under it."""
    verificar((png.largura, png.altura) == (1280, 800), f"the picture is {png.largura}x{png.altura}, not the monitor")
    for x, y in no_caminho(CAMINHO, 40):
        verificar(perto(png.pixel(x, y), VERMELHO, 12), f"the stroke at ({x}, {y}) is {png.pixel(x, y)}")
    verificar(perto(png.pixel(850, 530), AZUL_DA_JANELA, 3), f"the window under the drawing: {png.pixel(850, 530)}")
    verificar(perto(png.pixel(200, 300), FUNDO, 3), f"the background under the drawing: {png.pixel(200, 300)}")
    bx, by, bl, ba = quadro
    for x in (bx + 4, bx + bl // 2, bx + bl - 5):
        verificar(perto(png.pixel(x, by + ba // 2), FUNDO, 3),
                  f"the toolbar left out at ({x}, {by + ba // 2}): {png.pixel(x, by + ba // 2)}")


def sem_destaque(png):
    """Nothing but the background around the pointer: the ring is not in the picture."""
    px, py = PONTEIRO
    outros = [(x, y) for x in range(px - 45, px + 46, 3) for y in range(py - 45, py + 46, 3)
              if not perto(png.pixel(x, y), FUNDO, 6)]
    verificar(not outros, f"the highlight is in the picture: {len(outros)} pixels around the pointer, "
                          f"e.g. {outros[:3]}")


def area_de_transferencia(mesa):
    r = subprocess.run(["xclip", "-selection", "clipboard", "-t", "image/png", "-o"], env=mesa.ambiente(),
                       capture_output=True, timeout=10)
    return r.stdout if r.returncode == 0 else b""


@teste
def ctrl_s_salva_e_ctrl_c_copia_a_tela_desenhada(mesa_args):
    mesa, args = mesa_args()
    destino = pasta_de_figuras(mesa)
    # The highlight on: it hides under the drawing, but through the compositor only a frame
    # or two later, and must not be in what is saved.
    tarvelo, quadro = desenhar(mesa, args, destaque=True)

    tecla(mesa, "ctrl+s")
    salvo = esperar(lambda: desenho(mesa)["salvo"], 5, "Ctrl+S reports a file saved")
    verificar(os.path.dirname(salvo) == destino, f"saved into {salvo}, not into {destino}")
    nome = os.path.basename(salvo)
    verificar(nome.startswith("Tarvelo 20") and nome.endswith(".png"), f"named with the date and time: {nome}")
    with open(salvo, "rb") as f:
        png = Png(f.read())
    conferir_imagem(png, quadro)
    sem_destaque(png)
    verificar(os.listdir(destino) == [nome], f"only the picture in the folder: {os.listdir(destino)}")
    esperar(lambda: f"tarvelo: desenho salvo em {salvo}" in tarvelo.linhas(), 2, "the save is logged")
    # The confirmation is on screen now, while the saved picture (checked above) is without it.
    esperar(lambda: perto(mesa.pixel(640, 800 - 96 - 5), (45, 45, 45), 20), 2, "the confirmation shows")

    tecla(mesa, "ctrl+c")
    copiado = esperar(lambda: area_de_transferencia(mesa), 5, "another client reads an image/png off the clipboard")
    conferir_imagem(Png(copiado), quadro)

    # Kept on offer after drawing mode closes.
    tecla(mesa, "Escape")
    esperar(lambda: not desenho(mesa)["aberto"], 2, "Escape leaves drawing mode")
    verificar(area_de_transferencia(mesa) == copiado, "the same picture is on the clipboard after drawing")
    encerrar(mesa, tarvelo)


@teste
def salvar_pela_linha_de_comando_sem_compositor(mesa_args):
    mesa, args = mesa_args(compositor=False)
    pasta_de_figuras(mesa)
    mesa.janela_teste(args.janela, AZUL_DA_JANELA, JANELA)
    tarvelo = iniciar_guardando(mesa, args)
    codigo, saida, erros = mesa.tarvelo_cli("--salvar-desenho")
    verificar(codigo == 1 and "drawing mode is not open" in erros and saida == "",
              f"without drawing mode: status {codigo}, said {erros.strip()!r}")

    abrir(mesa, 600, 400)
    quadro = barra(mesa, 0)
    arrastar(mesa, CAMINHO)
    esperar(lambda: todos(mesa, no_caminho(CAMINHO), VERMELHO), 2, "the stroke shows")

    # A relative path is the caller's: the file lands beside it, not in Tarvelo's folder.
    pasta = os.path.join(mesa.pasta, "aqui")
    os.makedirs(pasta)
    r = subprocess.run([mesa.binario, "--salvar-desenho", "quadro.png"], cwd=pasta, env=mesa.ambiente(),
                       capture_output=True, text=True, timeout=15)
    caminho = os.path.join(pasta, "quadro.png")
    verificar(r.returncode == 0, f"--salvar-desenho quadro.png failed ({r.returncode}): {r.stderr.strip()}")
    verificar(os.path.isfile(caminho), "the file is there as soon as the command returns")
    verificar(desenho(mesa)["salvo"] == caminho, f"--estado names the file: {desenho(mesa)['salvo']}")
    with open(caminho, "rb") as f:
        conferir_imagem(Png(f.read()), quadro)

    sem_escrita = pasta_sem_escrita(mesa)
    antes = sorted(os.listdir(sem_escrita))
    for alvo, diz in ((os.path.join(mesa.pasta, "nao", "existe", "x.png"), "does not exist"),
                      (os.path.join(sem_escrita, "x.png"), "cannot be written")):
        codigo, saida, erros = mesa.tarvelo_cli("--salvar-desenho", alvo)
        verificar(codigo == 1 and diz in erros and alvo in erros and saida == "",
                  f"saving to {alvo}: status {codigo}, said {erros.strip()!r}")
        verificar(not os.path.exists(alvo), f"no file at {alvo}")
    verificar(sorted(os.listdir(sem_escrita)) == antes, "nothing was left in the folder that cannot be written")
    verificar(desenho(mesa)["salvo"] == caminho, "a failed save does not replace the last file saved")
    encerrar(mesa, tarvelo)


if __name__ == "__main__":
    sys.exit(executar(TESTES))
