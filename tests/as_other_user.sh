#!/usr/bin/env bash
# Runs a test program as a user other than root, for what file modes do,
# which root's reads pass by: run by root, as nobody, with a home of its own;
# run by anyone else, as it is. Skipped (77) when nobody cannot reach the
# program.
set -u
if [ "$(id -u)" != 0 ]; then
    "$@"
    exit
fi
command -v setpriv >/dev/null || { echo "no setpriv"; exit 77; }
as_nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups)
"${as_nobody[@]}" test -x "$1" || { echo "nobody cannot run $1"; exit 77; }
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
chown 65534 "$home"
HOME=$home XDG_RUNTIME_DIR=$home "${as_nobody[@]}" "$@"
