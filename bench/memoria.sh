#!/usr/bin/env bash
# Memory kept by drawing, measured side by side on one virtual desktop (Xvfb with one
# 1920x1080 monitor, picom, trayer) in interleaved rounds: the Tarvelo binary, optionally an
# earlier Tarvelo binary (--antes), and gromit-mpx when it is installed. Each program starts
# afresh, opens drawing mode, takes 2,000 strokes of 10 points from a steady XTest driver
# (one pointer event every 2 ms) and leaves drawing mode; its resident memory (VmRSS) is
# read once settled before drawing mode opens, with it open, after the strokes and after it
# closed. Tarvelo is also measured with its drawing erasing itself after the strokes.
#
#   bash bench/memoria.sh [BINARY] [--antes EARLIER_BINARY] [--rodadas N]
#   (default: build/tarvelo, 3 rounds; about 2 minutes a program and round)
set -euo pipefail
# shellcheck source=bench/binario.sh
source "$(dirname "$0")/binario.sh"
exec python3 "$raiz/bench/memoria.py" "$binario" "$@"
