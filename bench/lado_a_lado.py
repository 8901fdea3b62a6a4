# Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
"""Drawing measured side by side: Tarvelo (and, when given, an earlier Tarvelo binary) and the
peer drawing tool gromit-mpx when it is installed, on the same virtual desktop (Xvfb with one
1920x1080 monitor, picom, trayer), in interleaved rounds. See bench/lado_a_lado.sh.

Input comes from a steady XTest driver in this process: one pointer event every 2 ms (never
in bursts: a late event pushes the later ones back). CPU is each process's time on a CPU
from /proc/PID/task/*/schedstat, which does not grow when other processes compete for the
machine; wake-ups are the voluntary and involuntary context switches of all its threads.
"""

import argparse
import ctypes
import os
import shutil
import statistics
import subprocess
import sys
import time

# imported from the source tree: leave no bytecode cache there
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))

from desempenho import cpu_ns, trocas_de_contexto, ziguezague  # noqa: E402
from mesa import UMA_TELA, Falha, Mesa, esperar  # noqa: E402
from x11 import ErroX  # noqa: E402

PASSO = 0.002
ARRASTOS = 5000
TRACOS_PRONTOS = 500
# The windows around the 250th and the 4,000th point whose cost per event is compared.
JANELAS = {250: (125, 375), 4000: (3875, 4125)}
PARADO = 10.0
# After a release, the process counts as done once it stays off the CPU this long.
QUIETO = 0.25


# --- reading a process from /proc -------------------------------------------------------------

def cpu_us(pid):
    """Time on a CPU of every thread of the process, in microseconds."""
    return cpu_ns(pid) / 1000


def esperar_quieto(pid, prazo=5.0, quieto=QUIETO, passo=0.02):
    """Waits until the process has used no CPU for `quieto` seconds; returns its CPU then."""
    fim = time.monotonic() + prazo
    anterior, desde = cpu_us(pid), time.monotonic()
    while time.monotonic() < fim:
        time.sleep(passo)
        agora = cpu_us(pid)
        # A few microseconds a tick is the X connection's housekeeping, not work.
        if agora - anterior > 50:
            anterior, desde = agora, time.monotonic()
        elif time.monotonic() - desde >= quieto:
            return agora
    return cpu_us(pid)


def icone(mesa):
    """The tray icon's frame, or None; a window that goes while the tray is walked is no icon."""
    try:
        return mesa.icone_da_bandeja()
    except ErroX:
        return None


# --- input ------------------------------------------------------------------------------------

class XTest:
    """Pointer events through the XTest extension, flushed one by one."""

    def __init__(self, display):
        self._x11 = ctypes.CDLL("libX11.so.6")
        self._xtst = ctypes.CDLL("libXtst.so.6")
        self._x11.XOpenDisplay.restype = ctypes.c_void_p
        self._x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        for nome in ("XFlush", "XSync", "XCloseDisplay"):
            getattr(self._x11, nome).argtypes = [ctypes.c_void_p] + ([ctypes.c_int] if nome == "XSync" else [])
        self._xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                    ctypes.c_ulong]
        self._xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self._d = self._x11.XOpenDisplay(display.encode())
        if not self._d:
            raise Falha(f"cannot open {display}")

    def fechar(self):
        self._x11.XCloseDisplay(self._d)

    def mover(self, x, y):
        self._xtst.XTestFakeMotionEvent(self._d, -1, x, y, 0)
        self._x11.XFlush(self._d)

    def botao(self, apertado):
        self._xtst.XTestFakeButtonEvent(self._d, 1, 1 if apertado else 0, 0)
        self._x11.XFlush(self._d)

    def sincronizar(self):
        self._x11.XSync(self._d, 0)


class Ritmo:
    """One event every PASSO seconds; a late event does not make the next ones hurry."""

    def __init__(self):
        self.proximo = time.monotonic()

    def esperar(self):
        agora = time.monotonic()
        if self.proximo > agora:
            time.sleep(self.proximo - agora)
            agora = self.proximo
        self.proximo = agora + PASSO


