#!/usr/bin/env bash
# Files that are not what they seem, in command-line mode (no display, no
# xmessage on PATH). car.ini or the .setup file as a FIFO, a device node, a
# link to a device, a dangling link, a link loop or a folder: answered
# without hanging (a blocking open would; timeout ends such a run with 124) with
# one line naming the file and what it is, status 1, and the folder exactly
# as it was; so is a car.ini of some GB. A read-only car.ini is refused for an ordinary user, and a
# write stopped by the file size limit fails cleanly even when the caller
# leaves SIGXFSZ at its default (which ends a process).
set -u
: "${CARSETUP:?}" "${BUILD_DIR:?}" "${SOURCE_DIR:?}"
. "$SOURCE_DIR/tests/e2e/lib/checks.sh"
data=$SOURCE_DIR/tests/e2e/data
work=$(mktemp -d "${TMPDIR:-/tmp}/carsetup-special.XXXXXX")
trap 'rm -rf "$work"' EXIT
# A case that takes longer than this hangs (lib/checks.sh).
answer=$HANG_SECONDS


"$BUILD_DIR/setuptool" write "$work/race.setup" "$data/setup-source.ini" || bad "setuptool write failed"

fresh() {
  dir=$work/$1
  mkdir -p "$dir"
  cp "$data/car.ini" "$dir/car.ini"
  cp "$work/race.setup" "$dir/race.setup"
}

carsetup() {
  (cd "$dir" && exec timeout -s KILL "$answer" env -u DISPLAY PATH=/nonexistent "$CARSETUP" "$@") \
    >"$dir.out" 2>"$dir.err"
  rc=$?
  err=$(cat "$dir.err")
}

expect_rc() { [ "$rc" -eq "$1" ] && ok || bad "$2: status $rc, expected $1 (stderr: $err)"; }
expect_line() {
  local lines
  lines=$(printf '%s\n' "$err" | grep -c .)
  [ "$lines" -eq 1 ] && ok || bad "$2: $lines lines on stderr: $err"
  case $err in *"$1"*) ok ;; *) bad "$2: stderr does not say '$1': $err" ;; esac
}
expect_unchanged() {
  [ "$(listing)" = "$1" ] && ok || bad "$2: the folder changed: $(listing)"
}

# special, text_of, listing and the kinds this system can make.
. "$SOURCE_DIR/tests/e2e/lib/irregularfiles.sh"

for kind in $kinds; do
  # car.ini of that kind, a good setup applied.
  fresh "car-$kind"
  rm "$dir/car.ini"
  special car.ini "$kind"
  before=$(listing)
  carsetup race.setup
  expect_rc 1 "car.ini $kind"
  expect_line "car.ini $(text_of "$kind"); nothing changed" "car.ini $kind"
  expect_unchanged "$before" "car.ini $kind"

  # The setup file of that kind.
  fresh "setup-$kind"
  special x.setup "$kind"
  before=$(listing)
  carsetup x.setup
  expect_rc 1 "x.setup $kind"
  expect_line "x.setup: $(text_of "$kind"); car.ini not changed" "x.setup $kind"
  expect_unchanged "$before" "x.setup $kind"
  cmp -s "$dir/car.ini" "$data/car.ini" && ok || bad "x.setup $kind: car.ini changed"
done

# A car.ini far larger than any car (sparse, so it takes no room): the tree
# reader's memory grows with the file, so it is refused before it is read.
fresh huge
truncate -s 4G "$dir/car.ini"
before=$(listing)
carsetup race.setup
expect_rc 1 "huge car.ini"
expect_line "car.ini is too large (more than 256 MB); nothing changed" "huge car.ini"
expect_unchanged "$before" "huge car.ini"

# A generated car of some 24 MB (many sections) is no stray file: it loads,
# takes the setup and is written back with every section.
fresh large
cp "$dir/car.ini" "$dir/car.head"
awk 'BEGIN { for (i = 0; i < 700000; i++) printf "part%d\n{\n  mass=%d.5\n}\n", i, i }' >>"$dir/car.ini"
(cd "$dir" && exec timeout -s KILL 30 env -u DISPLAY PATH=/nonexistent "$CARSETUP" race.setup) >"$dir.out" 2>"$dir.err"
rc=$?
err=$(cat "$dir.err")
expect_rc 0 "large car.ini"
grep -q '^part699999$' "$dir/car.ini" && ok || bad "large car.ini: the last section was not written back"

# A read-only car.ini in a folder the user may write: refused, as an editor
# refuses it; the user's own writable car.ini in the same place is written.
# Tests run as root, which may write anything, so the run drops to nobody.
fresh readonly
chmod 0711 "$work"
chmod 0777 "$dir"
chmod 0444 "$dir/car.ini"
chmod 0644 "$dir/race.setup"
as_nobody() { setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; }
if [ "$(id -u)" -ne 0 ] || ! as_nobody test -x "$CARSETUP" -a -r "$dir/race.setup" 2>/dev/null; then
  echo "SKIP: cannot run the editor as another user here; the read-only case is left out"
else
  before=$(listing)
  err=$(cd "$dir" && as_nobody timeout -s KILL "$answer" env -u DISPLAY PATH=/nonexistent "$CARSETUP" race.setup 2>&1 >/dev/null)
  rc=$?
  expect_rc 1 "read-only car.ini"
  expect_line "car.ini is read-only; nothing written" "read-only car.ini"
  expect_unchanged "$before" "read-only car.ini"
  cmp -s "$dir/car.ini" "$data/car.ini" && ok || bad "read-only car.ini: car.ini changed"
  chmod 0644 "$dir/car.ini"
  chown nobody "$dir/car.ini"
  err=$(cd "$dir" && as_nobody timeout -s KILL "$answer" env -u DISPLAY PATH=/nonexistent "$CARSETUP" race.setup 2>&1 >/dev/null)
  rc=$?
  expect_rc 0 "car.ini the user owns"
  cmp -s "$dir/car.ini" "$data/car-applied.ini" && ok || bad "car.ini the user owns: not applied"
fi
chmod 0700 "$work"

# A file size limit with SIGXFSZ left at its default: the write fails, the
# message and status follow, no temporary file is left. (stderr goes
# through a pipe: the limit would stop a file too.)
fresh sizelimit
before=$(listing)
err=$(cd "$dir" && bash -c 'trap - XFSZ; ulimit -f 0; exec timeout -s KILL "$1" env -u DISPLAY PATH=/nonexistent "$0" race.setup' \
  "$CARSETUP" "$answer" 2>&1 >/dev/null)
rc=$?
expect_rc 1 "file size limit"
expect_line "cannot write car.ini: File too large; the old file is kept" "file size limit"
expect_unchanged "$before" "file size limit"

finish_checks
