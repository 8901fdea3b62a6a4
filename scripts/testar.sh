#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
bash "$raiz/scripts/dependencias.sh"
bash "$raiz/scripts/construir.sh"
cd "$raiz/build"
ctest --output-on-failure -j "$(nproc)" --timeout 300
