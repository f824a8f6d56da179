#!/usr/bin/env bash
# scripts/check-format, run from copies of it in scratch folders:
#   outside a git checkout it cannot list the sources, and fails saying so
#   (it once passed there, on no files)
#   in a checkout it lists the files that are not laid out as .clang-format
#   says, and fails; with every file laid out it passes, counting them
set -u
: "${SOURCE_DIR:?}"
. "$SOURCE_DIR/tests/e2e/lib/checks.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/checkformat.XXXXXX")
trap 'rm -rf "$work"' EXIT
# git looks for a checkout no higher than the scratch folder.
export GIT_CEILING_DIRECTORIES=$work

# tree DIR: a copy of the script and the layout rules in DIR.
tree() {
  mkdir -p "$1/scripts"
  cp "$SOURCE_DIR/scripts/check-format" "$1/scripts/"
  cp "$SOURCE_DIR/.clang-format" "$1/"
}
# run DIR: the script's output and status, "status N" last.
run() {
  "$1/scripts/check-format" 2>&1
  echo "status $?"
}

tree "$work/plain"
printf 'int f();\n' >"$work/plain/a.cpp"
out=$(run "$work/plain")
check '[ "$(tail -n1 <<<"$out")" = "status 1" ] && grep -q "cannot list" <<<"$out"' \
  "outside a checkout: $out"

tree "$work/repo"
git -C "$work/repo" init -q
printf 'int f();\n' >"$work/repo/good.cpp"
printf 'int   g( ) ;\n' >"$work/repo/bad.h"
out=$(run "$work/repo")
check '[ "$(tail -n1 <<<"$out")" = "status 1" ] && grep -qx "  bad.h" <<<"$out" && ! grep -q good.cpp <<<"$out"' \
  "one file not laid out: $out"
printf 'int g();\n' >"$work/repo/bad.h"
out=$(run "$work/repo")
check '[ "$out" = "$(printf "check-format: 2 files formatted\nstatus 0")" ]' "all laid out: $out"

finish_checks
