#!/usr/bin/env bash
# Touching the forms and building once must leave nothing to build: every
# file that includes a form's header is compiled again, against the new
# header, in that same build.
#   forms_rebuild.sh SRC CMAKE CXX
# Works on a copy of SRC (the source tree stays untouched) in a build folder
# of its own, with the editor and a program from another folder as the
# headers' users.
set -u
src=$1
cmake=$2
cxx=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Everything but build folders and the history.
mkdir "$work/src"
for entry in "$src"/* "$src"/.[!.]*; do
    [ -e "$entry" ] || continue
    [ "$(basename "$entry")" != .git ] || continue
    [ ! -f "$entry/CMakeCache.txt" ] || continue
    cp -a "$entry" "$work/src/"
done

targets=(Editor bench_memo)
build() { "$cmake" --build "$work/build" -j 4 --target "${targets[@]}" "$@"; }

# No optimisation and no debug information: the build only has to happen.
"$cmake" -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_BUILD_TYPE= -DBUILD_TESTING=OFF >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log"; echo "FAIL: configure"; exit 1; }
build >"$work/build.log" 2>&1 || { cat "$work/build.log"; echo "FAIL: first build"; exit 1; }

# Every form at once: each header must be made again, and every file that
# includes one compiled after it, so that a second build finds nothing to do.
touch "$work"/src/resources/*.ui
build >"$work/build.log" 2>&1 ||
    { cat "$work/build.log"; echo "FAIL: the build after touching the forms"; exit 1; }
failures=0
for form in "$work"/src/resources/*.ui; do
    header=ui_$(basename "$form" .ui).h
    grep -q "Generating $header" "$work/build.log" ||
        { echo "FAIL: touching $(basename "$form") did not make $header again"; failures=$((failures + 1)); }
done
left=$(build 2>&1)
grep -q 'no work to do' <<<"$left" || {
    echo "FAIL: the build after touching the forms left work for the next:"
    echo "$left"
    failures=$((failures + 1))
}
[ "$failures" -eq 0 ] || { cat "$work/build.log"; exit 1; }
echo "every form's header and its users rebuilt in one build"
