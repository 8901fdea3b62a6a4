#!/usr/bin/env bash
# Tarvelo on GNOME's Wayland session beside the X11 path, in one interleaved run: the real
# binary on Xvfb (picom) and on a headless GNOME Shell 43 with our extension, the ring on, a
# native Wayland window under the pointer on GNOME. Prints Tarvelo's CPU time per reported
# pointer move on each and their ratio (goal: GNOME within 1.2 times X11), the Shell's time
# per move (the extension reports the pointer and draws the ring there), and, with the
# pointer still, how often Tarvelo wakes (goal: never) and the Shell's CPU time with the
# extension following the pointer against before it was asked to.
#
#   bash bench/gnome.sh [BINARY]    (default: build/tarvelo)
set -euo pipefail
# shellcheck source=bench/binario.sh
source "$(dirname "$0")/binario.sh"
janela="$(dirname "$binario")/tests/e2e/tarvelo_janela_teste"
exec /usr/bin/python3 "$raiz/bench/gnome.py" "$binario" "$janela" "$@"
