#!/usr/bin/env bash
# Starts the built editor in a real X server, waits for its main window,
# closes it as a window manager would and expects exit code 0.
set -u
editor=$1
closer=$2
# The X server is in_xvfb.sh's, started around this script.
if [ -z "${EDITOR_IN_XVFB:-}" ]; then
    EDITOR_IN_XVFB=1 exec "$(dirname "$0")/in_xvfb.sh" "$0" "$@"
fi
work=$(mktemp -d)
trap 'kill "$app" 2>/dev/null; rm -rf "$work"' EXIT

cd "$work" || exit 1
QT_QPA_PLATFORM=xcb "$editor" >"$work/editor.log" 2>&1 &
app=$!

"$closer" "Редактор уровней" 20000 || { cat "$work/editor.log"; exit 1; }

for _ in $(seq 100); do
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$app" 2>/dev/null; then
    echo "the editor did not end after its main window was closed"
    exit 1
fi
wait "$app"
rc=$?
cat "$work/editor.log"
echo "editor exit code: $rc"
[ "$rc" -eq 0 ]
