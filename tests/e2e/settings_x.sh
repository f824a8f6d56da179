#!/usr/bin/env bash
# The editor window and the files it reads and writes back, on a private X
# display (no xmessage on PATH, so no message box can block):
#   car.ini or setup.cfg as a FIFO, a device node, a link to a device, a
#   dangling link, a link loop or a folder: refused before the window
#   opens, without hanging, one line naming it, status 1, nothing written;
#   so is either file when it is some GB large, and setup.cfg with a NUL
#   setup.cfg that cannot be written when the editor closes (file size
#   limit, full file system): one line on stderr, status 1, the old file
#   byte for byte, no temporary file left; after a failed Write the tree
#   is written once more at the end, and its failure said as well
set -u
: "${CARSETUP:?}" "${BUILD_DIR:?}" "${SOURCE_DIR:?}" "${DISPLAY:?}"
. "$SOURCE_DIR/tests/e2e/lib/checks.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/carsetup-settings-x.XXXXXX")
pid=
mounted=
cleanup() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
  [ -n "$mounted" ] && umount "$mounted" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# fresh NAME [PARENT]: the case folder PARENT/NAME (PARENT defaults to the
# scratch folder) with the sample car and settings for full screen without
# sound, whose comment and section "car" must survive every write; the
# editor's stderr and the first setup.cfg are kept in the scratch folder.
fresh() {
  dir=${2:-$work}/$1
  errfile=$work/$1.err
  cfg_before=$work/$1.cfg
  mkdir -p "$dir"
  test_car "$dir"
  cp "$dir/setup.cfg" "$cfg_before"
}

# The editor in $dir in the background; its stderr goes through a pipe to
# a reader of its own (errpid), so a file size limit (ULIMIT_F) applies to
# the editor's own files only.
start() {
  rm -f "$work/stderr.pipe"
  mkfifo "$work/stderr.pipe"
  cat "$work/stderr.pipe" >"$errfile" &
  errpid=$!
  park
  (cd "$dir" && ulimit -f "${ULIMIT_F:-unlimited}" && exec env PATH=/nonexistent "$CARSETUP") \
    >/dev/null 2>"$work/stderr.pipe" &
  pid=$!
}

# park, wait_drawn: the pointer out of the way, the first frame.
. "$SOURCE_DIR/tests/e2e/lib/window.sh"

# wait_exit: until the editor ends (killed when it hangs); sets rc (124
# when it hung) and err (its stderr, once the pipe's reader has it all).
wait_exit() {
  local ended=$pid
  pid=
  rc=124
  if wait_until '! kill -0 "$ended" 2>/dev/null' "the end of the editor"; then
    wait "$ended"
    rc=$?
  else
    kill -9 "$ended" 2>/dev/null
    wait "$ended"
  fi
  wait "$errpid"
  err=$(cat "$errfile" 2>/dev/null)
}

one_line() {
  local lines
  lines=$(printf '%s\n' "$err" | grep -c .)
  check '[ "$lines" -eq 1 ]' "$2: $lines lines on stderr: $err"
  case $err in *"$1"*) ok ;; *) bad "$2: stderr does not say '$1': $err" ;; esac
}

# special, text_of, listing and the kinds this system can make.
. "$SOURCE_DIR/tests/e2e/lib/irregularfiles.sh"

# --- car.ini and setup.cfg of each kind: the window never opens.
for file in car.ini setup.cfg; do
  for kind in $kinds; do
    fresh "$file-$kind"
    rm "$dir/$file"
    special "$file" "$kind"
    before=$(listing)
    start
    wait_exit
    check '[ "$rc" -eq 1 ]' "$file $kind: status $rc ($err)"
    one_line "$file $(text_of "$kind"); nothing changed" "$file $kind"
    check '[ "$(listing)" = "$before" ]' "$file $kind: the folder changed: $(listing)"
  done
done

