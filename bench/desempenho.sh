#!/usr/bin/env bash
# Measures the real Tarvelo binary on a virtual desktop (Xvfb, one 1920x1080 monitor, picom
# with the xrender backend, trayer) and prints, from /proc/<pid>/stat and the status files
# of every thread:
#   - start-up time, from launching the binary until its icon is embedded in the tray;
#   - resident memory (VmRSS) after 5 s idle;
#   - CPU time and voluntary + involuntary context switches over 10 s idle, with the
#     highlight off, and with it on and the cursor still (idle hiding off);
#   - CPU time per mouse move over 5,000 `xdotool mousemove_relative` moves of 3 points,
#     about 2 ms apart, for the ring and for the spotlight, with and without the
#     compositor; the X server's and the compositor's time per move are shown beside it;
#   - drawing mode on the 1920x1080 monitor: CPU time per pen drag event (5,000 events,
#     about 2 ms apart) on an empty canvas and on one with 500 finished strokes, with the
#     goals (within 1.5x of each other, each at most 200 us), and the growth of resident
#     memory over 10,000 more drag events (goal: at most 5 MiB);
#   - the presentation timer: CPU time and context switches per second while a count-down
#     and a count-up run with capsule and tray ring (goal: at most 1 ms of CPU per second),
#     and over 10 s after it stopped (goal: no wake-up);
#   - the zoom: CPU time per mouse move while zoomed at 2x against the spotlight's, as a
#     ratio of medians of interleaved rounds (goal: at most 2), and the context switches
#     over 5 s zoomed with the pointer still (goal: none); and the live zoom against the floor
#     it is held to, in interleaved rounds: CPU per display frame while a window under a live
#     2x zoom changes at every frame (Tarvelo's and the X server's) against grabbing the same
#     region with MIT-SHM and scaling it (bench/piso_ao_vivo.cpp, built now), as a ratio (goal:
#     at most 1), for a 640x360 window (a video) and for a 960x540 one covering the whole
#     zoomed region; and the live zoom's context switches over a still screen (goal: none).
# Figures depend on the machine and on what else runs on it; compare runs made on the
# same idle machine.
#
#   bash bench/desempenho.sh [BINARY [SECTION...]]
#   (default: build/tarvelo, every section; the sections are "destaque", "desenho",
#   "cronometro" and "ampliacao")
set -euo pipefail
# shellcheck source=bench/binario.sh
source "$(dirname "$0")/binario.sh"

# The floor of live zooming, built now; without it that line is left out.
pasta="$(mktemp -d)"
trap 'rm -rf "$pasta"' EXIT
piso=()
# shellcheck disable=SC2046 # pkg-config's flags are meant to split
if c++ -std=c++20 -O2 -fPIC "$raiz/bench/piso_ao_vivo.cpp" -o "$pasta/piso_ao_vivo" \
  $(pkg-config --cflags --libs Qt6Gui xcb xcb-shm 2>/dev/null) 2>"$pasta/piso_ao_vivo.log"; then
  piso=(--piso-ao-vivo "$pasta/piso_ao_vivo")
else
  echo "bench/piso_ao_vivo.cpp did not build (Qt 6 and xcb-shm development files and pkg-config needed):" >&2
  cat "$pasta/piso_ao_vivo.log" >&2
fi
python3 "$raiz/bench/desempenho.py" "$binario" "${piso[@]}" "$@"
