# Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
"""The keystroke balloon measured on the real binary (see bench/teclas.sh)."""

import argparse
import os
import shutil
import statistics
import sys
import time

# imported from the source tree: leave no bytecode cache there
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))

from desempenho import cpu_ms, medir_parado  # noqa: E402
from mesa import UMA_TELA, Mesa, esperar  # noqa: E402

TECLAS = 1000
PARADO = 10
RODADAS = int(os.environ.get("TECLAS_RODADAS", "3"))


def nomes_das_teclas(n):
    """Letters, with a Ctrl+Z every tenth key."""
    return ["ctrl+z" if i % 10 == 9 else "abcdefghijklmnopqrstuvwxyz"[i % 26] for i in range(n)]


def tarefas(pid):
    """Per thread: its name, the ns it ran and how many times it got the processor
    (/proc/<pid>/task/<tid>/schedstat: exact, unlike the 10 ms ticks of stat)."""
    resultado = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/comm") as f:
                nome = f.read().strip()
            with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
                ns, _, vezes = (int(x) for x in f.read().split())
        except (OSError, ValueError):
            continue  # a thread that ended meanwhile
        resultado[tid] = (nome, ns, vezes)
    return resultado


def diferenca(antes, depois):
    """ns run and wake-ups per thread name between two readings of `tarefas`; a thread that
    ended meanwhile is lost (the total from stat still counts it)."""
    por_nome = {}
    for tid, (nome, ns, vezes) in depois.items():
        ns0, vezes0 = antes.get(tid, (nome, 0, 0))[1:]
        if nome.startswith("Thread (pooled)"):
            nome = "Qt pool"
        soma = por_nome.setdefault(nome, [0, 0])
        soma[0] += ns - ns0
        soma[1] += vezes - vezes0
    return por_nome


def teclar(mesa, pid, n, outros=None):
    """Tarvelo's CPU per key press over n `xdotool key` presses: ms in all (stat), and per
    thread µs and wake-ups (schedstat); the other processes' µs per key."""
    nomes = nomes_das_teclas(n)
    outros = outros or {}
    antes_outros = {nome: cpu_ms(p) for nome, p in outros.items()}
    antes, cpu = tarefas(pid), cpu_ms(pid)
    for inicio in range(0, n, 100):
        mesa.comando("xdotool", "key", "--delay", "8", *nomes[inicio:inicio + 100], prazo=60)
    # Let the last keys be handled (and the balloon fade) before reading the clocks.
    time.sleep(0.5)
    por_tecla = (cpu_ms(pid) - cpu) / n
    fios = {nome: (ns / n / 1000, vezes / n) for nome, (ns, vezes) in diferenca(antes, tarefas(pid)).items()}
    alheios = {nome: (cpu_ms(p) - antes_outros[nome]) * 1000 / n for nome, p in outros.items()}
    return por_tecla, fios, alheios


def uma_rodada(binario, modo, ambiente=None):
    with Mesa(telas=UMA_TELA, compositor=True) as mesa:
        # Typed text shows only where password fields can be recognised.
        if modo == "tudo":
            mesa.ligar_acessibilidade()
        mesa.preferencias({"modoTeclas": modo})
        tarvelo = mesa.iniciar_tarvelo(binario, extra=ambiente)
        mesa.mover(900, 500)
        codigo, _, erros = mesa.tarvelo_cli("--teclas")
        if codigo != 0:
            raise SystemExit(f"tarvelo --teclas failed: {erros}")
        esperar(lambda: mesa.estado()["teclas"]["ligado"], 3, "the display is on")
        time.sleep(0.5)
        outros = {p.nome: p.pid for p in mesa.processos if p.nome in ("Xvfb", "picom")}
        return teclar(mesa, tarvelo.pid, TECLAS, outros)


def screenkey(n):
    """The peer tool's CPU per key press under the same keys, or None when it is not installed."""
    programa = shutil.which("screenkey")
    if programa is None:
        return None
    with Mesa(telas=UMA_TELA, compositor=True) as mesa:
        # Its own defaults: the desk's XDG_CONFIG_HOME holds no settings of the user's.
        processo = mesa._iniciar("screenkey", [programa, "--no-systray"])
        time.sleep(3)  # it shows no sign of being ready; a first key warms it up
        mesa.comando("xdotool", "key", "a")
        time.sleep(2)
        if not processo.vivo():
            return None
        outros = {p.nome: p.pid for p in mesa.processos if p.nome in ("Xvfb", "picom")}
        return teclar(mesa, processo.pid, n, outros)


