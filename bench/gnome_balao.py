# Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
"""The measurements of bench/gnome_balao.sh (see there)."""

import os
import sys
import time

# imported from the source tree: leave no bytecode cache there
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))

from desempenho import acordares, cpu_ms, cpu_ns, gnome_com_extensao, intercalar, media  # noqa: E402
from gnome import ALTURA, LARGURA  # noqa: E402
from mesa import Mesa, esperar  # noqa: E402


TECLAS = 300
RODADAS = 2
SEGUNDOS_PARADO = 3


def teclas():
    """Shortcuts (what shows without an accessibility bus), a new one each press: every press
    changes the balloon."""
    return ["ctrl+" + "abcdefghijklmnopqrstuvwxyz"[i % 26] for i in range(TECLAS)]


def medir(mesa, tarvelo, shell=None, barramento=None):
    mesa.tarvelo_cli("--teclas")
    esperar(lambda: mesa.estado()["teclas"]["ligado"], 3, "the keystroke display is on")
    mesa.comando("xdotool", "key", "ctrl+c")
    esperar(lambda: mesa.estado()["teclas"]["visivel"], 3, "the balloon shows")
    cpu = cpu_ns(tarvelo.pid)
    cpu_shell = cpu_ms(shell) if shell else 0
    cpu_barramento = cpu_ms(barramento) if barramento else 0
    mesa.comando("xdotool", "key", "--delay", "20", *teclas(), prazo=120)
    esperar(lambda: mesa.estado()["teclas"]["rotulos"][-1:] == ["Ctrl+" + teclas()[-1][-1].upper()], 3,
            "the last key shows")
    resultado = {"tarvelo_us": (cpu_ns(tarvelo.pid) - cpu) / 1000 / TECLAS}
    if shell:
        resultado["shell_us"] = (cpu_ms(shell) - cpu_shell) * 1000 / TECLAS
        resultado["barramento_us"] = (cpu_ms(barramento) - cpu_barramento) * 1000 / TECLAS
    esperar(lambda: not mesa.estado()["teclas"]["visivel"], 5, "the balloon goes")
    time.sleep(0.5)  # the fade's last steps drain
    antes = acordares(tarvelo.pid)
    cpu_shell = cpu_ms(shell) if shell else 0
    time.sleep(SEGUNDOS_PARADO)  # the measurement window itself
    resultado["acordares_parado"] = acordares(tarvelo.pid) - antes
    if shell:
        resultado["shell_parado_ms"] = cpu_ms(shell) - cpu_shell
    return resultado


def no_x11(binario):
    with Mesa(telas=[("TELA", 0, 0, LARGURA, ALTURA, 339, 212)], compositor=True, bandeja=False) as mesa:
        tarvelo = mesa.iniciar_tarvelo(binario)
        return medir(mesa, tarvelo)


def no_gnome(binario, janela):
    with gnome_com_extensao(binario, janela) as (mesa, tarvelo):
        fontes = mesa.estado()["fontes"]
        if fontes["balao"] != "gnome":
            raise SystemExit(f"the Shell does not show the balloon here: {fontes}")
        barramento = next(p for p in mesa.processos if p.nome == "dbus-daemon")
        return medir(mesa, tarvelo, mesa.shell.pid, barramento.pid)


def main():
    binario, janela = sys.argv[1], sys.argv[2]
    x11, gnome = intercalar(RODADAS, lambda: no_x11(binario), lambda: no_gnome(binario, janela))
    tx, tg = media(x11, "tarvelo_us"), media(gnome, "tarvelo_us")
    print(f"{TECLAS} key presses 20 ms apart, each changing the balloon, {RODADAS} interleaved rounds")
    print(f"  X11 (Xvfb, picom), the balloon in a window of ours:   Tarvelo {tx:.0f} us per key")
    print(f"  GNOME Shell 43 (headless), the picture over the bus:   Tarvelo {tg:.0f} us per key, "
          f"the Shell {media(gnome, 'shell_us'):.0f} us per key (software rendering), the session bus "
          f"{media(gnome, 'barramento_us'):.0f} us per key")
    print(f"  ratio GNOME / X11, Tarvelo per key: {tg / tx:.2f}")
    print(f"  balloon gone, display still on, {SEGUNDOS_PARADO} s: Tarvelo woke {media(x11, 'acordares_parado'):.0f} times on X11, "
          f"{media(gnome, 'acordares_parado'):.0f} on GNOME; the Shell used {media(gnome, 'shell_parado_ms'):.1f} ms")
    return 0


if __name__ == "__main__":
    sys.exit(main())
