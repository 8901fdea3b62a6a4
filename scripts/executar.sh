#!/usr/bin/env bash
# Installs what is missing, builds, and runs Tarvelo: in the foreground on the current
# display, or, where there is none, on a virtual desktop for a short demonstration whose
# screenshots are saved under build/demonstracao/. Builds the program only: the tests and
# benchmarks are scripts/testar.sh's.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
bash "$raiz/scripts/dependencias.sh"
bash "$raiz/scripts/construir.sh" --programa

if [ -n "${DISPLAY:-}" ]; then
  exec "$raiz/build/tarvelo" "$@"
fi

echo "No display: showing Tarvelo on a virtual desktop instead."
exec python3 "$raiz/scripts/demonstracao.py" "$raiz/build/tarvelo" "$raiz/build/demonstracao"
