#!/usr/bin/env bash
# The keystroke balloon on GNOME's Wayland session beside the X11 path, in one interleaved
# run: the real binary on Xvfb (picom), where the balloon is a window of ours, and on a headless
# GNOME Shell 43 with our extension, which shows the picture Tarvelo paints (sent over the
# session bus at each change). Prints Tarvelo's CPU time per key press on each and their
# ratio, the Shell's and the session bus's time per key, and the wake-ups once the balloon is
# gone (the display still on).
#
#   bash bench/gnome_balao.sh [BINARY]    (default: build/tarvelo)
set -euo pipefail
# shellcheck source=bench/binario.sh
source "$(dirname "$0")/binario.sh"
janela="$(dirname "$binario")/tests/e2e/tarvelo_janela_teste"
exec /usr/bin/python3 "$raiz/bench/gnome_balao.py" "$binario" "$janela" "$@"
