#!/usr/bin/env bash
# The command line and start-up beside their floors, on one virtual desktop (Xvfb with one
# 1920x1080 monitor, picom, trayer), in interleaved rounds:
#   - `tarvelo --estado` and `tarvelo --alternar` (on, off; and on after an 11 s rest) against a
#     running copy, beside `true`:
#     wall time and the command's own CPU, with the ratios to `true`;
#   - start-up until the tray icon is embedded and until `--estado` answers, and the CPU
#     used by the icon, beside an empty Qt 6 tray program built here (bench/bandeja_vazia.cpp).
# With --antes, an earlier Tarvelo binary is measured in the same rounds. Compare the ratios
# of one run rather than figures of two runs.
#
#   bash bench/arranque.sh [BINARY] [--antes EARLIER_BINARY] [--rodadas N] [--so comando|partida]
#                          [--como-usuario]
#   (default: build/tarvelo, 10 start-up rounds and 500 runs of each command; about a minute and a half)
set -euo pipefail
# shellcheck source=bench/binario.sh
source "$(dirname "$0")/binario.sh"

pasta="$(mktemp -d)"
trap 'rm -rf "$pasta"' EXIT
piso=()
# shellcheck disable=SC2046 # pkg-config's flags are meant to split
if c++ -std=c++20 -O2 -fPIC "$raiz/bench/bandeja_vazia.cpp" -o "$pasta/bandeja_vazia" \
  $(pkg-config --cflags --libs Qt6Widgets 2>/dev/null) 2>"$pasta/bandeja_vazia.log"; then
  piso=(--vazio "$pasta/bandeja_vazia")
else
  echo "bench/bandeja_vazia.cpp did not build (Qt 6 development files and pkg-config needed):" >&2
  cat "$pasta/bandeja_vazia.log" >&2
fi
python3 "$raiz/bench/arranque.py" "$binario" "${piso[@]}" "$@"
