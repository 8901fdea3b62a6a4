# Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
"""The measurements of bench/desempenho.sh (see there)."""

import contextlib
import os
import shutil
import signal
import statistics
import subprocess
import sys
import time

# imported from the source tree: leave no bytecode cache there
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))

from mesa import UMA_TELA, Falha, Mesa, esperar  # noqa: E402

TIQUES = os.sysconf("SC_CLK_TCK")
MOVIMENTOS = 5000
# Drawing: drag events per measured drag, finished strokes laid first, and events for the
# memory check.
ARRASTOS = 5000
TRACOS_PRONTOS = 500
ARRASTOS_MEMORIA = 10000
# The timer: seconds measured while it runs, and while it is stopped.
SEGUNDOS_CRONOMETRO = 20
SEGUNDOS_PARADO = 10
# What can be measured on its own: start-up, idle and mouse moves; drawing; the timer; zoom.
SECOES = ["destaque", "desenho", "cronometro", "ampliacao"]
# The zoom against the spotlight: interleaved rounds, and seconds idle while zoomed.
RODADAS_AMPLIACAO = 3
SEGUNDOS_AMPLIADO_PARADO = 5
# The floor of live zooming: display frames of grabbing and scaling the region under a 2x zoom.
QUADROS_PISO = 300
# Live zooming against that floor: interleaved rounds, each with a window under the zoom
# changing at every display frame for as many frames.
RODADAS_AO_VIVO = 3


def intercalar(rodadas, *medidas):
    """The results of each of `medidas` (called with nothing) over interleaved rounds, so that
    every path measured sees the same machine: one list per measure."""
    resultados = tuple([] for _ in medidas)
    for _ in range(rodadas):
        for lista, medida in zip(resultados, medidas):
            lista.append(medida())
    return resultados


def media(lista, chave):
    return sum(r[chave] for r in lista) / len(lista)


@contextlib.contextmanager
def gnome_com_extensao(binario, janela, uuid="tarvelo@sorvanta.com"):
    """A headless GNOME Shell with our extension from the source tree on, Tarvelo started and a
    red native window over all of the screen below the top bar: yields the desk and Tarvelo."""
    from gnome import ALTURA, LARGURA, MesaGnome  # needs dbus, which the other measures do not
    with MesaGnome() as mesa:
        destino = os.path.join(mesa.pasta, "dados", "gnome-shell", "extensions")
        shutil.copytree(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "dist", "gnome-shell", uuid),
                        os.path.join(destino, uuid))
        mesa.ativar_extensao(uuid)
        tarvelo = mesa.iniciar_tarvelo(binario)
        mesa.janela_nativa(janela, (255, 0, 0), (0, 32, LARGURA, ALTURA - 32))
        yield mesa, tarvelo


def executar_medida(main):
    """Runs a measurement's main; a desk that fails is told in one line, without a trace."""
    try:
        return main()
    except Falha as falha:
        print(f"failed: {falha}", file=sys.stderr)
        return 1


def cpu_ms(pid):
    with open(f"/proc/{pid}/stat") as f:
        campos = f.read().rsplit(")", 1)[1].split()
    # utime and stime, fields 14 and 15 of the line, cover every thread of the process
    return (int(campos[11]) + int(campos[12])) * 1000 / TIQUES


def cpu_ns(pid):
    """CPU time of every thread in nanoseconds, from the scheduler's own account: the tick
    counts of /proc/PID/stat are 10 ms coarse, too coarse for a timer that costs little."""
    total = 0
    for tarefa in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tarefa}/schedstat") as f:
                total += int(f.read().split()[0])
        except (OSError, ValueError, IndexError):
            pass  # a thread that ended meanwhile
    return total


