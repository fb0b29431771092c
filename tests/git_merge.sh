#!/usr/bin/env bash
# Levels files in a real git repository set up by `skd git-setup`: branches
# that change different cells of one level merge cell by cell, a cell both
# changed differently conflicts and is named, and a diff's hunks name their
# level. skd runs from a folder whose name the shell would take apart, so
# that git's driver lines must quote it.
#   git_merge.sh SKD
# Exits 77, which ctest counts as skipped, only where git is not installed.
set -u
built=$1
if ! command -v git >/dev/null; then
    echo "git is not installed (tools/packages.sh installs it): skipped"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Nothing of the user's own git settings, and no repository above the scratch folder.
export GIT_CONFIG_GLOBAL=/dev/null GIT_CONFIG_NOSYSTEM=1 GIT_CEILING_DIRECTORIES=$work
export GIT_AUTHOR_NAME=test GIT_AUTHOR_EMAIL=test@example.invalid
export GIT_COMMITTER_NAME=test GIT_COMMITTER_EMAIL=test@example.invalid
export LC_ALL=C.UTF-8

bin="$work/it's \"%A\" \$(false) %%"
mkdir "$bin"
cp "$built" "$bin/skd"
skd=$bin/skd

# poke FILE OFFSET CODE: one byte of a file set in place.
poke() {
    printf "\\$(printf '%03o' "$3")" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}
# The byte at OFFSET of FILE, as a number.
peek() {
    od -An -tu1 -j"$2" -N1 "$1" | tr -d ' '
}
# Offsets of level 1's cells and parameters in a set.
brick() { echo $((416 + 16 + $1 * 16 + $2)); }
bonus() { echo $((416 + 272 + $1 * 8 + $2)); }
param() { echo $((416 + 400 + $1)); }

# Outside a work tree it refuses and names the folder.
mkdir "$work/loose"
out=$(cd "$work/loose" && "$skd" git-setup 2>&1)
status=$?
[ $status -eq 1 ] || fail "git-setup outside a work tree: exit $status"
[ "$out" = "$work/loose: not in a git work tree" ] || fail "git-setup outside a work tree said: $out"

repo=$work/repo
mkdir "$repo"
cd "$repo" || exit 1
git init -q -b main . || exit 1
"$skd" git-setup >/dev/null || fail "git-setup failed"
# Again, from a folder inside, finds the same line and adds none.
mkdir sub
(cd sub && "$skd" git-setup) | grep -qx "$repo/.gitattributes: \*.skd diff=skd merge=skd is there already" ||
    fail "a second git-setup did not find its line"
[ "$(cat .gitattributes)" = '*.skd diff=skd merge=skd' ] ||
    fail ".gitattributes holds: $(cat .gitattributes)"

# Two levels: the first with a name and some bricks, the second empty.
head -c 832 /dev/zero >levels.skd
printf 'first' | dd of=levels.skd conv=notrunc status=none
poke levels.skd 16 1
poke levels.skd 17 2
git add .gitattributes levels.skd
git commit -qm base || exit 1

# Different cells of level 1 on two branches.
git checkout -qb bricks
poke levels.skd "$(brick 2 5)" 4
git commit -qam bricks
git checkout -qb bonuses main
poke levels.skd "$(bonus 3 1)" 1
poke levels.skd "$(param 1)" 50
git commit -qam bonuses
git checkout -q bricks
if git merge -q --no-edit bonuses >"$work/merge.out" 2>&1; then
    git show main:levels.skd >"$work/expected.skd"
    poke "$work/expected.skd" "$(brick 2 5)" 4
    poke "$work/expected.skd" "$(bonus 3 1)" 1
    poke "$work/expected.skd" "$(param 1)" 50
    cmp -s levels.skd "$work/expected.skd" ||
        fail "the merge is not both branches' cells: $("$skd" diff "$work/expected.skd" levels.skd)"
else
    fail "disjoint changes did not merge: $(cat "$work/merge.out")"
fi

# The same cell changed differently.
git checkout -qb red
poke levels.skd "$(brick 7 9)" 2
git commit -qam red
git checkout -qb green bricks
poke levels.skd "$(brick 7 9)" 5
poke levels.skd "$(brick 0 0)" 3
git commit -qam green
if git merge --no-edit red >"$work/merge.out" 2>&1; then
    fail "a cell changed on both sides merged"
else
    grep -qx 'level 1, bricks row 7 column 9: base 0, ours 5, theirs 2' "$work/merge.out" ||
        fail "the conflict is not named: $(cat "$work/merge.out")"
    grep -q 'CONFLICT.*levels.skd' "$work/merge.out" || fail "git saw no conflict: $(cat "$work/merge.out")"
    [ "$(peek levels.skd "$(brick 7 9)")" = 5 ] || fail "the conflicting cell is not ours"
    [ "$(peek levels.skd "$(brick 0 0)")" = 3 ] || fail "ours' other change is gone"
    git ls-files -u levels.skd | grep -q . || fail "levels.skd is not left unmerged"
fi
git merge --abort

# A diff's hunk names the level it is in.
poke levels.skd "$(brick 10 3)" 6
git diff levels.skd >"$work/diff.out"
grep -qE '^@@ -[0-9,]+ \+[0-9,]+ @@ level 1$' "$work/diff.out" ||
    fail "no hunk header names level 1: $(cat "$work/diff.out")"
grep -qE '^\+ +0 +0 +0 +6 ' "$work/diff.out" || fail "the diff does not show the row: $(cat "$work/diff.out")"

[ $failures -eq 0 ] && echo "git merges and diffs levels files through skd"
exit $((failures > 0))
