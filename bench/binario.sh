# Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the benchmark scripts: sets `raiz` (the source tree) and `binario` (the Tarvelo
# binary: the first argument when it is not an option, taken off the arguments; otherwise
# build/tarvelo), and stops with a message when there is no such binary.
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
binario="$raiz/build/tarvelo"
if [ $# -gt 0 ] && [ "${1#-}" = "$1" ]; then
  binario="$1"
  shift
fi
if [ ! -x "$binario" ]; then
  echo "No Tarvelo binary at $binario; build it first (bash scripts/construir.sh)." >&2
  exit 1
fi
