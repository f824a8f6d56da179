#!/usr/bin/env bash
# The command-line mode of the real binary, as batch use runs it: no X
# display and no xmessage on PATH. A setup file written by the project's
# writer is applied to car.ini; bad setup files, an unreadable car.ini and a
# failing write are refused with status 1, one line on stderr, and car.ini
# byte for byte as it was.
set -u
: "${CARSETUP:?}" "${BUILD_DIR:?}" "${SOURCE_DIR:?}"
. "$SOURCE_DIR/tests/e2e/lib/checks.sh"
data=$SOURCE_DIR/tests/e2e/data
tool=$BUILD_DIR/setuptool
work=$(mktemp -d "${TMPDIR:-/tmp}/carsetup-e2e.XXXXXX")
trap 'rm -rf "$work"' EXIT


# fresh NAME: a case folder holding the fixture car.
fresh() {
  dir=$work/$1
  mkdir -p "$dir"
  cp "$data/car.ini" "$dir/car.ini"
}

# carsetup ARGS... in $dir; sets rc and err (stderr text).
carsetup() {
  (cd "$dir" && env -u DISPLAY PATH=/nonexistent "$CARSETUP" "$@") >"$dir.out" 2>"$dir.err"
  rc=$?
  err=$(cat "$dir.err")
}

expect_rc() { [ "$rc" -eq "$1" ] && ok || bad "$2: status $rc, expected $1 (stderr: $err)"; }
expect_same() { cmp -s "$1" "$2" && ok || { bad "$3: $1 differs from $2"; diff "$2" "$1" | head -20; }; }
expect_files() {
  local have
  have=$(cd "$dir" && ls -A | tr '\n' ' ')
  [ "$have" = "$1" ] && ok || bad "$2: folder holds '$have', expected '$1'"
}
expect_one_line() {
  local lines
  lines=$(printf '%s\n' "$err" | grep -c .)
  [ "$lines" -eq 1 ] && ok || bad "$2: $lines lines on stderr: $err"
  case $err in *"$1"*) ok ;; *) bad "$2: stderr does not name $1: $err" ;; esac
}

good_content() { for _ in $(seq 28); do printf '\x02\x00\x00\x00ab'; done; }

# A saved setup applied: exactly the 28 keys change, further arguments are
# ignored, the tree text format is written, nothing else is left behind.
fresh apply
"$tool" write "$dir/race.setup" "$data/setup-source.ini" || bad "setuptool write failed"
carsetup race.setup ignored.setup --also-ignored
expect_rc 0 "apply"
[ -z "$err" ] && ok || bad "apply: unexpected stderr: $err"
expect_same "$dir/car.ini" "$data/car-applied.ini" "apply"
expect_files "car.ini race.setup " "apply"

# Names are used by their bytes whatever the locale: a setup file named
# with an accent, or with a byte that is no UTF-8, is written under exactly
# that name with nothing beside it (not a converted name, nor a temporary
# file left behind), and applied from there.
for loc in C C.UTF-8; do
  for name in "caf$(printf '\303\251')" "x$(printf '\377')"; do
    case_name="names-$loc-$(printf %s "$name" | od -An -tx1 | tr -d ' \n')"
    fresh "$case_name"
    both=$(printf '%s\n' car.ini "$name.setup" | sort | tr '\n' ' ')
    LC_ALL=$loc LANG=$loc "$tool" write "$dir/$name.setup" "$data/setup-source.ini" \
      || bad "$case_name: setuptool write failed"
    expect_files "$both" "$case_name: written"
    LC_ALL=$loc LANG=$loc carsetup "$name.setup"
    expect_rc 0 "$case_name: applied"
    expect_same "$dir/car.ini" "$data/car-applied.ini" "$case_name: applied"
    expect_files "$both" "$case_name: applied"
  done
done

# Without car.ini the setup's keys make a new one.
dir=$work/create
mkdir -p "$dir"
cp "$work/apply/race.setup" "$dir/"
carsetup race.setup
expect_rc 0 "create"
expect_same "$dir/car.ini" "$data/car-created.ini" "create"

# Bad setup files change nothing.
fresh bad
cp "$work/apply/race.setup" "$dir/good.setup"
head -c 40 "$dir/good.setup" >"$dir/truncated.setup"
{ printf '\xff\xff\xff\xff'; good_content | tail -c +5; } | "$tool" pack "$dir/negative.setup"
{ printf '\xff\xff\xff\x7f'; good_content | tail -c +5; } | "$tool" pack "$dir/huge-length.setup"
{ printf '\x00\x04\x00\x00'; good_content | tail -c +5; } | "$tool" pack "$dir/long-value.setup"
good_content | head -c 100 | "$tool" pack "$dir/short.setup"
{ good_content; printf 'x'; } | "$tool" pack "$dir/extra.setup"
good_content >"$dir/plain.setup"
: >"$dir/empty.setup"
for f in missing truncated negative huge-length long-value short extra plain empty; do
  carsetup "$f.setup"
  expect_rc 1 "$f.setup"
  expect_one_line "$f.setup" "$f.setup"
  expect_same "$dir/car.ini" "$data/car.ini" "$f.setup"
