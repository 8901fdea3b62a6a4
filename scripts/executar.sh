#!/usr/bin/env bash
# Installs what is missing, builds, and runs Tarvelo: in the foreground on the current
# display, or, where there is none, on a virtual desktop for a short demonstration whose
# screenshots are saved under build/demonstracao/. Builds the program only: the tests and
# benchmarks are scripts/testar.sh's.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
bash "$raiz/scripts/dependencias.sh"
opcoes=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${CI:-}" = "true" ]; then opcoes+=(-DTARVELO_WERROR=ON); fi
cmake -S "$raiz" -B "$raiz/build" "${opcoes[@]}" >/dev/null
cmake --build "$raiz/build" -j "$(nproc)" --target tarvelo

if [ -n "${DISPLAY:-}" ]; then
  exec "$raiz/build/tarvelo" "$@"
fi

echo "No display: showing Tarvelo on a virtual desktop instead."
exec python3 "$raiz/scripts/demonstracao.py" "$raiz/build/tarvelo" "$raiz/build/demonstracao"
