# Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end tests of the kit's launch services: a crash leaves a report that the next start
offers to mail, a copy run from Downloads offers to move itself into ~/.local/bin, and the
update check announces a newer version from a feed served on the loopback address. Desktop
programs the app calls (xdg-email, xdg-open) are stand-ins on PATH that note what they got.

    python3 testes_relatorios.py NAME --tarvelo BINARY --janela TEST_WINDOW
"""

import http.server
import json
import os
import re
import signal
import stat
import subprocess
import sys
import threading
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from mesa import PROGRAMA_AO_LADO, UMA_TELA, Falha, copiar_programa, esperar, executar  # noqa: E402

TESTES = {}


def teste(funcao):
    TESTES[funcao.__name__] = funcao
    return funcao


def verificar(condicao, mensagem):
    if not condicao:
        raise Falha(mensagem)


def programas_falsos(mesa, **scripts):
    """A folder of stand-in programs, each a shell script, to put first on PATH."""
    pasta = os.path.join(mesa.pasta, "bin-falso")
    os.makedirs(pasta, exist_ok=True)
    for nome, corpo in scripts.items():
        caminho = os.path.join(pasta, nome.replace("_", "-"))
        with open(caminho, "w") as f:
            f.write("#!/bin/sh\n" + corpo)
        os.chmod(caminho, 0o755)
    return pasta


def anotador(saida):
    """A script body that writes its arguments, NUL-terminated, to `saida` in one step."""
    return f"for a in \"$@\"; do printf '%s\\0' \"$a\"; done > '{saida}.tmp' && mv '{saida}.tmp' '{saida}'\n"


def argumentos(saida, prazo=10):
    esperar(lambda: os.path.exists(saida), prazo, f"the stand-in program wrote {saida}")
    with open(saida, "rb") as f:
        return f.read().decode().split("\0")[:-1]


def aviso(mesa):
    return mesa.estado().get("aviso")


def janela_de_aviso(mesa, pid):
    """The window of the alert process `pid` shows, or None. No window manager runs: alerts
    are top-level windows titled "Tarvelo"."""
    r = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name", "^Tarvelo$"],
                       env=mesa.ambiente(), capture_output=True, text=True, timeout=10)
    janelas = r.stdout.split()
    verificar(len(janelas) <= 1, f"at most one alert window of Tarvelo is shown, found {janelas}")
    return janelas[0] if janelas else None


def responder_aviso(mesa, tecla, pid=None):
    """Gives the open alert the keyboard and presses `tecla` (Return: its first button,
    Escape: its cancel button); the focus is set directly."""
    janela = janela_de_aviso(mesa, pid or mesa.estado()["pid"])
    verificar(janela, "an alert window of Tarvelo is shown")
    mesa.comando("xdotool", "windowfocus", "--sync", janela)
    mesa.comando("xdotool", "key", "--clearmodifiers", tecla)


def textos(mesa):
    """The language the kit's texts are in, read from the offer of the alert itself."""
    return "pt" if "inesperadamente" in (aviso(mesa) or "") else "en"


# --- crash report -----------------------------------------------------------------------------

