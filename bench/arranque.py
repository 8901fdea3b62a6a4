# Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
"""The command line and start-up, measured beside their floors on one virtual desktop (Xvfb
with one 1920x1080 monitor, picom, trayer), in interleaved rounds. See bench/arranque.sh.

The command line: `tarvelo --estado` and `tarvelo --alternar` (on, then off) against a running
copy, beside `true`; one copy runs at a time, so it is the measured binary's even for the
commands an earlier binary sends (compare copies by a run of each); each run started with posix_spawn and waited for in this process once the running copy is
idle: wall time from the spawn to the exit (the copy's own work for the command included:
for --alternar, switching the highlight's windows), and the command's CPU (user + system,
from wait4). These switch back on within the ten seconds the overlays rest withdrawn; three
more runs switch on after a longer rest, when the overlays are shown anew.

Start-up: from starting the program until its tray icon is embedded (and, for Tarvelo, until
`--estado` answers too), beside an empty Qt 6 tray program; and the CPU the process has used
by the time its icon shows, from /proc/PID/task/*/schedstat.
"""

import argparse
import os
import statistics
import sys
import time

# imported from the source tree: leave no bytecode cache there
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))

from desempenho import cpu_ns  # noqa: E402
from lado_a_lado import esperar_quieto  # noqa: E402
from mesa import UMA_TELA, Mesa, esperar  # noqa: E402
from x11 import ErroX  # noqa: E402


def rodar(argv, ambiente):
    """One run to its end: (wall ms, CPU ms of the child), or raises when it fails."""
    nulo = os.open(os.devnull, os.O_RDWR)
    try:
        inicio = time.perf_counter_ns()
        pid = os.posix_spawn(argv[0], argv, ambiente,
                             file_actions=[(os.POSIX_SPAWN_DUP2, nulo, 0), (os.POSIX_SPAWN_DUP2, nulo, 1),
                                           (os.POSIX_SPAWN_DUP2, nulo, 2)])
        _, status, uso = os.wait4(pid, 0)
        parede = (time.perf_counter_ns() - inicio) / 1e6
    finally:
        os.close(nulo)
    if os.waitstatus_to_exitcode(status) != 0:
        raise RuntimeError(f"{' '.join(argv)} ended with {os.waitstatus_to_exitcode(status)}")
    return parede, (uso.ru_utime + uso.ru_stime) * 1000


def icone(mesa):
    try:
        return mesa.icone_da_bandeja()
    except ErroX:
        return None


# Longer than the overlays rest withdrawn after switching off.
REPOUSO_LONGO_S = 11
RODADAS_EM_REPOUSO = 3


def comandos(mesa, binarios, rodadas, resultados):
    """The command line's round trip against the copy `binarios[-1]` started."""
    copia = mesa.iniciar_tarvelo(binarios[-1][1])
    ambiente = mesa.ambiente()
    verdadeiro = "/bin/true"
    casos = [("true", [verdadeiro])]
    # Each command reaches the one running copy; --alternar twice a round, so that its rows
    # are switching on and switching off whichever binary sends it.
    for nome, binario in binarios:
        casos += [(f"{nome} --estado", [binario, "--estado"]), (f"{nome} --alternar on", [binario, "--alternar"]),
                  (f"{nome} --alternar off", [binario, "--alternar"])]
    for argv in (c[1] for c in casos):  # warm the page cache; an even number of switches
        rodar(argv, ambiente)
    for _ in range(rodadas):
        for nome, argv in casos:
            # what a command set going (the highlight's windows) is not counted against the next
            esperar_quieto(copia.pid, prazo=2.0, quieto=0.03, passo=0.005)
            parede, cpu = rodar(argv, ambiente)
            resultados.setdefault(nome, {"parede": [], "cpu": []})
            resultados[nome]["parede"].append(parede)
            resultados[nome]["cpu"].append(cpu)
    # Switched off, the overlays rest withdrawn for ten seconds and come back without a show;
    # after a longer rest they are hidden for real and shown anew, as at the first switch.
    binario = binarios[-1][1]
    for _ in range(RODADAS_EM_REPOUSO):
        time.sleep(REPOUSO_LONGO_S)
        esperar_quieto(copia.pid, prazo=2.0, quieto=0.03, passo=0.005)
        for nome, argv in (("true after a rest", [verdadeiro]), ("Tarvelo --alternar on after a rest", [binario, "--alternar"])):
            parede, cpu = rodar(argv, ambiente)
            resultados.setdefault(nome, {"parede": [], "cpu": []})
            resultados[nome]["parede"].append(parede)
            resultados[nome]["cpu"].append(cpu)
        esperar_quieto(copia.pid, prazo=2.0, quieto=0.03, passo=0.005)
        rodar([binario, "--alternar"], ambiente)
    mesa.tarvelo.parar()
    esperar(lambda: not icone(mesa), 5, "the tray icon goes")


