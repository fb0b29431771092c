#!/usr/bin/env bash
# Starts the built editor in a real X server, waits for its main window,
# closes it as a window manager would and expects exit code 0.
#   e2e_xvfb.sh EDITOR X11CLOSE [BOUND_MS]
# The main window is waited for as long as the editor runs, up to BOUND_MS
# (60 s by default): the whole suite may run beside it, and a sanitizer
# build starts several times slower.
set -u
editor=$1
closer=$2
bound=${3:-60000}
# The X server is in_xvfb.sh's, started around this script.
if [ -z "${EDITOR_IN_XVFB:-}" ]; then
    EDITOR_IN_XVFB=1 exec "$(dirname "$0")/in_xvfb.sh" "$0" "$@"
fi
work=$(mktemp -d)
trap 'kill "$app" 2>/dev/null; rm -rf "$work"' EXIT

# A session bus of its own, as a desktop gives a program. Without one the
# accessibility bridge has one started through the X server (dbus-launch
# --autolaunch): a fork of the starting editor, whose daemons outlive it.
bus=()
if command -v dbus-run-session >/dev/null; then
    bus=(dbus-run-session --)
fi

cd "$work" || exit 1
QT_QPA_PLATFORM=xcb "${bus[@]}" "$editor" >"$work/editor.log" 2>&1 &
app=$!

# What the editor and what it started are doing, for a start that hangs.
tell_state() {
    echo "the editor's processes and threads:"
    local pids=$app children
    children=$(pgrep -P "$app" || true)
    for child in $children; do
        pids="$pids $child $(pgrep -P "$child" | tr '\n' ' ')"
    done
    for pid in $pids; do
        ps -L -o pid=,tid=,stat=,wchan:32=,etime=,args= -p "$pid" 2>/dev/null
    done
}

if ! "$closer" "Редактор уровней" "$bound" "$app"; then
    tell_state
    cat "$work/editor.log"
    exit 1
fi

for _ in $(seq 100); do
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$app" 2>/dev/null; then
    echo "the editor did not end after its main window was closed"
    tell_state
    exit 1
fi
wait "$app"
rc=$?
cat "$work/editor.log"
echo "editor exit code: $rc"
[ "$rc" -eq 0 ]
