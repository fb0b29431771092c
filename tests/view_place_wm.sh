#!/usr/bin/env bash
# Under a real window manager (openbox, in an X server of its own): ">>"
# opens the picture view where its frame covers at most a tenth of the main
# window's frame when the screen has room for that, and inside the screen,
# as X reports the frames. Given x11pixel, it zooms the view to 400 %: the
# frame stays inside the screen, and the last cell, scrolled into view by
# the wheel, changes its picture when clicked there.
#   view_place_wm.sh EDITOR [WIDTHxHEIGHT [X11PIXEL]]
# Skipped (77) where openbox or the X tools are missing.
set -u
editor=$(realpath "$1")
size=${2:-2560x1440}
pixel=${3:+$(realpath "$3")}
for tool in Xvfb openbox xdotool xwininfo xprop; do
    command -v "$tool" >/dev/null || { echo "no $tool"; exit 77; }
done
work=$(mktemp -d)
trap 'kill "$app" "$wm" "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
app= wm=

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
openbox --sm-disable >"$work/wm.log" 2>&1 &
wm=$!
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done

cd "$work" || exit 1
bus=()
command -v dbus-run-session >/dev/null && bus=(dbus-run-session --)
QT_QPA_PLATFORM=xcb "${bus[@]}" "$editor" >"$work/editor.log" 2>&1 &
app=$!

