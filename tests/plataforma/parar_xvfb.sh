#!/bin/sh
# Stops an Xvfb left behind by com_xvfb.sh (it was killed before its own cleanup).
# Usage: parar_xvfb.sh PIDFILE
set -eu
pidfile="$1"
[ -f "$pidfile" ] || exit 0
pid="$(cat "$pidfile")"
# Only if that process is still our server: a pid may have been reused.
if [ -n "$pid" ] && [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = "Xvfb" ]; then
    kill "$pid" 2>/dev/null || true
fi
rm -f "$pidfile"
