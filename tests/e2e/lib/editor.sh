# Shared by the end-to-end tests of the editor window (source it): a scratch
# folder per case with the sample car, the editor started there in the
# background, waits for what it draws and writes, and mouse presses held
# until the editor shows them.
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
# start-up error cannot block; the pointer is parked first (lib/window.sh).
start() {
  park
  (cd "$dir" && exec env PATH=/nonexistent "$CARSETUP") >"$dir.out" 2>"$dir.err" &
  pid=$!
}

# wait_drawn, away: the first frame, the pointer out of the way.
. "$SOURCE_DIR/tests/e2e/lib/window.sh"

# wait_change REGION DIGEST: until the region differs from DIGEST.
wait_change() {
  changed_region=$1 changed_from=$2
  wait_until '[ "$(region "$changed_region")" != "$changed_from" ]' "a change of the screen at $1"
}

# wait_file FILE OLD: until FILE's content differs from the copy OLD. The
# editor renames a whole new file into place, so a changed file is whole.
wait_file() {
  changed_file=$1 changed_copy=$2
  wait_until '! cmp -s "$changed_file" "$changed_copy"' "a new $1"
}

# wait_exit: until the editor ends; sets rc (124 when it did not).
wait_exit() {
  local ended=$pid
  pid=
  if wait_until '! kill -0 "$ended" 2>/dev/null' "the end of the editor"; then
    wait "$ended"
    rc=$?
  else
    kill "$ended" 2>/dev/null
    rc=124
  fi
}

# press X Y REGION: the left button down at X Y as the pointer jumps
# there, held until REGION of the screen changes (what the editor shows of
# the press; keep the pointer out of it), then up, and the pointer out of
# the way: the release comes where it happened, so the move drags nothing.
press() {
  local before
  before=$(region "$3")
  xdotool mousemove "$1" "$2" mousedown 1
  wait_change "$3" "$before" || bad "a press at $1 $2 showed nothing at $3"
  xdotool mouseup 1
  away
}

# click_at X Y: a click without a hold, for a button that acts on its
# release: the caller waits for what it does. Clicks are never lost.
click_at() { xdotool mousemove "$1" "$2" click 1; }