# --- car.ini and setup.cfg of some GB (sparse): refused before they are
# read, as files that cannot be read (setup.cfg used to give a window with
# the built-in settings, and a refused write at the end).
for file in car.ini setup.cfg; do
  fresh "$file-huge"
  truncate -s 4G "$dir/$file"
  before=$(listing)
  start
  wait_exit
  check '[ "$rc" -eq 1 ]' "$file huge: status $rc ($err)"
  limit=16
  [ "$file" = car.ini ] && limit=256
  one_line "$file is too large (more than $limit MB); nothing changed" "$file huge"
  check '[ "$(listing)" = "$before" ]' "$file huge: the folder changed: $(listing)"
done

# --- A NUL byte in setup.cfg, which Allegro would write back cut there.
fresh setup.cfg-nul
printf '[other]\nju\0nk = 1\n' >>"$dir/setup.cfg"
before=$(listing)
start
wait_exit
check '[ "$rc" -eq 1 ]' "setup.cfg NUL: status $rc ($err)"
one_line "setup.cfg line 14: holds a NUL byte; nothing changed" "setup.cfg NUL"
check '[ "$(listing)" = "$before" ]' "setup.cfg NUL: the folder changed: $(listing)"

# closes DESCRIPTION: starts the editor, closes it with Ctrl+X, expects the
# settings write to fail with MESSAGE and everything else as it was.
closes_failing() {
  local what=$1 message=$2
  local before
  before=$(listing)
  start
  if ! wait_drawn; then
    wait_exit
    bad "$what: the editor did not draw its window: $err"
    return
  fi
  xdotool key ctrl+x
  wait_exit
  check '[ "$rc" -eq 1 ]' "$what: status $rc ($err)"
  one_line "$message" "$what"
  check 'cmp -s "$dir/setup.cfg" "$cfg_before"' "$what: setup.cfg changed"
  check '[ "$(listing)" = "$before" ]' "$what: the folder changed: $(listing)"
}

# --- A file size limit the new setup.cfg does not fit into (SIGXFSZ at its
# default in the editor's shell).
fresh sizelimit
ULIMIT_F=0 closes_failing "file size limit" \
  "cannot write setup.cfg: File too large; the old file is kept"

# --- The same limit after a Write that failed: the tree, still changed, is
# written once more at the end, and that failure is said too (car.ini,
# setup.cfg) with status 1.
fresh writelimit
before=$(listing)
ULIMIT_F=0 start
if ! wait_drawn; then
  wait_exit
  bad "write under the limit: the editor did not draw its window: $err"
else
  # The message window that says so holds the input until its OK: centred
  # on the screen, it changes the middle of it.
  mid=408x4+120+238
  mid0=$(region $mid)
  xdotool key ctrl+w
  wait_until '[ "$(region $mid)" != "$mid0" ]' "the message window" || bad "the failed Write showed no message"
  xdotool key Return
  wait_until '[ "$(region $mid)" = "$mid0" ]' "the message window gone" || bad "the message window stayed"
  xdotool key ctrl+x
  wait_exit
  check '[ "$rc" -eq 1 ]' "write under the limit: status $rc ($err)"
  for line in "Write car.ini: Could not write car.ini: File too large" \
    "cannot write setup.cfg: File too large; the old file is kept" \
    "cannot write car.ini: File too large; the old file is kept"; do
    case $err in *"$line"*) ok ;; *) bad "write under the limit: stderr does not say '$line': $err" ;; esac
  done
  check 'cmp -s "$dir/car.ini" "$SOURCE_DIR/examples/car/car.ini"' "write under the limit: car.ini changed"
  check 'cmp -s "$dir/setup.cfg" "$cfg_before"' "write under the limit: setup.cfg changed"
  check '[ "$(listing)" = "$before" ]' "write under the limit: the folder changed: $(listing)"
fi

# --- A full file system: the new text needs more room than is left.
mnt=$work/small
mkdir -p "$mnt"
if ! mount -t tmpfs -o size=16k,nr_inodes=64 carsetup-test "$mnt" 2>/dev/null; then
  echo "SKIP: no small file system can be mounted here; the full-disk case is left out"
else
  mounted=$mnt
  fresh full "$mnt"
  # Fill what is left, so that not one more block fits.
  dd if=/dev/zero of="$mnt/fill" bs=1k 2>/dev/null
  closes_failing "full disk" "cannot write setup.cfg: No space left on device; the old file is kept"
fi

finish_checks
