# Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end tests of Tarvelo in the sessions users have: no compositor, a Wayland session
beside the X display, no X display at all, a terminal that hangs up, an X server that goes
away. The real binary on a virtual desktop, judged by its exit, its log, its socket, the
notices it gives and the pixels on the screen.

    python3 testes_ambiente.py NAME --tarvelo BINARY --janela TEST_WINDOW
    python3 testes_ambiente.py --lista
"""

import json
import os
import signal
import subprocess
import sys

# imported from the source tree: leave no bytecode cache there
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import x11  # noqa: E402
from mesa import UMA_TELA, esperar, executar  # noqa: E402
from testes_destaque import anel_visivel, encerrar, iniciar, ligar, verificar  # noqa: E402

AVISO = ("No compositing manager is running, so the disc and the spotlight are drawn as outlines. "
         "Start one (picom, for example) to see them translucent.")

TESTES = {}


def teste(funcao):
    TESTES[funcao.__name__] = funcao
    return funcao


def socket_do_controle(mesa):
    return os.path.join(mesa.pasta, "runtime", "tarvelo", "controle")


def esperar_saida(processo, prazo=5):
    try:
        return processo.popen.wait(prazo)
    except subprocess.TimeoutExpired:
        verificar(False, f"{processo.nome} still runs {prazo} s later")


# --- quitting ---------------------------------------------------------------------------------

@teste
def sighup_encerra_limpo_e_apaga_o_socket(mesa_args):
    mesa, args = mesa_args(telas=UMA_TELA)
    tarvelo = iniciar(mesa, args)
    verificar(os.path.exists(socket_do_controle(mesa)), "the control socket exists while Tarvelo runs")
    tarvelo.popen.send_signal(signal.SIGHUP)
    codigo = esperar_saida(tarvelo)
    verificar(codigo == 0, f"Tarvelo quit with status {codigo} on SIGHUP, expected a clean 0")
    verificar(not os.path.exists(socket_do_controle(mesa)), "the control socket is left behind after SIGHUP")


@teste
def servidor_x_perdido_nao_deixa_o_socket(mesa_args):
    mesa, args = mesa_args(telas=UMA_TELA)
    tarvelo = iniciar(mesa, args)
    ligar(mesa, 600, 400)
    verificar(os.path.exists(socket_do_controle(mesa)), "the control socket exists while Tarvelo runs")
    xvfb = next(p for p in mesa.processos if p.nome == "Xvfb")
    mesa.x.fechar()
    mesa.x = None
    xvfb.popen.kill()
    xvfb.popen.wait()
    codigo = esperar_saida(tarvelo)
    verificar(codigo > 0, f"Tarvelo ended with status {codigo} when the X server went away")
    verificar(not os.path.exists(socket_do_controle(mesa)), "the control socket is left behind by a lost X server")
    codigo, _, erros = mesa.tarvelo_cli("--estado")
    verificar(codigo == 1 and "not running" in erros, f"--estado afterwards: {codigo} {erros.strip()}")


# --- where Tarvelo cannot run, and Wayland ------------------------------------------------------

@teste
def sem_display_x_sai_com_mensagem_clara(mesa_args):
    mesa, args = mesa_args(telas=UMA_TELA)
    for extra, esperado in (({"DISPLAY": None}, "DISPLAY is not set"),
                            ({"DISPLAY": ":" + str(x11.display_livre(300))}, "cannot open the X display"),
                            ({"DISPLAY": None, "WAYLAND_DISPLAY": "tarvelo-nenhum", "XDG_SESSION_TYPE": "wayland"},
                             "XWayland"),
                            ({"QT_QPA_PLATFORM": "wayland"}, "QT_QPA_PLATFORM")):
        mesa.extra = extra
        r = subprocess.run([args.tarvelo], env=mesa.ambiente(), stdin=subprocess.DEVNULL, capture_output=True,
                           text=True, timeout=15)
        verificar(r.returncode == 1, f"with {extra} Tarvelo ended with status {r.returncode}, expected 1")
        verificar(r.stderr.startswith("tarvelo: ") and esperado in r.stderr,
                  f"with {extra} the message lacks {esperado!r}: {r.stderr.strip()!r}")
        verificar(not os.path.exists(socket_do_controle(mesa)), f"with {extra} a control socket was left")


@teste
def sessao_wayland_usa_x11_pelo_xwayland(mesa_args):
    mesa, args = mesa_args()
    # A Wayland compositor beside the X display, as in a Wayland session with XWayland.
    mesa.extra = {"WAYLAND_DISPLAY": None}
    weston = mesa._iniciar("weston", ["weston", "--backend=headless-backend.so", "--socket=tarvelo-wayland",
                                      "--idle-time=0"])
    esperar(lambda: os.path.exists(os.path.join(mesa.pasta, "runtime", "tarvelo-wayland")), 10,
            "weston makes its socket")
    mesa.extra = {"WAYLAND_DISPLAY": "tarvelo-wayland", "XDG_SESSION_TYPE": "wayland", "QT_QPA_PLATFORM": None}
    tarvelo = iniciar(mesa, args)
    verificar("tarvelo: plataforma: x11" in tarvelo.linhas(), f"the log names another backend: {tarvelo.linhas()}")
    verificar(mesa.estado()["plataforma"] == "x11", "--estado reports the X11 backend")
    cx, cy = ligar(mesa, 600, 400)
    esperar(lambda: anel_visivel(mesa, cx, cy), 2, "the ring shows on the X screen")
    encerrar(mesa, tarvelo)
    verificar(weston.vivo(), "weston still runs")


# --- telling the user there is no compositor ---------------------------------------------------

def balao_da_bandeja(mesa):
    """A small mapped window of Tarvelo's near the tray: its message balloon."""
    for j in x11.janelas(mesa.x):
        if not mesa.x.mapeada(j):
            continue
        x, y, largura, altura = mesa.x.geometria(j)
        if 120 <= largura <= 1000 and 30 <= altura <= 300 and y < 200:
            return x, y, largura, altura
    return None


