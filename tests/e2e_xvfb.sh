#!/usr/bin/env bash
# Starts the built editor in a real X server, waits for its main window,
# closes it as a window manager would and expects exit code 0.
set -u
editor=$1
closer=$2
work=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null; kill "$app" 2>/dev/null; rm -rf "$work"' EXIT

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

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
