#!/usr/bin/env bash
# CPU time of the real Tarvelo per pointer move on a headless KDE Plasma Wayland session
# (KWin 5.27: the pointer from our KWin script, the highlight on layer surfaces of ours)
# beside the X11 path (Xvfb + picom) in the same run, in interleaved rounds, as medians and
# as their ratio (goal: at most 1.2). KWin's own time per move is shown beside it, and what
# Tarvelo does with the pointer still (goal: no wake-up).
#
#   bash bench/kwin.sh [BINARY] [--rodadas N] [--movimentos N]
#   (the test tools come from the same build: tests/e2e/tarvelo_injetar)
set -euo pipefail
# shellcheck source=bench/binario.sh
source "$(dirname "$0")/binario.sh"
exec python3 "$raiz/bench/kwin.py" "$binario" "$@"