def trocas_de_contexto(pid, tipos=("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
    """Context switches of every thread of the process, of the kinds named in /proc status."""
    total = 0
    for tarefa in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tarefa}/status") as f:
                for linha in f:
                    if linha.startswith(tipos):
                        total += int(linha.split()[1])
        except OSError:
            pass  # a thread that ended meanwhile
    return total


def acordares(pid):
    """Times any thread of the process was woken to run: voluntary context switches."""
    return trocas_de_contexto(pid, ("voluntary_ctxt_switches",))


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


def custo_por_movimento(binario, compositor, estilo, ampliar=False, parado=None):
    """CPU per move with the highlight of `estilo` on or, with `ampliar`, with the zoom open
    instead; `parado` seconds idle with the pointer still are measured first, if asked."""
    with Mesa(telas=UMA_TELA, compositor=compositor, bandeja=False) as mesa:
        mesa.preferencias({"estilo": estilo})
        tarvelo = mesa.iniciar_tarvelo(binario)
        mesa.mover(400, 300)
        if ampliar:
            mesa.tarvelo_cli("--ampliar")
            esperar(lambda: mesa.estado()["ampliacao"]["aberta"], 3, "the zoom is open")
        else:
            mesa.alternar()
            esperar(lambda: mesa.estado()["claranto"]["ligado"], 3, "the highlight is on")
        mesa.mover(402, 302)
        quieto = medir_parado(tarvelo.pid, parado) if parado else None
        outros = {p.nome: p.pid for p in mesa.processos if p.nome in ("Xvfb", "picom")}
        antes = {nome: cpu_ms(pid) for nome, pid in outros.items()}
        cpu = cpu_ms(tarvelo.pid)
        inicio = time.monotonic()
        mesa.comando(*movimentos(), prazo=300)
        duracao = time.monotonic() - inicio
        # let the last moves be handled before reading the clock
        esperar(lambda: mesa.estado()["claranto"]["visivel"] or ampliar, 3, "Tarvelo answers after the moves")
        resultado = {"tarvelo": (cpu_ms(tarvelo.pid) - cpu) * 1000 / MOVIMENTOS}
        for nome, pid in outros.items():
            resultado[nome] = (cpu_ms(pid) - antes[nome]) * 1000 / MOVIMENTOS
        if parado:
            resultado["parado"] = quieto
        return resultado, duracao


def arrastar(mesa, pontos, pausa="0.002"):
    """One left-button drag through the points, with a pause between moves so that each
    reaches the canvas as its own event."""
    argv = ["xdotool", "mousemove", str(pontos[0][0]), str(pontos[0][1]), "mousedown", "1"]
    for x, y in pontos[1:]:
        argv += ["sleep", pausa, "mousemove", str(x), str(y)]
    argv += ["mouseup", "1"]
    mesa.comando(*argv, prazo=300)


def ziguezague(n, inicio=0):
    """n points 5 pixels apart, row after row across a 1920x1080 screen."""
    return [(100 + (i * 5) % 1700, 100 + (20 * ((i * 5) // 1700) + 7 * (i % 2)) % 880)
            for i in range(inicio, inicio + n)]


def tracos_espalhados(mesa, quantos):
    """`quantos` finished pen strokes of 10 points each, spread over the screen, drawn with
    one xdotool run."""
    semente = 12345
    argv = ["xdotool"]
    for _ in range(quantos):
        semente = (semente * 1103515245 + 12345) % 2**31
        x, y = 100 + semente % 1700, 100 + (semente // 1700) % 880
        argv += ["mousemove", str(x), str(y), "mousedown", "1"]
        for k in range(1, 10):
            argv += ["sleep", "0.001", "mousemove", str(x + 12 * k), str(y + (15 if k % 2 else -15))]
        argv += ["sleep", "0.001", "mouseup", "1"]
    mesa.comando(*argv, prazo=300)


def desenho(mesa):
    return mesa.estado()["desenho"]


def custo_por_arrasto(mesa, pid, outros):
    """CPU of Tarvelo (and of the other processes) per drag event, in microseconds."""
    antes = {nome: cpu_ms(p) for nome, p in outros.items()}
    cpu = cpu_ms(pid)
    tracos = desenho(mesa)["tracos"]
    arrastar(mesa, ziguezague(ARRASTOS))
    esperar(lambda: desenho(mesa)["tracos"] == tracos + 1, 5, "the drag became one stroke")
    resultado = {"tarvelo": (cpu_ms(pid) - cpu) * 1000 / ARRASTOS}
    for nome, p in outros.items():
        resultado[nome] = (cpu_ms(p) - antes[nome]) * 1000 / ARRASTOS
    return resultado


def medir_desenho(binario):
    """Drag cost on an empty canvas and on one with TRACOS_PRONTOS finished strokes, then the
    memory that ARRASTOS_MEMORIA more drag events take."""
    with Mesa(telas=UMA_TELA, compositor=True, bandeja=False) as mesa:
        mesa.preferencias({"apagarSozinho": False})
        tarvelo = mesa.iniciar_tarvelo(binario)
        mesa.mover(960, 540)
        mesa.tarvelo_cli("--desenhar")
        esperar(lambda: desenho(mesa)["aberto"], 3, "drawing mode is open")
        outros = {p.nome: p.pid for p in mesa.processos if p.nome in ("Xvfb", "picom")}

        vazio = custo_por_arrasto(mesa, tarvelo.pid, outros)
        mesa.comando("xdotool", "key", "BackSpace")
        esperar(lambda: desenho(mesa)["tracos"] == 0, 3, "the canvas is empty again")
        tracos_espalhados(mesa, TRACOS_PRONTOS)
        esperar(lambda: desenho(mesa)["tracos"] == TRACOS_PRONTOS, 10, f"{TRACOS_PRONTOS} strokes lie on the canvas")
        cheio = custo_por_arrasto(mesa, tarvelo.pid, outros)

        rss_antes = rss_kib(tarvelo.pid)
        tracos = desenho(mesa)["tracos"]
        por_traco = ARRASTOS_MEMORIA // 10
        for t in range(10):
            arrastar(mesa, ziguezague(por_traco, t * por_traco), pausa="0.001")
        esperar(lambda: desenho(mesa)["tracos"] == tracos + 10, 5, "the drags became strokes")
        rss_depois = rss_kib(tarvelo.pid)
        mesa.tarvelo_cli("--desenhar")
        esperar(lambda: not desenho(mesa)["aberto"], 3, "drawing mode is closed")
        rss_fechado = rss_kib(tarvelo.pid)
        return vazio, cheio, rss_antes, rss_depois, rss_fechado


def main():
    binario = os.path.abspath(sys.argv[1])
    argumentos = sys.argv[2:]
    piso = None
    if argumentos[:1] == ["--piso-ao-vivo"]:
        piso, argumentos = argumentos[1], argumentos[2:]
    secoes = argumentos or SECOES
    desconhecidas = [s for s in secoes if s not in SECOES]
    if desconhecidas:
        print(f"unknown section {', '.join(desconhecidas)}; the sections are {', '.join(SECOES)}", file=sys.stderr)
        return 2
    print(f"Tarvelo: {binario}")
    print(f"machine: {os.cpu_count()} cores, load {os.getloadavg()[0]:.2f}")
    print()
    if "destaque" in secoes:
        medir_destaque(binario)
    if "desenho" in secoes:
        relatar_desenho(binario)
    if "cronometro" in secoes:
        medir_cronometro(binario)
    if "ampliacao" in secoes:
        medir_ampliacao(binario)
        if piso:
            medir_ao_vivo(binario, piso)
    return 0


# The windows under the live zoom: a 640x360 video in the middle of the screen, and one of
# 960x540 there, the whole region a 2x zoom centred on it shows.
VIDEOS = ((640, 360), (960, 540))


def video(mesa, janela, tamanho):
    """The window under the zoom that changes at every frame, as a video of `tamanho` playing in
    the middle of the screen: shown, not yet changing."""
    largura, altura = tamanho
    return mesa.janela_teste(janela, (0, 255, 0), (960 - largura // 2, 540 - altura // 2, largura, altura),
                             outra_cor=(0, 0, 255))


def passar_video(quadro):
    """QUADROS_PISO changes of the window, one per display frame."""
    for _ in range(QUADROS_PISO):
        quadro.popen.send_signal(signal.SIGUSR1)
        time.sleep(1 / 60)


def piso_por_quadro(piso, janela, tamanho):
    """CPU per display frame of the floor of live zooming (bench/piso_ao_vivo.cpp): the region a
    2x zoom shows, 960x540 of the 1920x1080 monitor, grabbed with MIT-SHM and scaled to the whole
    screen at every frame while the same window as the live zoom's changes under it (the X
    server's share of that change is in both); its own and the X server's."""
    with Mesa(telas=UMA_TELA, compositor=True, bandeja=False) as mesa:
        quadro = video(mesa, janela, tamanho) if janela else None
        xvfb = next(p.pid for p in mesa.processos if p.nome == "Xvfb")
        antes = cpu_ms(xvfb)
        processo = subprocess.Popen([piso, "480", "270", "960", "540", "2", str(QUADROS_PISO)], env=mesa.ambiente(),
                                    stdout=subprocess.DEVNULL)
        if quadro:
            passar_video(quadro)
        _, status, uso = os.wait4(processo.pid, 0)
        processo.returncode = os.waitstatus_to_exitcode(status)
        if processo.returncode != 0:
            raise Falha(f"the live floor ended with status {processo.returncode}")
        servidor = (cpu_ms(xvfb) - antes) * 1000 / QUADROS_PISO
    return (uso.ru_utime + uso.ru_stime) * 1e6 / QUADROS_PISO, servidor


def ao_vivo_por_quadro(binario, janela, tamanho, parado):
    """The live zoom at 2x in the middle of the 1920x1080 monitor while a window under it
    changes colour once per display frame (QUADROS_PISO times): CPU per change, Tarvelo's and
    the X server's; and first, with nothing changing and if `parado`, its CPU and context
    switches over SEGUNDOS_AMPLIADO_PARADO seconds (else None)."""
    with Mesa(telas=UMA_TELA, compositor=True, bandeja=False) as mesa:
        mesa.preferencias({"ampliacaoAoVivo": True})
        quadro = video(mesa, janela, tamanho)
        tarvelo = mesa.iniciar_tarvelo(binario)
        mesa.mover(960, 540)
        mesa.tarvelo_cli("--ampliar")
        esperar(lambda: mesa.estado()["ampliacao"]["aoVivo"], 3, "the zoom is open and live")
        time.sleep(1)  # past the zoom's first frames
        quieto = medir_parado(tarvelo.pid, SEGUNDOS_AMPLIADO_PARADO) if parado else None
        xvfb = next(p.pid for p in mesa.processos if p.nome == "Xvfb")
        antes, cpu = cpu_ms(xvfb), cpu_ms(tarvelo.pid)
        passar_video(quadro)
        esperar(lambda: sum(linha.startswith("pintada") for linha in quadro.linhas()) >= QUADROS_PISO, 10,
                "the window painted every change")
        time.sleep(0.1)  # the last redraw of the zoom
        proprio = (cpu_ms(tarvelo.pid) - cpu) * 1000 / QUADROS_PISO
        servidor = (cpu_ms(xvfb) - antes) * 1000 / QUADROS_PISO
    return proprio, servidor, quieto


def medir_ao_vivo(binario, piso):
    """Live zooming against its floor in interleaved rounds, for each of VIDEOS under the zoom, as
    a ratio of medians of the CPU per refreshed frame (ours plus the X server's; goal: at most 1),
    and the wake-ups of a live zoom over a still screen (goal: none)."""
    janela = os.path.join(os.path.dirname(binario), "tests", "e2e", "tarvelo_janela_teste")
    if not os.access(janela, os.X_OK):
        janela = None
    # Without the pattern window nothing changes under the zoom: the floor alone, once a round.
    videos = VIDEOS if janela else VIDEOS[:1]
    pisos = {tamanho: [] for tamanho in videos}
    vivos = {tamanho: [] for tamanho in videos}
    quietos = []
    for _ in range(RODADAS_AO_VIVO):
        for tamanho in videos:
            pisos[tamanho].append(piso_por_quadro(piso, janela, tamanho))
            if janela:
                proprio, servidor, quieto = ao_vivo_por_quadro(binario, janela, tamanho, tamanho == videos[0])
                vivos[tamanho].append((proprio, servidor))
                if quieto is not None:
                    quietos.append(quieto)
    mediana = lambda valores, i: statistics.median(v[i] for v in valores)  # noqa: E731
    for tamanho in videos:
        nome = f"{tamanho[0]}x{tamanho[1]}"
        sob = f"a {nome} window under it" if janela else "nothing under it"
        print(f"floor of live zooming, 960x540 grabbed with MIT-SHM and scaled 2x, {sob}, {QUADROS_PISO} frames at "
              f"60 Hz (microseconds per frame, medians of {RODADAS_AO_VIVO} rounds): grabber "
              f"{mediana(pisos[tamanho], 0):.0f}, X server {mediana(pisos[tamanho], 1):.0f}")
        if not janela:
            print("live zoom not measured: tests/e2e/tarvelo_janela_teste (the tests' pattern window) is not built")
            return
        alcance = "covering the whole zoomed region" if tamanho == (960, 540) else "under it"
        print(f"live zoom at 2x, a {nome} window {alcance} changing at every frame, {QUADROS_PISO} frames "
              f"(microseconds per frame): tarvelo {mediana(vivos[tamanho], 0):.0f}, "
              f"X server {mediana(vivos[tamanho], 1):.0f}")
        razao = (mediana(vivos[tamanho], 0) + mediana(vivos[tamanho], 1)) / max(
            mediana(pisos[tamanho], 0) + mediana(pisos[tamanho], 1), 1e-9)
        print(f"  ratio to the floor, ours and the server's together: {razao:.2f} "
              f"(goal <= 1: {'met' if razao <= 1 else 'NOT met'})")
    print(f"live zoom over a still screen, {SEGUNDOS_AMPLIADO_PARADO} s: "
          + "; ".join(f"CPU {cpu:.0f} ms, {trocas} context switches" for cpu, trocas in quietos))


def medir_ampliacao(binario):
    """A pointer move while zoomed (still picture, 2x) against one with the spotlight on,
    in interleaved rounds, as a ratio of medians (goal: at most 2); and the wake-ups while
    zoomed with the pointer still (goal: none of ours)."""
    zoom, holofote, quietos, servidor = [], [], [], {"zoom": [], "holofote": []}
    for _ in range(RODADAS_AMPLIACAO):
        custo, _ = custo_por_movimento(binario, True, "holofote")
        holofote.append(custo["tarvelo"])
        servidor["holofote"].append(custo["Xvfb"])
        custo, _ = custo_por_movimento(binario, True, "anel", ampliar=True, parado=SEGUNDOS_AMPLIADO_PARADO)
        zoom.append(custo["tarvelo"])
        servidor["zoom"].append(custo["Xvfb"])
        quietos.append(custo["parado"])
    z, h = statistics.median(zoom), statistics.median(holofote)
    print(f"CPU per mouse move, {MOVIMENTOS} moves, medians of {RODADAS_AMPLIACAO} interleaved rounds (microseconds):")
    print(f"  zoomed 2x, still picture: {z:.0f} (rounds: {', '.join(f'{v:.0f}' for v in zoom)})")
    print(f"  spotlight:                {h:.0f} (rounds: {', '.join(f'{v:.0f}' for v in holofote)})")
    razao = z / max(h, 1e-9)
    print(f"  ratio {razao:.2f} (goal <= 2: {'met' if razao <= 2 else 'NOT met'})")
    # The zoom's frames are the X server's to scale: what moved there is shown beside ours.
    print(f"  X server per move: zoomed {statistics.median(servidor['zoom']):.0f}, "
          f"spotlight {statistics.median(servidor['holofote']):.0f}")
    print(f"zoomed, pointer still, {SEGUNDOS_AMPLIADO_PARADO} s: "
          + "; ".join(f"CPU {cpu:.0f} ms, {trocas} context switches" for cpu, trocas in quietos))


def medir_destaque(binario):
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
    print()


def relatar_desenho(binario):
    vazio, cheio, rss_antes, rss_depois, rss_fechado = medir_desenho(binario)
    print(f"CPU per drag event on the 1920x1080 canvas, pen, {ARRASTOS} events (microseconds):")
    print(f"  {'finished strokes':<18}{'tarvelo':>10}{'Xvfb':>10}{'picom':>10}")
    for nome, custo in (("0", vazio), (str(TRACOS_PRONTOS), cheio)):
        print(f"  {nome:<18}{custo['tarvelo']:>10.0f}{custo['Xvfb']:>10.0f}{custo['picom']:>10.0f}")
    razao = max(vazio["tarvelo"], cheio["tarvelo"]) / max(min(vazio["tarvelo"], cheio["tarvelo"]), 1e-9)
    maior = max(vazio["tarvelo"], cheio["tarvelo"])
    print(f"  ratio {razao:.2f} (goal <= 1.5: {'met' if razao <= 1.5 else 'NOT met'}); "
          f"dearest {maior:.0f} us (goal <= 200: {'met' if maior <= 200 else 'NOT met'})")
    crescimento = (rss_depois - rss_antes) / 1024
    print(f"resident memory over {ARRASTOS_MEMORIA} more drag events: {rss_antes / 1024:.1f} -> "
          f"{rss_depois / 1024:.1f} MiB, growth {crescimento:.2f} MiB "
          f"(goal <= 5: {'met' if crescimento <= 5 else 'NOT met'}); "
          f"after leaving drawing mode {rss_fechado / 1024:.1f} MiB")


def medir_cronometro(binario):
    """The timer's cost: CPU time and wake-ups of Tarvelo per second while a count-down and a
    count-up run (capsule and tray ring shown), with the X server's and the compositor's time
    beside it; and wake-ups over 10 s once it stopped."""
    with Mesa(telas=UMA_TELA, compositor=True, bandeja=True) as mesa:
        tarvelo = mesa.iniciar_tarvelo(binario)
        esperar(mesa.icone_da_bandeja, 10, "the tray icon appears")
        mesa.mover(960, 540)
        time.sleep(2)  # let start-up settle

        def parado(quando):
            cpu, acordou = cpu_ns(tarvelo.pid), acordares(tarvelo.pid)
            time.sleep(SEGUNDOS_PARADO)
            print(f"  stopped ({quando}), {SEGUNDOS_PARADO} s: CPU {(cpu_ns(tarvelo.pid) - cpu) / 1e6:.2f} ms, "
                  f"{acordares(tarvelo.pid) - acordou} wake-ups (goal: 0)")

        outros = {p.nome: p.pid for p in mesa.processos if p.nome in ("Xvfb", "picom")}
        print(f"timer, {SEGUNDOS_CRONOMETRO} s each, per second of running (goal: tarvelo <= 1 ms CPU):")
        print(f"  {'mode':<12}{'tarvelo CPU':>13}{'wake-ups':>10}{'Xvfb CPU':>11}{'picom CPU':>11}")
        for nome, argumento in (("count-down", "60"), ("count-up", "progressivo")):
            mesa.tarvelo_cli("--cronometro", argumento)
            esperar(lambda: mesa.estado()["cronometro"]["capsula"]["visivel"], 3, "the capsule shows")
            time.sleep(1.5)  # past the capsule's first paint
            antes = {n: cpu_ns(p) for n, p in outros.items()}
            cpu, acordou = cpu_ns(tarvelo.pid), acordares(tarvelo.pid)
            time.sleep(SEGUNDOS_CRONOMETRO)
            ms = (cpu_ns(tarvelo.pid) - cpu) / 1e6 / SEGUNDOS_CRONOMETRO
            vezes = (acordares(tarvelo.pid) - acordou) / SEGUNDOS_CRONOMETRO
            por = {n: (cpu_ns(p) - antes[n]) / 1e6 / SEGUNDOS_CRONOMETRO for n, p in outros.items()}
            print(f"  {nome:<12}{ms:>10.3f} ms{vezes:>10.1f}{por['Xvfb']:>8.3f} ms{por['picom']:>8.3f} ms"
                  f"   ({'met' if ms <= 1 else 'NOT met'})")
        mesa.tarvelo_cli("--cronometro", "parar")
        esperar(lambda: not mesa.estado()["cronometro"]["ativo"], 3, "the timer stops")
        # The remote control gives each request 3 s to finish: its deadline fires once after
        # the last one, whatever the timer does.
        time.sleep(4)
        parado("after running")
    print()


if __name__ == "__main__":
    sys.exit(main())