def arrastar_medindo(xtest, pid, pontos):
    """One steady drag through the points. Returns the CPU (microseconds) at the press, at the
    window bounds of JANELAS, just before the release and once the process is quiet after it."""
    marcas = {}
    ritmo = Ritmo()
    xtest.mover(*pontos[0])
    time.sleep(0.05)
    marcas["inicio"] = cpu_us(pid)
    ritmo.esperar()
    xtest.botao(True)
    limites = {i for a, b in JANELAS.values() for i in (a, b)}
    for i, (x, y) in enumerate(pontos[1:], start=1):
        ritmo.esperar()
        xtest.mover(x, y)
        if i in limites:
            marcas[i] = cpu_us(pid)
    # what the last moves asked for is painted before the release is counted apart
    time.sleep(0.05)
    marcas["soltura"] = cpu_us(pid)
    xtest.botao(False)
    marcas["fim"] = esperar_quieto(pid)
    return marcas


def tracos_espalhados(xtest, quantos):
    """`quantos` short strokes of 10 points spread over the screen, at the same steady pace."""
    semente = 12345
    ritmo = Ritmo()
    for _ in range(quantos):
        semente = (semente * 1103515245 + 12345) % 2**31
        x, y = 100 + semente % 1500, 100 + (semente // 1700) % 880
        ritmo.esperar()
        xtest.mover(x, y)
        ritmo.esperar()
        xtest.botao(True)
        for k in range(1, 10):
            ritmo.esperar()
            xtest.mover(x + 12 * k, y + (15 if k % 2 else -15))
        ritmo.esperar()
        xtest.botao(False)
    xtest.sincronizar()


def vermelho(mesa, x, y):
    """Whether red pixels lie near the point: a peer may smooth the line it was given."""
    area = mesa.area(x - 6, y - 6, 13, 13)
    return any(r > 200 and g < 110 and b < 110 for r, g, b in area.imagem.pixels())


# --- the programs -----------------------------------------------------------------------------

class Tarvelo:
    def __init__(self, nome, binario):
        self.nome, self.binario = nome, binario
        self.processo = None

    def iniciar(self, mesa, preferencias):
        """Starts the program and answers the time until its tray icon exists and `--estado`
        answers, in milliseconds."""
        mesa.preferencias(preferencias)
        inicio = time.monotonic()
        self.processo = mesa.iniciar_tarvelo(self.binario, esperar_resposta=False)
        esperar(lambda: icone(mesa), 10, f"{self.nome}: the tray icon appears", intervalo=0.005)
        esperar(lambda: mesa.tarvelo_cli("--estado")[0] == 0, 10, f"{self.nome} answers --estado", intervalo=0.005)
        return (time.monotonic() - inicio) * 1000

    @property
    def pid(self):
        return self.processo.pid

    def _desenho(self, mesa):
        mesa.binario = self.binario
        return mesa.estado()["desenho"]

    def abrir(self, mesa):
        mesa.binario = self.binario
        mesa.tarvelo_cli("--desenhar")
        esperar(lambda: self._desenho(mesa)["aberto"], 3, f"{self.nome}: drawing mode is open")

    def tracos(self, mesa):
        return self._desenho(mesa)["tracos"]

    def limpar(self, mesa):
        mesa.comando("xdotool", "key", "BackSpace")
        esperar(lambda: self.tracos(mesa) == 0, 3, f"{self.nome}: the canvas is empty again")

    def parar(self, mesa):
        self.processo.parar()
        # the next start is timed by its own icon, not this one's leftover
        esperar(lambda: not icone(mesa), 5, f"{self.nome}: the tray icon goes")


class Gromit:
    nome = "gromit-mpx"

    def __init__(self):
        self.processo = None

    def iniciar(self, mesa, _preferencias):
        # no introduction window over the screen at start
        with open(os.path.join(mesa.pasta, "config", "gromit-mpx.ini"), "w") as f:
            f.write("[General]\nShowIntroOnStartup=false\n")
        # no key grabs: they would take keys from the desk's other programs
        self.processo = mesa._iniciar("gromit-mpx", ["gromit-mpx", "--key", "none", "--undo-key", "none"])
        esperar(lambda: icone(mesa), 10, "gromit-mpx: the tray icon appears", intervalo=0.005)
        time.sleep(0.5)
        return None

    @property
    def pid(self):
        return self.processo.pid

    def abrir(self, mesa):
        mesa.comando("gromit-mpx", "--toggle")
        time.sleep(0.5)

    def tracos(self, _mesa):
        return None  # it cannot be asked; the pixels tell whether it drew

    def limpar(self, mesa):
        mesa.comando("gromit-mpx", "--clear")
        time.sleep(0.3)

    def parar(self, mesa):
        self.processo.parar()
        esperar(lambda: not icone(mesa), 5, "gromit-mpx: the tray icon goes")


# --- one round --------------------------------------------------------------------------------

def rodada(mesa, xtest, programa, resultados):
    """Every measure of one program, started afresh, into `resultados[measure]` lists."""
    r = resultados.setdefault(programa.nome, {})

    def anotar(medida, valor):
        r.setdefault(medida, []).append(valor)

    partida = programa.iniciar(mesa, {})
    if partida is not None:
        anotar("partida", partida)
    programa.abrir(mesa)
    time.sleep(1.0)
    antes = trocas_de_contexto(programa.pid)
    time.sleep(PARADO)  # the measurement window itself
    anotar("despertares", trocas_de_contexto(programa.pid) - antes)
    programa.parar(mesa)

    # The drags, with auto-erase off so that the laid strokes stay.
    programa.iniciar(mesa, {"apagarSozinho": False})
    programa.abrir(mesa)
    pontos = ziguezague(ARRASTOS)
    m = arrastar_medindo(xtest, programa.pid, pontos)
    if not vermelho(mesa, *pontos[ARRASTOS // 2]):
        raise Falha(f"{programa.nome}: the drag left no red pixels")
    if programa.tracos(mesa) not in (None, 1):
        raise Falha(f"{programa.nome}: the drag should be one stroke, there are {programa.tracos(mesa)}")
    anotar("arrasto", (m["fim"] - m["inicio"]) / ARRASTOS)
    anotar("so_arrasto", (m["soltura"] - m["inicio"]) / ARRASTOS)
    anotar("soltura", (m["fim"] - m["soltura"]) / 1000)
    (a0, b0), (a1, b1) = JANELAS[250], JANELAS[4000]
    anotar("crescimento", ((m[b1] - m[a1]) / (b1 - a1)) / ((m[b0] - m[a0]) / (b0 - a0)))
    anotar("ponto250", (m[b0] - m[a0]) / (b0 - a0))
    anotar("ponto4000", (m[b1] - m[a1]) / (b1 - a1))

    programa.limpar(mesa)
    tracos_espalhados(xtest, TRACOS_PRONTOS)
    if programa.tracos(mesa) is not None:
        esperar(lambda: programa.tracos(mesa) == TRACOS_PRONTOS, 10,
                f"{programa.nome}: {TRACOS_PRONTOS} strokes lie on the canvas")
    m = arrastar_medindo(xtest, programa.pid, ziguezague(ARRASTOS, 7))
    anotar("arrasto500", (m["fim"] - m["inicio"]) / ARRASTOS)
    programa.parar(mesa)


def janela_vazia(mesa, xtest, binario, resultados):
    """The floor of a drag: Qt's own way from the X server to a widget, with no painting."""
    r = resultados.setdefault("Qt floor", {})
    p = mesa._iniciar("janela-vazia", [binario])
    time.sleep(1.5)
    m = arrastar_medindo(xtest, p.pid, ziguezague(ARRASTOS))
    r.setdefault("arrasto", []).append((m["fim"] - m["inicio"]) / ARRASTOS)
    r.setdefault("so_arrasto", []).append((m["soltura"] - m["inicio"]) / ARRASTOS)
    p.parar()


def bandeja_vazia(mesa, binario, resultados):
    """The floor of start-up: an empty Qt program that only shows a tray icon."""
    inicio = time.monotonic()
    p = mesa._iniciar("bandeja-vazia", [binario])
    esperar(lambda: icone(mesa), 10, "the empty tray program's icon appears", intervalo=0.005)
    resultados.setdefault("Qt floor", {}).setdefault("partida", []).append((time.monotonic() - inicio) * 1000)
    p.parar()


# --- the table --------------------------------------------------------------------------------

LINHAS = [
    ("arrasto", "app CPU per drag event, empty canvas, release included", "µs", 0),
    ("so_arrasto", "– during the drag only", "µs", 0),
    ("arrasto500", f"app CPU per drag event with {TRACOS_PRONTOS} strokes on the canvas", "µs", 0),
    ("crescimento", "CPU per event at the 4,000th point ÷ at the 250th", "×", 2),
    ("soltura", f"app CPU after releasing a {ARRASTOS:,}-point stroke", "ms", 1),
    ("despertares", f"wake-ups in {PARADO:.0f} s, drawing open, nothing drawn", "", 0),
    ("partida", "start-up until the tray icon exists and --estado answers", "ms", 0),
]


def celula(valores, unidade, casas):
    if not valores:
        return "–"
    mediana = statistics.median(valores)
    texto = f"{mediana:.{casas}f}"
    if len(valores) > 1:
        texto += f" ({min(valores):.{casas}f}–{max(valores):.{casas}f})"
    return f"{texto} {unidade}".rstrip()


def razao(nossa, deles):
    """The median of the rounds' ratios: each round's programs ran under the same load."""
    if not nossa or not deles:
        return None
    if len(nossa) == len(deles) and all(d > 0 for d in deles):
        return statistics.median(n / d for n, d in zip(nossa, deles))
    return statistics.median(nossa) / statistics.median(deles) if statistics.median(deles) > 0 else None


def tabela(resultados, colunas, rodadas):
    print(f"Medians of {rodadas} interleaved rounds, (min–max) beside them; ratios are medians of")
    print("the rounds' own ratios.\n")
    cabeca = ["measure"] + [nome for nome, _ in colunas]
    razoes = [nome for nome, _ in colunas if nome.startswith("Tarvelo")] if "gromit-mpx" in resultados else []
    cabeca += [f"{nome} ÷ peer" for nome in razoes]
    linhas = []
    for chave, titulo, unidade, casas in LINHAS:
        linha = [titulo]
        for nome, _ in colunas:
            linha.append(celula(resultados.get(nome, {}).get(chave, []), unidade, casas))
        for nome in razoes:
            r = razao(resultados[nome].get(chave, []), resultados["gromit-mpx"].get(chave, []))
            linha.append("–" if r is None else f"{r:.2f}×")
        linhas.append(linha)
    print("| " + " | ".join(cabeca) + " |")
    print("|" + "---|" * len(cabeca))
    for linha in linhas:
        print("| " + " | ".join(linha) + " |")


def os_programas(args, tarvelo, gromit):
    """The programs of the rounds, in order: the earlier Tarvelo binary when given, Tarvelo and
    gromit-mpx when it is installed; printed as a header. Returns them and gromit-mpx's path."""
    programas = [tarvelo("Tarvelo", os.path.abspath(args.tarvelo))]
    if args.antes:
        programas.insert(0, tarvelo("Tarvelo before", os.path.abspath(args.antes)))
    par = shutil.which("gromit-mpx")
    if par:
        programas.append(gromit())
    print(f"machine: {os.cpu_count()} cores, load {os.getloadavg()[0]:.2f}")
    for p in programas:
        print(f"{p.nome}: {getattr(p, 'binario', par)}")
    if not par:
        print("gromit-mpx is not installed: the peer's column stays empty (apt-get install gromit-mpx)")
    return programas, par


def main():
    parser = argparse.ArgumentParser(description="Drawing, Tarvelo beside gromit-mpx.")
    parser.add_argument("tarvelo", help="the Tarvelo binary to measure")
    parser.add_argument("--antes", help="an earlier Tarvelo binary, measured in the same rounds")
    parser.add_argument("--vazio", help="the empty Qt tray program (start-up floor)")
    parser.add_argument("--janela-vazia", help="the empty see-through Qt window (drag floor)")
    parser.add_argument("--rodadas", type=int, default=5)
    args = parser.parse_args()

    programas, par = os_programas(args, Tarvelo, Gromit)
    vazio = args.vazio if args.vazio and os.access(args.vazio, os.X_OK) else None
    janela = args.janela_vazia if args.janela_vazia and os.access(args.janela_vazia, os.X_OK) else None
    if not vazio:
        print("no empty tray program: the start-up floor stays empty")
    if not janela:
        print("no empty Qt window: the drag floor stays empty")
    print(flush=True)

    resultados = {}
    with Mesa(telas=UMA_TELA, compositor=True, bandeja=True) as mesa:
        xtest = XTest(mesa.display)
        try:
            for n in range(args.rodadas):
                for p in programas:
                    rodada(mesa, xtest, p, resultados)
                if janela:
                    janela_vazia(mesa, xtest, janela, resultados)
                if vazio:
                    bandeja_vazia(mesa, vazio, resultados)
                print(f"round {n + 1} of {args.rodadas} done, load {os.getloadavg()[0]:.2f}", flush=True)
        finally:
            xtest.fechar()
    print()
    colunas = [(p.nome, p) for p in programas]
    if vazio or janela:
        colunas.append(("Qt floor", None))
    tabela(resultados, colunas, args.rodadas)
    return 0


if __name__ == "__main__":
    sys.exit(main())
