#!/bin/sh
# Runs a command on a private Xvfb and stops the server when the command ends,
# however it ends. Usage: com_xvfb.sh PIDFILE COMMAND [ARGS...]
# PIDFILE names the running server, for parar_xvfb.sh should this script be killed.
set -eu
pidfile="$1"
shift

base="$(mktemp -d)"
xvfb_pid=""
parar() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -f "$pidfile"
    rm -rf "$base"
}
trap parar EXIT
trap 'exit 130' INT TERM HUP

# -displayfd lets the server take the first free display itself: no race with other
# servers starting at the same time.
mkfifo "$base/tela"
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x800x24 3>"$base/tela" 2>"$base/xvfb.log" &
xvfb_pid=$!
echo "$xvfb_pid" >"$pidfile"
tela=""
read -r tela <"$base/tela" || true
if [ -z "$tela" ]; then
    echo "Xvfb não começou:" >&2
    cat "$base/xvfb.log" >&2
    exit 1
fi

mkdir -m 0700 "$base/runtime"
export DISPLAY=":$tela" XDG_RUNTIME_DIR="$base/runtime" QT_QPA_PLATFORM=xcb
"$@"
