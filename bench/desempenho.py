# Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
"""The measurements of bench/desempenho.sh (see there)."""

import os
import statistics
import sys
import time

# imported from the source tree: leave no bytecode cache there
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))

from mesa import UMA_TELA, Mesa, esperar  # noqa: E402

TIQUES = os.sysconf("SC_CLK_TCK")
MOVIMENTOS = 5000


def cpu_ms(pid):
    with open(f"/proc/{pid}/stat") as f:
        campos = f.read().rsplit(")", 1)[1].split()
    # utime and stime, fields 14 and 15 of the line, cover every thread of the process
    return (int(campos[11]) + int(campos[12])) * 1000 / TIQUES


def trocas_de_contexto(pid):
    total = 0
    for tarefa in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tarefa}/status") as f:
                for linha in f:
                    if linha.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        total += int(linha.split()[1])
        except OSError:
            pass  # a thread that ended meanwhile
    return total


def rss_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for linha in f:
            if linha.startswith("VmRSS:"):
                return int(linha.split()[1])
    return 0


def medir_parado(pid, segundos):
    cpu, trocas = cpu_ms(pid), trocas_de_contexto(pid)
    time.sleep(segundos)  # the measurement window itself
    return cpu_ms(pid) - cpu, trocas_de_contexto(pid) - trocas


def movimentos():
    """xdotool arguments for MOVIMENTOS relative moves, back and forth across the screen."""
    argv = ["xdotool"]
    for i in range(MOVIMENTOS):
        dx = 3 if (i // 200) % 2 == 0 else -3
        dy = 1 if (i // 1000) % 2 == 0 else -1
        argv += ["mousemove_relative", "--", str(dx), str(dy), "sleep", "0.002"]
    return argv


def tempo_de_partida(binario):
    tempos = []
    for _ in range(3):
        with Mesa(telas=UMA_TELA, compositor=True, bandeja=True) as mesa:
            inicio = time.monotonic()
            mesa.iniciar_tarvelo(binario, esperar_resposta=False)
            esperar(mesa.icone_da_bandeja, 10, "the tray icon appears", intervalo=0.005)
            tempos.append((time.monotonic() - inicio) * 1000)
    return tempos


def custo_por_movimento(binario, compositor, estilo):
    with Mesa(telas=UMA_TELA, compositor=compositor, bandeja=False) as mesa:
        mesa.preferencias({"estilo": estilo})
        tarvelo = mesa.iniciar_tarvelo(binario)
        mesa.mover(400, 300)
        mesa.alternar()
        esperar(lambda: mesa.estado()["claranto"]["ligado"], 3, "the highlight is on")
        mesa.mover(402, 302)
        outros = {p.nome: p.pid for p in mesa.processos if p.nome in ("Xvfb", "picom")}
        antes = {nome: cpu_ms(pid) for nome, pid in outros.items()}
        cpu = cpu_ms(tarvelo.pid)
        inicio = time.monotonic()
        mesa.comando(*movimentos(), prazo=300)
        duracao = time.monotonic() - inicio
        # let the last moves be handled before reading the clock
        esperar(lambda: mesa.estado()["claranto"]["visivel"], 3, "Tarvelo answers after the moves")
        resultado = {"tarvelo": (cpu_ms(tarvelo.pid) - cpu) * 1000 / MOVIMENTOS}
        for nome, pid in outros.items():
            resultado[nome] = (cpu_ms(pid) - antes[nome]) * 1000 / MOVIMENTOS
        return resultado, duracao


def main():
    binario = os.path.abspath(sys.argv[1])
    print(f"Tarvelo: {binario}")
    print(f"machine: {os.cpu_count()} cores, load {os.getloadavg()[0]:.2f}")
    print()

    tempos = tempo_de_partida(binario)
    print(f"start-up until the tray icon exists: median {statistics.median(tempos):.0f} ms "
          f"(runs: {', '.join(f'{t:.0f}' for t in tempos)})")

    with Mesa(telas=UMA_TELA, compositor=True, bandeja=True) as mesa:
        tarvelo = mesa.iniciar_tarvelo(binario)
        time.sleep(5)
        print(f"resident memory after 5 s idle: {rss_kib(tarvelo.pid) / 1024:.1f} MiB, "
              f"{len(os.listdir(f'/proc/{tarvelo.pid}/task'))} threads")
        cpu, trocas = medir_parado(tarvelo.pid, 10)
        print(f"10 s idle, highlight off: CPU {cpu:.0f} ms, {trocas} context switches")
        mesa.mover(960, 540)
        mesa.alternar()
        esperar(lambda: mesa.estado()["claranto"]["ligado"], 3, "the highlight is on")
        cpu, trocas = medir_parado(tarvelo.pid, 10)
        print(f"10 s idle, highlight on, cursor still: CPU {cpu:.0f} ms, {trocas} context switches")
    print()

    print(f"CPU per mouse move, {MOVIMENTOS} moves (microseconds):")
    print(f"  {'style':<10}{'compositor':<12}{'tarvelo':>10}{'Xvfb':>10}{'picom':>10}{'moves/s':>10}")
    for compositor in (True, False):
        for estilo in ("anel", "holofote"):
            custo, duracao = custo_por_movimento(binario, compositor, estilo)
            picom = f"{custo['picom']:.0f}" if "picom" in custo else "-"
            print(f"  {estilo:<10}{'yes' if compositor else 'no':<12}{custo['tarvelo']:>10.0f}"
                  f"{custo['Xvfb']:>10.0f}{picom:>10}{MOVIMENTOS / duracao:>10.0f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