@teste
def queda_deixa_relatorio_e_o_proximo_inicio_oferece_o_email(mesa_args):
    mesa, args = mesa_args(telas=UMA_TELA, compositor=False)
    saida = os.path.join(mesa.pasta, "xdg-email.args")
    bin_falso = programas_falsos(mesa, xdg_email=anotador(saida), thunderbird="exit 0\n")
    # The mail program the desktop would use, as xdg-mime finds it: one that takes attachments.
    with open(os.path.join(mesa.pasta, "config", "mimeapps.list"), "w") as f:
        f.write("[Default Applications]\nx-scheme-handler/mailto=thunderbird.desktop\n")
    aplicativos = os.path.join(mesa.pasta, "dados", "applications")
    os.makedirs(aplicativos)
    with open(os.path.join(aplicativos, "thunderbird.desktop"), "w") as f:
        f.write("[Desktop Entry]\nType=Application\nName=Thunderbird\n"
                f"Exec={os.path.join(bin_falso, 'thunderbird')} %u\nMimeType=x-scheme-handler/mailto;\n")
    extra = {"PATH": bin_falso + os.pathsep + os.environ.get("PATH", "/usr/bin:/bin"),
             "XDG_DATA_HOME": os.path.join(mesa.pasta, "dados")}

    tarvelo = mesa.iniciar_tarvelo(args.tarvelo, extra=extra)
    visto = esperar(lambda: mesa.estado()["suporte"]["vistoAte"], 5, "the first start writes the looked-at date")
    pasta = mesa.estado()["suporte"]["relatorios"]
    verificar(pasta == os.path.join(mesa.pasta, "estado", "tarvelo", "relatorios"), f"reports go to {pasta}")
    verificar(aviso(mesa) is None, "nothing is offered on the first start")

    os.kill(tarvelo.pid, signal.SIGSEGV)
    esperar(lambda: not tarvelo.vivo(), 10, "Tarvelo ends after SIGSEGV")
    verificar(tarvelo.popen.returncode == -signal.SIGSEGV,
              f"the exit status is the signal's: {tarvelo.popen.returncode}")

    relatorios = os.listdir(pasta)
    verificar(len(relatorios) == 1, f"one report: {relatorios}")
    nome = relatorios[0]
    executavel = os.path.basename(args.tarvelo)
    verificar(re.fullmatch(re.escape(executavel) + r"-\d{4}-\d\d-\d\d-\d{6}\.ips", nome), f"report name {nome}")
    caminho = os.path.join(pasta, nome)
    verificar(stat.S_IMODE(os.stat(caminho).st_mode) == 0o600, "the report is 0600")
    verificar(stat.S_IMODE(os.stat(pasta).st_mode) == 0o700, "its folder is 0700")
    with open(caminho) as f:
        linhas = f.read().splitlines()
    cabecalho = json.loads(linhas[0])
    verificar(cabecalho["bug_type"] == "309" and cabecalho["app_name"] == "Tarvelo" and
              cabecalho["name"] == executavel, f"first line {linhas[0]}")
    versao = subprocess.run([args.tarvelo, "--version"], capture_output=True, text=True).stdout.split()[-1]
    verificar(cabecalho["app_version"] == versao, f"version {cabecalho['app_version']} is {versao}")
    verificar("Signal: 11 (SIGSEGV)" in linhas, "the signal is named")
    verificar("Backtrace:" in linhas, "a backtrace follows")

    mesa.iniciar_tarvelo(args.tarvelo, extra=extra)
    esperar(lambda: aviso(mesa), 10, "the next start offers to send the report")
    pt = textos(mesa) == "pt"
    titulo = ("O Tarvelo fechou inesperadamente da última vez." if pt else "Tarvelo quit unexpectedly last time.")
    verificar(aviso(mesa) == titulo, f"the offer reads {aviso(mesa)!r}")
    verificar(mesa.estado()["suporte"]["vistoAte"] > visto, "the looked-at date moved on")

    responder_aviso(mesa, "Return")  # "Send Report"
    recebidos = argumentos(saida)
    verificar(recebidos[:3] == ["--utf8", "--attach", caminho], f"xdg-email gets the report: {recebidos[:3]}")
    verificar(recebidos[3] == "--subject" and recebidos[5] == "--body", f"then subject and body: {recebidos}")
    tipo = "relatório de erro" if pt else "crash report"
    verificar(re.fullmatch(rf"Tarvelo {re.escape(versao)} \(\d+\) — {tipo}", recebidos[4]),
              f"subject {recebidos[4]!r}")
    corpo = recebidos[6]
    verificar(f"Tarvelo {versao} (" in corpo and ("Idioma: " if pt else "Language: ") in corpo,
              f"the body carries the app's information: {corpo!r}")
    verificar("attach" not in corpo and "anexe" not in corpo, "no note to attach by hand: it is attached")
    verificar(re.fullmatch(r"[^@\s]+@[^@\s]+", recebidos[7]), f"to the support address: {recebidos[7]}")
    esperar(lambda: aviso(mesa) is None, 5, "the alert closed")


# --- moving into place ------------------------------------------------------------------------