# A top-level window's frame as "x y width height", from its client's place
# and the frame extents the window manager set.
frame() {
    local id=$1 x y w h extents l r t b
    x=$(xwininfo -id "$id" | sed -n 's/.*Absolute upper-left X: *//p')
    y=$(xwininfo -id "$id" | sed -n 's/.*Absolute upper-left Y: *//p')
    w=$(xwininfo -id "$id" | sed -n 's/.*Width: *//p')
    h=$(xwininfo -id "$id" | sed -n 's/.*Height: *//p')
    extents=$(xprop -id "$id" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
    IFS=, read -r l r t b <<<"${extents:-0,0,0,0}"
    echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

# A window's own size, without its frame, as "width height".
client_size() {
    xwininfo -id "$1" | sed -n 's/.*Width: *//p; s/.*Height: *//p' | paste -sd ' '
}

# Whether the frame "X Y WIDTH HEIGHT" lies inside the screen.
inside_screen() {
    [ "$1" -ge 0 ] && [ "$2" -ge 0 ] && [ $(($1 + $3)) -le "$sw" ] && [ $(($2 + $4)) -le "$sh" ]
}

# The visible window named NAME, waited for a tenth of a second at a time
# up to SECONDS while the editor runs; a start under load (a sanitizer build
# on a busy machine) may take long, and a wait must never hang the test.
find_window() { # NAME SECONDS
    local id
    for _ in $(seq $(($2 * 10))); do
        id=$(xdotool search --limit 1 --onlyvisible --name "$1" 2>/dev/null)
        [ -n "$id" ] && { echo "$id"; return 0; }
        kill -0 "$app" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

main=$(find_window '^Редактор уровней' 90) || { echo "no main window"; cat "$work/editor.log"; exit 1; }
sleep 1 # the window manager places and frames it
# ">>"; a click that came before the window took input is given again.
view=
for _ in 1 2 3; do
    timeout 10 xdotool windowactivate --sync "$main" 2>/dev/null
    xdotool mousemove --window "$main" 573 244 click 1
    view=$(find_window '^Form3$' 10) && break
done
[ -n "$view" ] || { echo "no picture view"; cat "$work/editor.log"; exit 1; }
sleep 1

read -r mx my mw mh <<<"$(frame "$main")"
read -r vx vy vw vh <<<"$(frame "$view")"
sw=${size%x*} sh=${size#*x}
echo "screen ${sw}x${sh}; main frame ${mw}x${mh} at $mx,$my; view frame ${vw}x${vh} at $vx,$vy"
ox=$(( (mx + mw < vx + vw ? mx + mw : vx + vw) - (mx > vx ? mx : vx) ))
oy=$(( (my + mh < vy + vh ? my + mh : vy + vh) - (my > vy ? my : vy) ))
cover=0
[ "$ox" -gt 0 ] && [ "$oy" -gt 0 ] && cover=$((ox * oy))
echo "the view covers $cover of the main window's $((mw * mh)) pixels"
status=0
# Room beside or below it (or left, or above): a tenth at most; else only
# inside the screen.
room=0
if [ $((mx + mw + vw)) -le "$sw" ] || [ "$mx" -ge "$vw" ] ||
    [ $((my + mh + vh)) -le "$sh" ] || [ "$my" -ge "$vh" ]; then
    room=1
fi
if [ "$room" -eq 1 ] && [ $((cover * 10)) -gt $((mw * mh)) ]; then
    echo "FAIL: the view covers more than a tenth of the main window"
    status=1
fi
if ! inside_screen "$vx" "$vy" "$vw" "$vh"; then
    echo "FAIL: the view's frame leaves the screen"
    status=1
fi
[ -n "$pixel" ] || exit $status

# The bricks shown (Alt+1), then Ctrl+= six times: 400 %, larger than any
# screen here.
timeout 10 xdotool windowactivate --sync "$view" 2>/dev/null
xdotool key --clearmodifiers alt+1
sleep 0.3
for _ in 1 2 3 4 5 6; do
    xdotool key --clearmodifiers ctrl+equal
    sleep 0.3
done
sleep 1
read -r vx vy vw vh <<<"$(frame "$view")"
echo "at 400 %: view frame ${vw}x${vh} at $vx,$vy"
if ! inside_screen "$vx" "$vy" "$vw" "$vh"; then
    echo "FAIL: at 400 % the view's frame leaves the screen"
    status=1
fi
# The wheel over the drawing, down and right (buttons 5 and 7) to the page's
# end: the page at 400 % is 3548 x 1774, the last cell's centre at 3100,
# 1550 on it, the scroll bars some 14 pixels wide; a cell is 200 x 100.
xdotool mousemove --window "$view" 200 200
sleep 0.3
xdotool click --repeat 40 --delay 20 5
xdotool click --repeat 80 --delay 20 7
sleep 0.5
read -r w h <<<"$(client_size "$view")"
cx=$((3100 - 3548 + w - 14)) cy=$((1550 - 1774 + h - 14))
xdotool mousemove --window "$view" "$cx" "$cy"
sleep 0.5
before=$("$pixel" "$view" "$cx" "$cy")
xdotool click 1
sleep 0.5
after=$("$pixel" "$view" "$cx" "$cy")
# Right of the last column and below the last row the page's background
# shows (Fusion's window colour), so the clicked cell is the last one.
right=$("$pixel" "$view" $((cx + 150)) "$cy")
below=$("$pixel" "$view" "$cx" $((cy + 80)))
echo "the last cell at $cx,$cy: $before before the click, $after after;" \
    "$right right of it, $below below it"
if [ -z "$before" ] || [ "$before" = "$after" ]; then
    echo "FAIL: a click on the last cell at 400 % did not paint it"
    status=1
fi
if [ "$right" != efefef ] || [ "$below" != efefef ]; then
    echo "FAIL: the page was not scrolled to the last cell"
    status=1
fi
# Ctrl+0: the layout's own size again, inside the screen.
xdotool key --clearmodifiers ctrl+0
sleep 1
read -r w h <<<"$(client_size "$view")"
read -r vx vy vw vh <<<"$(frame "$view")"
echo "at 100 % again: view ${w}x${h}, frame ${vw}x${vh} at $vx,$vy"
if [ "$w" -ne 1148 ] || [ "$h" -ne 634 ]; then
    echo "FAIL: at 100 % the view is not 1148 x 634"
    status=1
fi
exit $status
