#!/usr/bin/env bash
# Measures the keystroke balloon of the real Tarvelo binary on a virtual desktop (Xvfb, one
# 1920x1080 monitor, picom) from /proc/<pid>/stat and the threads' status files:
#   - CPU time and context switches over 10 s idle with the display off, and on with
#     nothing typed (only the 0.5 s watchdog should wake it);
#   - CPU time per key press over 1,000 `xdotool key` presses with the display on, in mode
#     "tudo", letters with a Ctrl+Z every tenth key (goal: at most 0.2 ms).
#
#   bash bench/teclas.sh [BINARY]   (default: build/tarvelo)
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
binario="${1:-$raiz/build/tarvelo}"
if [ ! -x "$binario" ]; then
  echo "No Tarvelo binary at $binario; build it first (bash scripts/construir.sh)." >&2
  exit 1
fi
exec python3 "$raiz/bench/teclas.py" "$binario"
