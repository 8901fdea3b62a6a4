# Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
"""Another program that holds a global shortcut: grabs Control+Alt+Super with a letter, in
every lock-key variant, prints "segurando" and keeps it until it is ended.

    python3 segura_atalho.py l
"""

import os
import signal
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import x11  # noqa: E402

CONTROL, LOCK, MOD1, MOD2, MOD4 = 4, 2, 8, 16, 64


def main():
    letra = sys.argv[1]
    conexao = x11.Conexao(os.environ["DISPLAY"])
    tecla = conexao.tecla(ord(letra))
    if tecla is None:
        print(f"no key types {letra}", flush=True)
        return 1
    for travas in (0, MOD2, LOCK, MOD2 | LOCK):
        conexao.agarrar_tecla(tecla, CONTROL | MOD1 | MOD4 | travas)
    print("segurando", flush=True)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    while True:
        signal.pause()


if __name__ == "__main__":
    sys.exit(main())
