#!/usr/bin/env bash
# The built editor heard through Orca: a real X server, a D-Bus session with
# the AT-SPI bus, Orca with its speech going to its debug log (no sound
# device), and orca_client.py typing at the editor and checking what Orca
# says. Exits 77, which ctest counts as skipped, only where Orca or a bus
# cannot start.
set -u
editor=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
closer=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
here=$(cd "$(dirname "$0")" && pwd)
# The X server is in_xvfb.sh's, the session bus dbus-run-session's.
if [ -z "${EDITOR_IN_XVFB:-}" ]; then
    command -v orca >/dev/null || { echo "SKIPPED: orca is not installed"; exit 77; }
    command -v dbus-run-session >/dev/null || { echo "SKIPPED: no dbus-run-session"; exit 77; }
    EDITOR_IN_XVFB=1 exec "$here/in_xvfb.sh" dbus-run-session -- "$0" "$@"
fi
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || { echo "SKIPPED: the session bus does not start"; exit 77; }
work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; rm -rf "$work"' EXIT

# Orca's settings, and everything else it keeps, in a home of its own.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_CACHE_HOME=$work/home/.cache XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$work/files"
chmod 700 "$XDG_RUNTIME_DIR"

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/a11y.log" 2>&1 &
pids+=($!)
if ! dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >>"$work/a11y.log" 2>&1; then
    echo "SKIPPED: the AT-SPI bus does not start here: $(cat "$work/a11y.log")"
    exit 77
fi

# Orca runs once for each user and quits when it finds another: a run of
# another build's tests goes first.
for _ in $(seq 240); do
    pgrep -u "$(id -u)" -x orca >/dev/null || break
    sleep 0.5
done

export ORCA_LOG=$work/orca.log
: >"$ORCA_LOG"
# Orca buffers its debug file unless it is a terminal: it runs in one, which
# script(1) copies to the log as it comes.
script -qfec "orca --debug-file=/dev/stdout -u '$work/prefs' 2>'$work/orca.out'" "$ORCA_LOG" \
    >/dev/null 2>&1 </dev/null &
orca_pid=$!
pids+=($orca_pid)
# A loaded machine can take long to start Orca: wait while it runs.
for _ in $(seq 900); do
    grep -q "SPEECH OUTPUT: 'Screen reader on.'" "$ORCA_LOG" 2>/dev/null && break
    kill -0 "$orca_pid" 2>/dev/null || break
    sleep 0.1
done
if ! grep -q "SPEECH OUTPUT: 'Screen reader on.'" "$ORCA_LOG"; then
    echo "SKIPPED: Orca does not start here:"
    tail -20 "$work/orca.out" "$ORCA_LOG"
    exit 77
fi

cd "$work/files" || exit 1
/usr/bin/python3 "$here/orca_client.py" "$editor" "$closer"
