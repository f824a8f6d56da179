# Shared by the end-to-end tests of the editor window (source it): a scratch
# folder per case with the sample car, the editor started there in the
# background, screen digests, bounded waits and held mouse presses.
#
# Sets work, dir, pid, rc and the tally of lib/checks.sh; the caller ends
# with finish_checks.
. "$SOURCE_DIR/tests/e2e/lib/checks.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/carsetup-editor-x.XXXXXX")
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# value FILE PATH: the value at a dotted path of a tree file as the editor
# writes it (one item per line, "{" and "}" on lines of their own).
value() {
  awk -v want="$2" '
    { sub(/^[ \t]+/, ""); sub(/[ \t\r]+$/, "") }
    $0 == "{" { stack[++depth] = last; next }
    $0 == "}" { depth--; next }
    /^;/ || $0 == "" { next }
    {
      name = $0; val = ""; has = 0
      eq = index($0, "=")
      if (eq) { name = substr($0, 1, eq - 1); val = substr($0, eq + 1); has = 1 }
      tilde = index(name, "~")
      if (tilde) name = substr(name, 1, tilde - 1)
      last = name
      path = ""
      for (i = 1; i <= depth; i++) path = path stack[i] "."
      if (has && path name == want) { print val; exit }
    }' "$1"
}

# A case folder with the sample car and settings for full screen, no sound
# and no tooltips.
fresh() {
  dir=$work/$1
  mkdir -p "$dir"
  test_car "$dir"
}

# The editor in $dir, in the background, with no xmessage on PATH so that a
# start-up error cannot block.
start() {
  (cd "$dir" && exec env PATH=/nonexistent "$CARSETUP") >"$dir.out" 2>"$dir.err" &
  pid=$!
}

# region WxH+X+Y: a digest of the screen's pixels there.
region() { import -window root -crop "$1" +repage rgb:- 2>/dev/null | md5sum | cut -c1-32; }

# wait_drawn: until the first frame is on the screen.
. "$SOURCE_DIR/tests/e2e/lib/window.sh"

# wait_change REGION DIGEST: until the region differs from DIGEST (3 s).
wait_change() {
  for _ in $(seq 1 30); do
    [ "$(region "$1")" != "$2" ] && return 0
    sleep 0.1
  done
  return 1
}

# wait_file FILE OLD: until FILE's content differs from the copy OLD (5 s).
wait_file() {
  for _ in $(seq 1 50); do
    cmp -s "$1" "$2" || { sleep 0.2; return 0; }
    sleep 0.1
  done
  return 1
}

# wait_exit SECONDS: until the editor ends; sets rc (124 when it did not).
wait_exit() {
  for _ in $(seq 1 $(($1 * 10))); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      rc=$?
      pid=
      return 0
    fi
    sleep 0.1
  done
  rc=124
}

# A press at X Y, then the pointer goes out of the way. The toolkit polls
# the mouse once a tick, so the move waits until the release has been seen
# (in the same tick it would drag the grip along).
press() { xdotool mousemove "$1" "$2" mousedown 1 sleep 0.15 mouseup 1 sleep 0.2 mousemove 630 470; }

# A held press at X Y, the pointer left where it is.
press_at() { xdotool mousemove "$1" "$2" mousedown 1 sleep 0.15 mouseup 1 sleep 0.2; }