def medir_parado_uma(binario):
    with Mesa(telas=UMA_TELA, compositor=True) as mesa:
        tarvelo = mesa.iniciar_tarvelo(binario)
        mesa.mover(900, 500)
        time.sleep(1)
        desligado = medir_parado(tarvelo.pid, PARADO)
        mesa.tarvelo_cli("--teclas")
        esperar(lambda: mesa.estado()["teclas"]["ligado"], 3, "the display is on")
        time.sleep(1)
        antes = tarefas(tarvelo.pid)
        ligado = medir_parado(tarvelo.pid, PARADO)
        despertares = sum(v for _, v in diferenca(antes, tarefas(tarvelo.pid)).values())
        return desligado, ligado, despertares


def faixa(valores, formato):
    return (f"{format(statistics.median(valores), formato)} "
            f"({format(min(valores), formato)}–{format(max(valores), formato)})")


def main():
    argumentos = argparse.ArgumentParser()
    argumentos.add_argument("binario")
    argumentos.add_argument("--antes", help="an earlier Tarvelo binary, measured in the same rounds")
    argumentos.add_argument("--sem-mitshm", action="store_true",
                            help="also this binary with QT_XCB_NO_MITSHM=1 (Qt's backing store without shared memory)")
    opcoes = argumentos.parse_args()
    programas = [("this build", opcoes.binario, None)]
    if opcoes.antes:
        programas.append(("earlier build", opcoes.antes, None))
    if opcoes.sem_mitshm:
        programas.append(("this build, QT_XCB_NO_MITSHM=1", opcoes.binario, {"QT_XCB_NO_MITSHM": "1"}))
    print("Tarvelo: " + "; ".join(f"{nome} {binario}" for nome, binario, _ in programas))
    print(f"machine: {os.cpu_count()} cores, load {os.getloadavg()[0]:.2f}; "
          f"{RODADAS} runs per figure, interleaved, median (min–max) shown")
    print()

    (cpu_off, trocas_off), (cpu_on, trocas_on), despertares = medir_parado_uma(opcoes.binario)
    print(f"idle {PARADO} s, display off: CPU {cpu_off:.1f} ms, context switches {trocas_off}")
    print(f"idle {PARADO} s, display on, nothing typed: CPU {cpu_on:.1f} ms, context switches {trocas_on}, "
          f"thread wake-ups {despertares} (the 0.5 s watchdog alone: {PARADO * 2})")
    print()

    # "atalhos" shows only the Ctrl+Z, one key in ten: what listening costs.
    modos = ("tudo", "atalhos")
    rodadas = {(nome, m): [] for nome, _, _ in programas for m in modos}
    for _ in range(RODADAS):
        for modo in modos:
            for nome, binario, ambiente in programas:
                rodadas[(nome, modo)].append(uma_rodada(binario, modo, ambiente))
    print(f"CPU per key press over {TECLAS} `xdotool key --delay 8` presses (letters, Ctrl+Z every tenth):")
    for modo in modos:
        print(f"  mode {modo}" + ("  (goal <= 0.2 ms)" if modo == "tudo"
                                  else "  (letters not shown: the cost of listening)"))
        for nome, _, _ in programas:
            medidas = rodadas[(nome, modo)]
            totais = [r[0] for r in medidas]
            # every thread's exact run time (schedstat), beside the 10 ms ticks of stat
            exatos = [sum(us for us, _ in f.values()) / 1000 for _, f, _ in medidas]
            despertares = [sum(v for _, v in f.values()) for _, f, _ in medidas]
            print(f"    {nome}: {faixa(totais, '.3f')} ms; all threads, exact: {faixa(exatos, '.3f')} ms, "
                  f"{faixa(despertares, '.2f')} wake-ups per key")
            fios = {}
            for _, f, _ in medidas:
                for fio, valor in f.items():
                    fios.setdefault(fio, []).append(valor)
            partes = sorted(fios.items(), key=lambda kv: -statistics.median(v[0] for v in kv[1]))
            print("      per thread, µs / wake-ups per key: " + ", ".join(
                f"{fio} {statistics.median(v[0] for v in valores):.0f} / {statistics.median(v[1] for v in valores):.2f}"
                for fio, valores in partes))
            alheios = {}
            for _, _, a in medidas:
                for outro, valor in a.items():
                    alheios.setdefault(outro, []).append(valor)
            print("      other processes, µs per key: " + ", ".join(
                f"{outro} {statistics.median(v):.0f}" for outro, v in sorted(alheios.items())))

    par = screenkey(TECLAS)
    if par is None:
        print("  screenkey (peer tool): not installed, not measured")
    else:
        por_tecla, fios, alheios = par
        print(f"  screenkey (peer tool, its defaults): {por_tecla:.3f} ms; other processes, µs per key: "
              + ", ".join(f"{nome} {v:.0f}" for nome, v in sorted(alheios.items())))


if __name__ == "__main__":
    main()
