#!/usr/bin/env bash
# The built editor as a screen reader meets it: a real X server, a D-Bus
# session with the AT-SPI bus and registry, and an AT-SPI client
# (screenreader_client.py) that reads the editor's objects and events and
# types at it. Exits 77, which ctest counts as skipped, only where the bus
# cannot start.
set -u
editor=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
here=$(cd "$(dirname "$0")" && pwd)
# The X server is in_xvfb.sh's, started around this script.
if [ -z "${EDITOR_IN_XVFB:-}" ]; then
    EDITOR_IN_XVFB=1 exec "$here/in_xvfb.sh" "$0" "$@"
fi
work=$(mktemp -d)
bus_pid=
trap '[ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null; rm -rf "$work"' EXIT

# The AT-SPI services are started by the bus on demand, with this
# environment (the display above); their output stays in the log.
if ! out=$(dbus-launch --sh-syntax 2>"$work/bus.log"); then
    echo "SKIPPED: the D-Bus session bus does not start here: $(cat "$work/bus.log")"
    exit 77
fi
eval "$out"
bus_pid=$DBUS_SESSION_BUS_PID
if ! dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >"$work/a11y.log" 2>&1; then
    echo "SKIPPED: the AT-SPI bus does not start here: $(cat "$work/a11y.log")"
    exit 77
fi

cd "$work" || exit 1
/usr/bin/python3 "$here/screenreader_client.py" "$editor"
