#!/usr/bin/env bash
# Checks what installing the editor puts on a machine.
#   install_check.sh install CMAKE BUILDDIR
#       `cmake --install` into a scratch prefix, then checks the files.
#   install_check.sh deb CPACK BUILDDIR E2E_SCRIPT X11CLOSE
#       `cpack -G DEB` into a scratch directory, checks the package's fields
#       and files, runs lintian on it, then starts the packaged binary under
#       Xvfb.
set -u
mode=$1
tool=$2
build=$3
src=$(cd "$(dirname "$0")/.." && pwd)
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

# ./dev installs every checker this script runs; a missing one fails the test.
for tool_needed in groff appstreamcli dpkg-parsechangelog desktop-file-validate; do
    command -v "$tool_needed" >/dev/null || fail "$tool_needed is not installed (./dev installs it)"
done
[ "$mode" != deb ] || command -v lintian >/dev/null ||
    fail "lintian is not installed (./dev installs it)"

# The project's version, as CMake handed it to CPack.
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")

# Debian wants gzip -9n: no file name, no time stamp, best compression.
check_gzip() {
    local gz=$1 header
    header=$(od -An -tu1 -N9 "$gz" | tr -s ' ' | sed 's/^ //')
    case $header in
    "31 139 8 0 0 0 0 0 2") ;;
    *) fail "$gz is not gzip -9n (header: $header)" ;;
    esac
}

