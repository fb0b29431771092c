#!/usr/bin/env bash
# A second `./dev run` against the editor's own start: both from the start to
# the main window's first frame on a real X server, as bench_startup measures
# them in the same rounds. Goal: within 1.5x. Run from the source's build
# folder, after a build: ../bench/dev_run.sh [ROUNDS]
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-21}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# The wrapper adds a shell's start to each round, so the figure errs high.
printf '#!/bin/sh\nexec "%s/dev" run\n' "$src" >"$tmp/dev-run"
chmod +x "$tmp/dev-run"
# ./dev run builds and runs $src/build's editor; any build is done before the rounds.
ninja --quiet -C "$src/build" Editor >/dev/null
# bench_startup fails on a goal of its own (the editor's memory, say); this
# bench judges its own ratio, from the figures it printed.
out=$("$src/tests/in_xvfb.sh" bench/bench_startup --rounds "$rounds" "$tmp/dev-run") || true
echo "$out"
editor=$(awk '$1 == "editor" { print $4 }' <<<"$out")
dev=$(awk -v p="$tmp/dev-run" '$1 == p { print $4 }' <<<"$out")
if [ -z "$editor" ] || [ -z "$dev" ]; then
    echo "bench_startup printed no first frame for the editor or ./dev run" >&2
    exit 1
fi
awk -v e="$editor" -v d="$dev" 'BEGIN {
    r = d / e
    printf "./dev run to the first frame %.1f ms, the editor %.1f ms: %.2fx (goal: within 1.5x)\n", d, e, r
    exit r <= 1.5 ? 0 : 1 }'
