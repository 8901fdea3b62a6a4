#!/usr/bin/env bash
# The cursor highlight without a compositor, measured on one virtual desktop (Xvfb with one
# 1920x1080 monitor, no compositor) in interleaved rounds: the Tarvelo binary and optionally
# an earlier one (--antes). For the highlight off (the X server's own cost of the moves),
# the ring and the spotlight, the CPU per pointer move of the X server and of Tarvelo over
# 3,000 moves of 3 points from a steady XTest driver (one every 2 ms), and the spotlight's
# X cost over the ring's (goal: at most 1.3x). CPU is read from /proc/PID/task/*/schedstat.
#
#   bash bench/holofote.sh [BINARY] [--antes EARLIER_BINARY] [--rodadas N]
#   (default: build/tarvelo, 5 rounds; about 25 s a binary and round)
set -euo pipefail
# shellcheck source=bench/binario.sh
source "$(dirname "$0")/binario.sh"
exec python3 "$raiz/bench/holofote.py" "$binario" "$@"
