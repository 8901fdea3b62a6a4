#!/usr/bin/env bash
# Measures the keystroke balloon of the real Tarvelo binary on a virtual desktop (Xvfb, one
# 1920x1080 monitor, picom):
#   - CPU time, context switches and thread wake-ups over 10 s idle with the display off,
#     and on with nothing typed (only the 0.5 s watchdog should wake it);
#   - CPU time per key press over 1,000 `xdotool key` presses with the display on, letters
#     with a Ctrl+Z every tenth key, in mode "tudo" (goal: at most 0.2 ms) and in mode
#     "atalhos", where only the Ctrl+Z shows: what listening alone costs. The median of
#     TECLAS_RODADAS interleaved runs (default 3), from /proc/<pid>/stat; per thread, the
#     exact run time and wake-ups from /proc/<pid>/task/*/schedstat; the X server's and
#     the compositor's time per key beside it;
#   - the same keys shown by the peer tool screenkey, when it is installed.
# With --antes, an earlier Tarvelo binary is measured in the same rounds, alternating with this
# one; with --sem-mitshm, this binary once more with QT_XCB_NO_MITSHM=1 (Qt's backing store
# sent over the socket instead of shared memory). Figures depend on the machine and on what
# else runs on it: compare runs made together.
#
#   bash bench/teclas.sh [BINARY] [--antes EARLIER_BINARY] [--sem-mitshm]
#   (default: build/tarvelo; TECLAS_RODADAS rounds, default 3)
set -euo pipefail
# shellcheck source=bench/binario.sh
source "$(dirname "$0")/binario.sh"
exec python3 "$raiz/bench/teclas.py" "$binario" "$@"
