#!/usr/bin/env bash
# Checks what installing the editor puts on a machine.
#   install_check.sh install CMAKE BUILDDIR
#       `cmake --install` into a scratch prefix, then checks the files.
#   install_check.sh deb CPACK BUILDDIR E2E_SCRIPT X11CLOSE
#       `cpack -G DEB` into a scratch directory, checks the package's fields
#       and files, then starts the packaged binary under Xvfb.
set -u
mode=$1
tool=$2
build=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

name=brick-level-editor
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Width and height of a PNG, from its header.
png_size() {
    od -An -tu1 -j16 -N8 "$1" |
        awk '{ printf "%dx%d", (($1*256+$2)*256+$3)*256+$4, (($5*256+$6)*256+$7)*256+$8 }'
}

# The installed tree under PREFIX: binary, menu entry, icons, and the names
# the entry refers to.
check_tree() {
    local prefix=$1
    local bin=$prefix/bin/$name
    local desktop=$prefix/share/applications/$name.desktop
    local icons=$prefix/share/icons/hicolor

    [ -x "$bin" ] || fail "$bin missing or not executable"
    [ "$(head -c4 "$bin" 2>/dev/null | od -An -c | tr -d ' ')" = '177ELF' ] ||
        fail "$bin is no ELF executable"

    if [ -f "$desktop" ]; then
        grep -qx 'Type=Application' "$desktop" || fail "desktop entry: no Type=Application"
        grep -qx 'Name=Level editor' "$desktop" || fail "desktop entry: wrong Name"
        grep -qx 'Name\[ru\]=Редактор уровней' "$desktop" || fail "desktop entry: wrong Name[ru]"
        grep -q '^Comment=.' "$desktop" || fail "desktop entry: no Comment"
        grep -qx 'Terminal=false' "$desktop" || fail "desktop entry: not Terminal=false"
        grep -qx 'Categories=Game;Development;' "$desktop" || fail "desktop entry: wrong Categories"
        local exec icon
        exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
        icon=$(sed -n 's/^Icon=//p' "$desktop")
        [ -n "$exec" ] && [ -x "$prefix/bin/$exec" ] ||
            fail "desktop entry: Exec=$exec is not an installed program"
        [ -n "$icon" ] && [ -f "$icons/scalable/apps/$icon.svg" ] ||
            fail "desktop entry: Icon=$icon is not an installed icon"
        if command -v desktop-file-validate >/dev/null; then
            desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
        else
            echo "desktop-file-validate not installed; entry not validated"
        fi
    else
        fail "$desktop missing"
    fi

    # The level tool runs where no display is.
    [ -x "$prefix/bin/skd" ] || fail "$prefix/bin/skd missing or not executable"
    case $(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/skd" --version 2>&1) in
    "skd "[0-9]*) ;;
    *) fail "$prefix/bin/skd --version does not answer with no display" ;;
    esac

    local size
    for size in 64 256; do
        local png=$icons/${size}x${size}/apps/$name.png
        if [ -f "$png" ]; then
            [ "$(png_size "$png")" = "${size}x${size}" ] ||
                fail "$png is $(png_size "$png"), not ${size}x${size}"
        else
            fail "$png missing"
        fi
    done
    grep -q '<svg' "$icons/scalable/apps/$name.svg" 2>/dev/null ||
        fail "$icons/scalable/apps/$name.svg missing or no SVG"
}

case $mode in
install)
    "$tool" --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 ||
        { cat "$work/install.log"; fail "cmake --install failed"; }
    check_tree "$work/prefix"
    # The installed program is the editor the build made, under its new name.
    cmp -s "$build/ui/Editor" "$work/prefix/bin/$name" ||
        fail "installed binary differs from $build/ui/Editor"
    ;;
deb)
    e2e=$4
    closer=$5
    "$tool" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
        { cat "$work/cpack.log"; fail "cpack failed"; }
    debs=("$work"/out/*.deb)
    if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
        fail "expected one .deb, found: ${debs[*]}"
    else
        deb=${debs[0]}
        field() { dpkg-deb -f "$deb" "$1"; }
        [ "$(field Package)" = "$name" ] || fail "Package is '$(field Package)'"
        [ -n "$(field Maintainer)" ] || fail "no Maintainer"
        [ -n "$(field Section)" ] || fail "no Section"
        [ -n "$(field Description)" ] || fail "no Description"
        # Derived from the binary's libraries, not written by hand.
        field Depends | grep -q 'libqt6widgets6' ||
            fail "Depends lacks Qt's widgets library: '$(field Depends)'"

        dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb -x failed"
        check_tree "$work/root/usr"
        stray=$(cd "$work/root" && find . -type f ! -path './usr/bin/*' ! -path './usr/share/*')
        [ -z "$stray" ] || fail "files outside usr/bin and usr/share: $stray"

        "$e2e" "$work/root/usr/bin/$name" "$closer" ||
            fail "the packaged editor did not start and end cleanly"
    fi
    ;;
*)
    echo "unknown mode: $mode"
    exit 2
    ;;
esac

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "all checks passed"
