#!/usr/bin/env bash
# Drawing measured side by side on one virtual desktop (Xvfb with one 1920x1080 monitor, picom,
# trayer), in interleaved rounds: the Tarvelo binary, optionally an earlier Tarvelo binary
# (--antes), and the peer drawing tool gromit-mpx when it is installed (apt-get install
# gromit-mpx; without it only Tarvelo's figures are printed). Input is a steady XTest driver,
# one pointer event every 2 ms. For each program, medians and (min–max) of the rounds:
#   - CPU per drag event over a 5,000-point stroke on an empty canvas, with and without the
#     release, and over the same stroke with 500 finished strokes on the canvas;
#   - CPU per event around the 4,000th point divided by that around the 250th;
#   - CPU spent after the release of the 5,000-point stroke;
#   - wake-ups (context switches) in 10 s with drawing open and nothing drawn;
#   - start-up until the tray icon exists and `--estado` answers.
# Beside them, as the floor of what a Qt program can reach, two programs built here: an empty
# Qt 6 tray program (start-up) and a see-through full-screen Qt 6 window that takes the drag
# and paints nothing (CPU per drag event).
# CPU is read from /proc/PID/task/*/schedstat (time on a CPU), which other load on the
# machine does not inflate; compare the ratios of one run rather than figures of two runs.
#
#   bash bench/lado_a_lado.sh [BINARY] [--antes EARLIER_BINARY] [--rodadas N]
#   (default: build/tarvelo, 5 rounds; a run of 5 rounds takes about 10 minutes)
set -euo pipefail
# shellcheck source=bench/binario.sh
source "$(dirname "$0")/binario.sh"

# The floors, built now with the Qt the binaries run on.
pasta="$(mktemp -d)"
trap 'rm -rf "$pasta"' EXIT
pisos=()
for piso in bandeja_vazia:--vazio janela_vazia:--janela-vazia; do
  fonte="${piso%%:*}"
  # shellcheck disable=SC2046 # pkg-config's flags are meant to split
  if c++ -std=c++20 -O2 -fPIC "$raiz/bench/$fonte.cpp" -o "$pasta/$fonte" \
    $(pkg-config --cflags --libs Qt6Widgets 2>/dev/null) 2>"$pasta/$fonte.log"; then
    pisos+=("${piso#*:}" "$pasta/$fonte")
  else
    echo "bench/$fonte.cpp did not build (Qt 6 development files and pkg-config needed):" >&2
    cat "$pasta/$fonte.log" >&2
  fi
done
python3 "$raiz/bench/lado_a_lado.py" "$binario" "${pisos[@]}" "$@"