def casa_com_download(mesa, args):
    """A home folder with Tarvelo in its Downloads folder, and the environment of a user who
    started it from there: not marked as an automated run for the move."""
    casa = os.path.join(mesa.pasta, "casa")
    downloads = os.path.join(casa, "Downloads")
    os.makedirs(downloads)
    copia = copiar_programa(args.tarvelo, os.path.join(downloads, "tarvelo"))
    extra = {"HOME": casa, "XDG_DATA_HOME": os.path.join(casa, ".local", "share"),
             # still a test run for closing other copies, whose rule is "contains PROVA"
             "MESA_PROVA": "1"}
    return casa, copia, extra


def iniciar_com_oferta(mesa, copia, extra):
    """Starts the copy in Downloads; its launch stops at the offer, before the remote
    control serves, so the alert is waited for on the screen."""
    p = mesa.iniciar_tarvelo(copia, esperar_resposta=False, prova=False, extra=extra)
    esperar(lambda: janela_de_aviso(mesa, p.pid), 10, "the move is offered")
    return p


def retrato(pasta):
    itens = []
    for raiz, subpastas, arquivos in os.walk(pasta):
        for nome in sorted(subpastas + arquivos):
            c = os.path.join(raiz, nome)
            st = os.lstat(c)
            itens.append((c, st.st_mode, st.st_size, st.st_mtime_ns))
    return sorted(itens)


@teste
def copia_em_downloads_aceita_mover_e_reabre_de_local_bin(mesa_args):
    mesa, args = mesa_args(telas=UMA_TELA, compositor=False)
    casa, copia, extra = casa_com_download(mesa, args)
    destino = os.path.join(casa, ".local", "bin", "tarvelo")
    os.makedirs(os.path.dirname(destino))
    with open(destino, "w") as f:
        f.write("an older copy\n")

    antigo = iniciar_com_oferta(mesa, copia, extra)
    mesa.binario = args.tarvelo  # the client talks to whichever copy runs; this one stays put
    pid_antigo = antigo.pid
    responder_aviso(mesa, "Return", pid_antigo)  # "Move to Programs"

    esperar(lambda: not antigo.vivo(), 10, "the copy in Downloads quits")
    verificar(antigo.popen.returncode == 0, f"cleanly: {antigo.popen.returncode}")

    def nova():
        codigo, saida, _ = mesa.tarvelo_cli("--estado")
        if codigo != 0:
            return None
        pid = json.loads(saida)["pid"]
        return pid if pid != pid_antigo else None

    pid = esperar(nova, 10, "the moved copy starts and answers")
    # The command moves with the program it starts, to where the moved command looks for it.
    programa = os.path.join(casa, ".local", PROGRAMA_AO_LADO)
    verificar(os.readlink(f"/proc/{pid}/exe") == programa, f"it runs from {os.readlink(f'/proc/{pid}/exe')}")
    caminho = mesa.estado()["servicos"]["executavel"]["caminho"]
    verificar(caminho == destino, f"started by the moved command, not {caminho}")
    verificar(not os.path.exists(copia), "nothing is left in Downloads")
    verificar(os.listdir(os.path.dirname(copia)) == [], f"Downloads holds {os.listdir(os.path.dirname(copia))}")
    for movido, original in ((destino, args.tarvelo),
                             (programa, os.path.join(os.path.dirname(args.tarvelo), PROGRAMA_AO_LADO))):
        with open(movido, "rb") as f, open(original, "rb") as g:
            verificar(f.read() == g.read(), f"the moved {movido} is the one that ran")
        verificar(os.stat(movido).st_mode & 0o111, f"and {movido} is executable")
    with open(os.path.join(casa, ".local", "share", "Trash", "files", "tarvelo")) as f:
        verificar(f.read() == "an older copy\n", "the older copy is in the trash")
    verificar(os.path.exists(os.path.join(casa, ".local", "share", "Trash", "info", "tarvelo.trashinfo")),
              "with its trash info")
    with open(os.path.join(casa, ".local", "share", "applications", "tarvelo.desktop")) as f:
        entrada = f.read()
    verificar(f'\nExec="{destino}"\n' in entrada, f"the menu entry starts the moved copy: {entrada}")
    validar = subprocess.run(["desktop-file-validate", os.path.join(casa, ".local", "share", "applications",
                                                                   "tarvelo.desktop")],
                             capture_output=True, text=True)
    verificar(validar.returncode == 0, f"desktop-file-validate: {validar.stdout}{validar.stderr}")
    verificar(aviso(mesa) is None, "the moved copy offers nothing")