def partida(mesa, nome, argv, cliente, resultados, como_usuario=False):
    """One start: until the icon shows, then (with a client) until --estado answers."""
    r = resultados.setdefault(nome, {"icone": [], "cpu": [], "estado": []})
    ambiente = mesa.ambiente()
    if como_usuario:
        del ambiente["SORV_PROVA"]
    inicio = time.monotonic()
    p = mesa._iniciar(nome, argv, ambiente=ambiente)
    esperar(lambda: icone(mesa), 10, f"{nome}: the tray icon appears", intervalo=0.002)
    r["icone"].append((time.monotonic() - inicio) * 1000)
    r["cpu"].append(cpu_ns(p.pid) / 1e6)
    if cliente:
        esperar(lambda: mesa.tarvelo_cli("--estado")[0] == 0, 10, f"{nome} answers --estado", intervalo=0.002)
        r["estado"].append((time.monotonic() - inicio) * 1000)
    p.parar()
    esperar(lambda: not icone(mesa), 5, f"{nome}: the tray icon goes")


def mediana(valores):
    return statistics.median(valores) if valores else None


def linha(rotulo, valores, base, casas=2):
    m = mediana(valores)
    if m is None:
        return
    razao = f"{m / base:6.2f}×" if base else ""
    print(f"  {rotulo:<34} {m:9.{casas}f} ms  ({min(valores):.{casas}f}–{max(valores):.{casas}f})  {razao}")


def main():
    parser = argparse.ArgumentParser(description="The command line and start-up beside their floors.")
    parser.add_argument("tarvelo", help="the Tarvelo command to measure")
    parser.add_argument("--antes", help="an earlier Tarvelo binary, measured in the same rounds")
    parser.add_argument("--vazio", help="the empty Qt tray program (start-up floor)")
    parser.add_argument("--rodadas", type=int, default=10, help="start-up rounds (the command line runs 50x as many)")
    parser.add_argument("--so", choices=("comando", "partida"), help="one section only")
    parser.add_argument("--como-usuario", action="store_true",
                        help="start without the variable that marks a test run: the launch then also "
                             "looks for older copies to close, as a user's does")
    args = parser.parse_args()

    binarios = [("Tarvelo", os.path.abspath(args.tarvelo))]
    if args.antes:
        binarios.insert(0, ("Tarvelo before", os.path.abspath(args.antes)))
    print(f"machine: {os.cpu_count()} cores, load {os.getloadavg()[0]:.2f}")
    for nome, binario in binarios:
        print(f"{nome}: {binario}")
    print(flush=True)

    with Mesa(telas=UMA_TELA, compositor=True, bandeja=True) as mesa:
        if args.so in (None, "comando"):
            resultados = {}
            comandos(mesa, binarios, args.rodadas * 50, resultados)
            base = mediana(resultados["true"]["parede"])
            base_cpu = mediana(resultados["true"]["cpu"])
            print(f"The command line against a running copy, {args.rodadas * 50} interleaved runs each "
                  f"(median, min–max, ÷ true):")
            for nome, r in resultados.items():
                linha(f"{nome}, wall", r["parede"], base)
            for nome, r in resultados.items():
                linha(f"{nome}, CPU", r["cpu"], base_cpu)
            print(flush=True)

        if args.so in (None, "partida"):
            # Polled with the light command, whichever binary started: the poll costs little.
            mesa.binario = binarios[-1][1]
            resultados = {}
            for n in range(args.rodadas):
                for nome, binario in binarios:
                    # the welcome window is marked as seen, as on any later start
                    mesa.preferencias({"boasVindasVista": True})
                    partida(mesa, nome, [binario], True, resultados, args.como_usuario)
                if args.vazio:
                    partida(mesa, "Qt floor", [args.vazio], False, resultados)
                print(f"round {n + 1} of {args.rodadas} done, load {os.getloadavg()[0]:.2f}", flush=True)
            base = mediana(resultados["Qt floor"]["icone"]) if args.vazio else None
            base_cpu = mediana(resultados["Qt floor"]["cpu"]) if args.vazio else None
            print(f"Start-up, {args.rodadas} interleaved rounds (median, min–max, ÷ the empty Qt tray program):")
            for nome, r in resultados.items():
                linha(f"{nome}: until the tray icon", r["icone"], base, 0)
            for nome, r in resultados.items():
                linha(f"{nome}: and --estado answers", r["estado"], base, 0)
            for nome, r in resultados.items():
                linha(f"{nome}: CPU by the icon", r["cpu"], base_cpu, 0)
    return 0


if __name__ == "__main__":
    sys.exit(main())
