#!/usr/bin/env bash
# Configures and builds Tarvelo into build/: everything, or with --programa only the program
# itself (extra CMake options may follow).
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
alvo=()
if [ "${1:-}" = "--programa" ]; then
  alvo=(--target tarvelo)
  shift
fi
opcoes=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${CI:-}" = "true" ]; then opcoes+=(-DTARVELO_WERROR=ON); fi
# A compiler cache, where one is installed, makes rebuilds of other checkouts cheap.
if command -v ccache >/dev/null; then opcoes+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S "$raiz" -B "$raiz/build" "${opcoes[@]}" "$@" >/dev/null
cmake --build "$raiz/build" -j "$(nproc)" "${alvo[@]}"