@teste
def copia_em_downloads_agora_nao_nada_muda(mesa_args):
    mesa, args = mesa_args(telas=UMA_TELA, compositor=False)
    casa, copia, extra = casa_com_download(mesa, args)
    antes = retrato(casa)
    tarvelo = iniciar_com_oferta(mesa, copia, extra)
    mesa.binario = args.tarvelo
    responder_aviso(mesa, "Escape", tarvelo.pid)  # "Not Now"
    # The launch goes on: the remote control serves once it is done.
    esperar(lambda: mesa.tarvelo_cli("--estado")[0] == 0, 10, "the launch goes on")
    verificar(aviso(mesa) is None, "the offer closed")
    verificar(tarvelo.vivo() and mesa.estado()["pid"] == tarvelo.pid, "the same copy keeps running")
    verificar(mesa.estado()["claranto"]["ligado"] is False, "and works")
    mesa.alternar()
    verificar(mesa.estado()["claranto"]["ligado"] is True, "the highlight switches on")
    verificar(retrato(casa) == antes, "nothing changed on disk")


# --- updates ----------------------------------------------------------------------------------

class Feed(http.server.BaseHTTPRequestHandler):
    versao = "99.0"

    def do_GET(self):
        corpo = (f'<?xml version="1.0"?><rss version="2.0" xmlns:sparkle="http://www.andymatuschak.org/xml-namespaces/sparkle">'
                 f'<channel><item><title>Tarvelo {Feed.versao}</title><sparkle:version>{Feed.versao}</sparkle:version>'
                 f'<link>https://exemplo.com/tarvelo/{Feed.versao}</link></item></channel></rss>').encode()
        self.send_response(200)
        self.send_header("Content-Type", "application/rss+xml")
        self.send_header("Content-Length", str(len(corpo)))
        self.end_headers()
        self.wfile.write(corpo)

    def log_message(self, *a):
        pass


@teste
def atualizacao_nova_e_anunciada_e_abre_a_pagina(mesa_args):
    mesa, args = mesa_args(telas=UMA_TELA, compositor=False)
    servidor = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Feed)
    threading.Thread(target=servidor.serve_forever, daemon=True).start()
    try:
        saida = os.path.join(mesa.pasta, "xdg-open.args")
        bin_falso = programas_falsos(mesa, xdg_open=anotador(saida))
        extra = {"PATH": bin_falso + os.pathsep + os.environ.get("PATH", "/usr/bin:/bin"),
                 "TARVELO_FEED_ATUALIZACOES": f"http://127.0.0.1:{servidor.server_address[1]}/appcast.xml"}
        mesa.iniciar_tarvelo(args.tarvelo, extra=extra)
        esperar(lambda: aviso(mesa), 10, "the launch check announces the new version")
        verificar(aviso(mesa) in ("Tarvelo 99.0 is available.", "O Tarvelo 99.0 está disponível."),
                  f"the announcement reads {aviso(mesa)!r}")
        responder_aviso(mesa, "Return")  # "Open the Page"
        verificar(argumentos(saida) == ["https://exemplo.com/tarvelo/99.0"], "the page opens in the browser")
        estado = mesa.estado()["atualizacoes"]
        verificar(estado["resultado"] == "novidade 99.0" and estado["procuradasEm"], f"state {estado}")

        # From the menu (here its remote twin), against a feed that has nothing newer.
        Feed.versao = "0.0.1"
        codigo, _, erros = mesa.tarvelo_cli("--procurar-atualizacoes")
        verificar(codigo == 0, f"--procurar-atualizacoes: {erros}")
        esperar(lambda: aviso(mesa), 10, "the check answers")
        verificar(aviso(mesa) in ("Tarvelo is up to date.", "O Tarvelo está atualizado."), f"reads {aviso(mesa)!r}")
        responder_aviso(mesa, "Return")
        esperar(lambda: aviso(mesa) is None, 5, "the alert closes")
        verificar(mesa.estado()["atualizacoes"]["resultado"] == "emDia", "up to date")
    finally:
        servidor.shutdown()
        servidor.server_close()
        Feed.versao = "99.0"


if __name__ == "__main__":
    sys.exit(executar(TESTES))