done
carsetup good.setup
expect_rc 0 "a good file in the same folder"

# A name from the command line is shown escaped: its control characters
# never reach the terminal.
fresh escaped
carsetup "$(printf '\001\033[31mesc.setup')"
expect_rc 1 "escaped name"
expect_one_line 'carsetup: \x01\x1b[31mesc.setup: cannot open: ' "escaped name"
case $err in *$'\033'*) bad "escaped name: an escape character reached stderr: $err" ;; *) ok ;; esac
carsetup "$(printf 'bad\377.setup')"
expect_one_line 'carsetup: bad\xff.setup: cannot open: ' "a name that is no UTF-8"

# A long value stays one value: applied twice (so car.ini is read back in
# between), a name of 300 characters that ends in " fake=1" adds no key.
fresh longname
long=$(printf 'N%.0s' $(seq 300))
{ printf '\x33\x01\x00\x00%s fake=1' "$long"; good_content | tail -c +7; } | "$tool" pack "$dir/long.setup"
carsetup long.setup
carsetup long.setup
expect_rc 0 "long name applied twice"
grep -q "^  name=$long fake=1\$" "$dir/car.ini" && ok || bad "long name: the value was not kept whole"
grep -q '^ *fake=' "$dir/car.ini" && bad "long name: its tail became a key" || ok

# A write that fails (tests run as root, so a size limit makes it fail)
# leaves car.ini whole and no temporary file.
fresh nospace
cp "$work/apply/race.setup" "$dir/"
# stderr goes through a pipe: the size limit would stop a file too.
err=$(cd "$dir" && bash -c 'trap "" XFSZ; ulimit -f 0; exec env -u DISPLAY PATH=/nonexistent "$0" race.setup' \
  "$CARSETUP" 2>&1 >/dev/null)
rc=$?
expect_rc 1 "failing write"
expect_one_line "car.ini" "failing write"
expect_same "$dir/car.ini" "$data/car.ini" "failing write"
expect_files "car.ini race.setup " "failing write"

# A car.ini that exists but cannot be read is never replaced.
dir=$work/unreadable
mkdir -p "$dir/car.ini"
echo keep >"$dir/car.ini/inside"
cp "$work/apply/race.setup" "$dir/"
carsetup race.setup
expect_rc 1 "unreadable car.ini"
expect_one_line "car.ini" "unreadable car.ini"
[ "$(cat "$dir/car.ini/inside")" = keep ] && ok || bad "unreadable car.ini: its contents changed"
# The editor window refuses it too, before it starts the toolkit: a Write
# or a loaded setup would otherwise replace the car with the editor's keys.
rm "$dir/race.setup"
carsetup
expect_rc 1 "window on an unreadable car.ini"
expect_one_line "car.ini is a folder" "window on an unreadable car.ini"
expect_files "car.ini " "window on an unreadable car.ini"

# A car.ini the tree would not write back as it was read (a tenth level of
# sections moves the lines after it up a level, a NUL byte cuts its name) is
# refused by both modes, naming the line, and stays byte for byte as it was.
dir=$work/lossy
mkdir -p "$dir"
cp "$work/apply/race.setup" "$dir/"
{
  cat "$data/car.ini"
  for i in $(seq 10); do printf 'l%d\n{\n' "$i"; done
  printf 'x=1\n'
  for i in $(seq 10); do printf '}\n'; done
} >"$dir/deep.ini"
deep_line=$(($(wc -l <"$data/car.ini") + 20))
{ cat "$data/car.ini"; printf 'ma\0ss=1180\r\n'; } >"$dir/nul.ini"
nul_line=$(($(wc -l <"$data/car.ini") + 1))
for c in "deep:$deep_line:sections nest deeper than 9 levels" "nul:$nul_line:holds a NUL byte"; do
  name=${c%%:*}
  rest=${c#*:}
  line=${rest%%:*}
  cp "$dir/$name.ini" "$dir/car.ini"
  carsetup race.setup
  expect_rc 1 "$name car.ini applied"
  expect_one_line "car.ini line $line: ${rest#*:}" "$name car.ini applied"
  expect_same "$dir/car.ini" "$dir/$name.ini" "$name car.ini applied"
  # The window refuses it before it starts the toolkit, display or not.
  carsetup
  expect_rc 1 "window on a $name car.ini"
  expect_one_line "car.ini line $line: ${rest#*:}" "window on a $name car.ini"
  expect_same "$dir/car.ini" "$dir/$name.ini" "window on a $name car.ini"
done
expect_files "car.ini deep.ini nul.ini race.setup " "lossy car.ini"

# Without an argument the editor window is wanted, which cannot start
# without a display: the start-up error on stderr, status 1, and neither
# car.ini nor a settings file touched.
fresh window
carsetup
expect_rc 1 "no argument"
expect_one_line "Error: initializing Allegro!" "no argument"
expect_same "$dir/car.ini" "$data/car.ini" "no argument"
expect_files "car.ini " "no argument"

finish_checks