# The licence text of the DEP-5 copyright file, unfolded, against LICENSE's.
check_copyright() {
    local copyright=$1
    [ "$(head -n1 "$copyright")" = \
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
        fail "$copyright: not in Debian's machine-readable format"
    grep -qx 'Files: \*' "$copyright" || fail "$copyright: no 'Files: *' paragraph"
    local holder
    holder=$(sed -n 's/^Copyright (c) //p' "$src/LICENSE")
    grep -qx "Copyright: $holder" "$copyright" ||
        fail "$copyright: no 'Copyright: $holder' as in LICENSE"
    sed -n '/^License: Expat$/,/^$/{ /^License:/d; /^$/d; s/^ //; s/^\.$//; p; }' \
        "$copyright" >"$work/license-from-copyright"
    sed -n '/^Permission is hereby granted/,$p' "$src/LICENSE" >"$work/license-text"
    cmp -s "$work/license-from-copyright" "$work/license-text" ||
        fail "$copyright: the Expat licence text is not LICENSE's"
}

# changelog.gz is CHANGELOG.md in Debian's format, every release in it.
check_changelog() {
    local gz=$1
    check_gzip "$gz"
    zcat "$gz" >"$work/changelog"
    local parsed
    if ! parsed=$(dpkg-parsechangelog -l "$work/changelog" 2>&1); then
        fail "dpkg-parsechangelog rejects $gz: $parsed"
        return
    fi
    [ "$(sed -n 's/^Source: //p' <<<"$parsed")" = "$name" ] || fail "$gz: Source is not $name"
    [ "$(sed -n 's/^Version: //p' <<<"$parsed")" = "$version" ] ||
        fail "$gz: newest entry is not version $version"
    local entries releases
    entries=$(dpkg-parsechangelog -l "$work/changelog" --all --format rfc822 | grep -c "^Version: ")
    releases=$(grep -c '^## ' "$src/CHANGELOG.md")
    [ "$entries" -eq "$releases" ] ||
        fail "$gz has $entries entries, CHANGELOG.md $releases releases"
}

# One page for each program; each page is one of man/ and renders without a
# warning. -k and -Tutf8 as man(1) does, for the pages' Russian labels.
check_man_pages() {
    local prefix=$1 page
    for page in "$src"/man/*.1; do
        local gz=$prefix/share/man/man1/$(basename "$page").gz
        if [ -f "$gz" ]; then
            check_gzip "$gz"
            zcat "$gz" | cmp -s - "$page" || fail "$gz is not $page"
        else
            fail "$gz missing"
        fi
    done
    local program
    for program in "$prefix"/bin/*; do
        [ -f "$prefix/share/man/man1/$(basename "$program").1.gz" ] ||
            fail "no manual page for $program"
    done
    for page in "$prefix"/share/man/man1/*.gz; do
        [ -f "$page" ] || continue
        local warnings
        warnings=$(zcat "$page" | groff -k -Tutf8 -ww -z -man 2>&1) ||
            fail "groff failed on $page"
        [ -z "$warnings" ] || fail "groff warns on $page: $warnings"
    done
}

# The one AppStream metadata file: valid, named after its id, which is a
# reverse domain name of the project's own, and holding this release. Sets
# app_id.
check_metainfo() {
    local prefix=$1
    local files=("$prefix"/share/metainfo/*.metainfo.xml)
    if [ ${#files[@]} -ne 1 ] || [ ! -f "${files[0]}" ]; then
        fail "expected one metainfo file in $prefix/share/metainfo, found: ${files[*]}"
        return
    fi
    local metainfo=${files[0]}
    appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
        { cat "$work/appstream.log"; fail "appstreamcli validate rejects $metainfo"; }
    local id
    id=$(sed -n 's:^ *<id>\(.*\)</id>$:\1:p' "$metainfo")
    [ "$(basename "$metainfo")" = "$id.metainfo.xml" ] ||
        fail "$metainfo is not named after its id '$id'"
    # Lower-case domain labels and a name, no hyphens; no reserved top-level
    # domain, which names nobody's project.
    [[ $id =~ ^[a-z][a-z0-9]*(\.[a-z][a-z0-9_]*)+\.[A-Za-z][A-Za-z0-9_]*$ ]] ||
        fail "id '$id' is no reverse domain name"
    case ${id%%.*} in
    example | invalid | localhost | test | local) fail "id '$id' is under a reserved domain" ;;
    esac
    local launchable
    launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
    [ "$launchable" = "$id.desktop" ] ||
        fail "$metainfo: launchable '$launchable' is not the id's menu entry $id.desktop"
    grep -q "<release version=\"$version\"" "$metainfo" ||
        fail "$metainfo: no release $version"
    app_id=$id
}

# The installed tree under PREFIX: binary, metadata, and the menu entry and
# icons named after the metadata's id, and the names the entry refers to;
# manual pages, licence and changelog.
check_tree() {
    local prefix=$1
    local bin=$prefix/bin/$name
    local icons=$prefix/share/icons/hicolor

    [ -x "$bin" ] || fail "$bin missing or not executable"
    [ "$(head -c4 "$bin" 2>/dev/null | od -An -c | tr -d ' ')" = '177ELF' ] ||
        fail "$bin is no ELF executable"

    app_id=
    check_metainfo "$prefix"
    local id=${app_id:-no-id}
    local desktop=$prefix/share/applications/$id.desktop
    local entries
    entries=$(cd "$prefix/share/applications" 2>/dev/null && ls)
    [ "$entries" = "$id.desktop" ] ||
        fail "share/applications holds '$entries', not the one entry $id.desktop"
    # The editor gives its windows the same name (setDesktopFileName); Qt keeps
    # the literal as UTF-16.
    grep -aqP "$(sed 's/\./\\./g; s/\(\\\?.\)/\1\\x00/g' <<<"$id")" "$bin" ||
        fail "$bin does not hold the id $id for its windows"

    if [ -f "$desktop" ]; then
        grep -qx 'Type=Application' "$desktop" || fail "desktop entry: no Type=Application"
        grep -qx 'Name=Level editor' "$desktop" || fail "desktop entry: wrong Name"
        grep -qx 'Name\[ru\]=Редактор уровней' "$desktop" || fail "desktop entry: wrong Name[ru]"
        grep -q '^Comment=.' "$desktop" || fail "desktop entry: no Comment"
        grep -qx 'Terminal=false' "$desktop" || fail "desktop entry: not Terminal=false"
        grep -qx 'Categories=Development;Qt;' "$desktop" || fail "desktop entry: wrong Categories"
        local exec icon
        exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
        icon=$(sed -n 's/^Icon=//p' "$desktop")
        [ -n "$exec" ] && [ -x "$prefix/bin/$exec" ] ||
            fail "desktop entry: Exec=$exec is not an installed program"
        [ "$icon" = "$id" ] || fail "desktop entry: Icon=$icon is not the id $id"
        # On X11 the windows' class is the program's name, not the entry's.
        grep -qx "StartupWMClass=$exec" "$desktop" ||
            fail "desktop entry: StartupWMClass is not the program's name $exec"
        # Not even a hint.
        local said
        said=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate rejects $desktop"
        [ -z "$said" ] || fail "desktop-file-validate on $desktop: $said"
    else
        fail "$desktop missing"
    fi

    # The level tool runs where no display is.
    [ -x "$prefix/bin/skd" ] || fail "$prefix/bin/skd missing or not executable"
    case $(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/skd" --version 2>&1) in
    "skd "[0-9]*) ;;
    *) fail "$prefix/bin/skd --version does not answer with no display" ;;
    esac
    # Its pictures come from a program of its own, found from where skd is.
    local level=$work/level.skd
    head -c 416 /dev/zero >"$level"
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/skd" render "$level" \
        -o "$work/level.png" >"$work/render.log" 2>&1 ||
        fail "$prefix/bin/skd render failed with no display: $(cat "$work/render.log")"
    [ "$(png_size "$work/level.png" 2>/dev/null)" = 80x56 ] ||
        fail "$prefix/bin/skd render did not draw the one level's sheet"

    local size
    for size in 64 256; do
        local png=$icons/${size}x${size}/apps/$id.png
        if [ -f "$png" ]; then
            [ "$(png_size "$png")" = "${size}x${size}" ] ||
                fail "$png is $(png_size "$png"), not ${size}x${size}"
        else
            fail "$png missing"
        fi
    done
    grep -q '<svg' "$icons/scalable/apps/$id.svg" 2>/dev/null ||
        fail "$icons/scalable/apps/$id.svg missing or no SVG"

    check_man_pages "$prefix"
    local doc=$prefix/share/doc/$name
    if [ -f "$doc/copyright" ]; then check_copyright "$doc/copyright"; else fail "$doc/copyright missing"; fi
    if [ -f "$doc/changelog.gz" ]; then check_changelog "$doc/changelog.gz"; else fail "$doc/changelog.gz missing"; fi
}

# Debian's own checker: no error and no warning. An override needs a comment
# above it saying why it is right.
check_lintian() {
    local deb=$1 root=$2
    local overrides=$root/usr/share/lintian/overrides/$name
    if [ -f "$overrides" ]; then
        awk '/^#/ { said = 1; next } /^[[:space:]]*$/ { said = 0; next }
             !said { print FILENAME ":" NR ": override without a reason: " $0; bad = 1 }
             END { exit bad }' "$overrides" || fail "lintian override without a comment"
    fi
    local as_root=()
    [ "$(id -u)" -ne 0 ] || as_root=(--allow-root)
    lintian "${as_root[@]}" "$deb" >"$work/lintian.log" 2>&1
    local rc=$?
    cat "$work/lintian.log"
    grep -q '^[EW]: ' "$work/lintian.log" && fail "lintian reports errors or warnings"
    [ "$rc" -eq 0 ] || fail "lintian exited with $rc"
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
        [ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
        [ "$(field Section)" = editors ] || fail "Section is '$(field Section)'"
        [ "$(field Priority)" = optional ] || fail "Priority is '$(field Priority)'"
        [ -n "$(field Description)" ] || fail "no Description"
        # Derived from the binary's libraries, not written by hand.
        field Depends | grep -q 'libqt6widgets6' ||
            fail "Depends lacks Qt's widgets library: '$(field Depends)'"

        dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb -x failed"
        check_tree "$work/root/usr"
        stray=$(cd "$work/root" && find . -type f ! -path './usr/bin/*' ! -path './usr/share/*' \
            ! -path "./usr/libexec/$name/*")
        [ -z "$stray" ] || fail "files outside usr/bin, usr/libexec/$name and usr/share: $stray"
        # Every file is in md5sums, each with its sum.
        dpkg-deb -e "$deb" "$work/control"
        (cd "$work/root" && md5sum --quiet -c "$work/control/md5sums") ||
            fail "md5sums does not match the files"
        [ "$(wc -l <"$work/control/md5sums")" -eq "$(cd "$work/root" && find . -type f | wc -l)" ] ||
            fail "md5sums does not list every file"
        check_lintian "$deb" "$work/root"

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