@teste
def sem_compositor_avisa_uma_vez_pelo_balao_da_bandeja(mesa_args):
    mesa, args = mesa_args(telas=UMA_TELA, compositor=False, bandeja=True)
    tarvelo = iniciar(mesa, args)
    esperar(mesa.icone_da_bandeja, 5, "Tarvelo's icon is embedded in the tray")
    verificar(balao_da_bandeja(mesa) is None, "no balloon before the highlight shows")
    ligar(mesa, 600, 500)
    quadro = esperar(lambda: balao_da_bandeja(mesa), 3, "a balloon shows by the tray")
    x, y, largura, altura = quadro
    area = mesa.area(x, y, largura, altura)
    cores = {area.pixel(i, j) for j in range(y, y + altura, 3) for i in range(x, x + largura, 3)}
    verificar(len(cores) > 3, f"the balloon at {quadro} shows text, not one flat colour")
    esperar(lambda: "tarvelo: aviso mostrado no balão da bandeja" in tarvelo.linhas(), 2, "the notice is logged")
    mesa.alternar()
    mesa.alternar()
    esperar(lambda: mesa.estado()["claranto"]["ligado"], 2, "the highlight is on again")
    verificar(tarvelo.linhas().count("tarvelo: aviso mostrado no balão da bandeja") == 1, "told once per run")
    encerrar(mesa, tarvelo)


@teste
def sem_compositor_avisa_pelo_servico_de_notificacoes(mesa_args):
    mesa, args = mesa_args(telas=UMA_TELA, compositor=False)
    mesa.iniciar_barramento()
    # Debian's own interpreter: python3-dbus and python3-gi are installed for it.
    python = "/usr/bin/python3" if os.path.exists("/usr/bin/python3") else sys.executable
    servico = mesa._iniciar("notificacoes", [python, os.path.join(os.path.dirname(__file__), "notificacoes.py")])
    esperar(lambda: "pronto" in servico.linhas() or not servico.vivo(), 10, "the notification service owns its name")
    verificar(servico.vivo(), "the notification service runs: " + " | ".join(servico.linhas()[-5:]))
    tarvelo = iniciar(mesa, args)
    verificar(len(servico.linhas()) == 1, f"a notification before the highlight shows: {servico.linhas()}")
    ligar(mesa, 600, 500)
    esperar(lambda: len(servico.linhas()) >= 2, 3, "a desktop notification is sent")
    aviso = json.loads(servico.linhas()[1])
    verificar(aviso == {"aplicacao": "Tarvelo", "resumo": "Tarvelo", "corpo": AVISO}, f"the notification: {aviso}")
    mesa.alternar()
    mesa.alternar()
    esperar(lambda: mesa.estado()["claranto"]["ligado"], 2, "the highlight is on again")
    verificar(len(servico.linhas()) == 2, f"told once per run: {servico.linhas()[1:]}")
    encerrar(mesa, tarvelo)


if __name__ == "__main__":
    sys.exit(executar(TESTES))
