#!/usr/bin/env bash
# The file selector and its combo box under real X input: build/fileseldemo
# pops up a selector over a full-screen root dialog on a scratch folder and
# logs its path, list and result. The filter combo box opens with a click,
# draws its list below the selector (past the client area) and, after a pick,
# erases all of it again; a pick re-lists with the other filter; a double
# click enters a folder; Down moves the selection into the path and Enter
# on a file accepts it; Backspace on the list leaves the Hidden box alone
# while Ctrl+H ticks it; Esc and Ctrl+C give no path, Ctrl+O gives the path.
#
# Mouse buttons are held for 150 ms: the toolkit polls the button state once
# a tick. Every check waits for a line of the log.
set -u
: "${BUILD_DIR:?}" "${DISPLAY:?}"
demo=$BUILD_DIR/fileseldemo
work=$(mktemp -d "${TMPDIR:-/tmp}/fileselect-x.XXXXXX")
pid=
failed=0
passed=0
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  if [ "$failed" -ne 0 ]; then
    for f in "$work"/*/log; do
      echo "--- $f"
      cat "$f"
    done
  fi
  rm -rf "$work"
}
trap cleanup EXIT

WAIT_STEPS=400
pass() { passed=$((passed + 1)); }
fail() {
  echo "FAIL: $1"
  failed=$((failed + 1))
}
check() { if eval "$1"; then pass; else fail "$2"; fi; }

log=
count() { grep -cE -- "$1" "$log"; }
wait_for() {
  local want=${2:-1}
  for _ in $(seq "$WAIT_STEPS"); do
    [ "$(count "$1")" -ge "$want" ] && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  [ "$(count "$1")" -ge "$want" ]
}
expect() {
  local pattern=$1 n=1
  shift
  if [ $# -gt 1 ]; then
    n=$1
    shift
  fi
  if wait_for "$pattern" "$n"; then pass; else fail "$1 (no line '$pattern' x$n)"; fi
}

# The scratch tree the selector lists.
tree=$work/tree
mkdir -p "$tree/cars/inner"
for f in a.setup b.setup notes.txt .hidden.setup cars/in.setup; do echo x >"$tree/$f"; done

# start NAME COUNT: the demo in its own folder, COUNT popups, waits for the
# first frame of the first one.
start() {
  local dir=$work/$1
  mkdir -p "$dir"
  log=$dir/log
  : >"$log"
  PATH=/nonexistent "$demo" "$dir" "$tree/" "$2" >"$log" 2>"$dir/stderr" &
  pid=$!
  if ! wait_for '^ready$'; then
    fail "$1: no ready line; stderr: $(cat "$dir/stderr")"
    return 1
  fi
  sleep 0.3
}
finish() {
  local rc
  for _ in $(seq "$WAIT_STEPS"); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  if kill -0 "$pid" 2>/dev/null; then
    fail "$1: still running"
    kill "$pid"
  fi
  wait "$pid"
  rc=$?
  pid=
  check "[ $rc -eq 0 ]" "$1: status $rc"
  check "[ \"\$(count '^exit$')\" -eq 1 ]" "$1: no exit line"
}

geometry() { grep -E "^widget $1 " "$log" | head -n1 | cut -d' ' -f3-; }
centre() {
  local x y w h
  read -r x y w h <<<"$(geometry "$1")"
  echo "$((x + w / 2)) $((y + h / 2))"
}
press_at() { xdotool mousemove "$1" "$2" mousedown 1 sleep 0.15 mouseup 1 sleep 0.1; }
click() {
  local x y
  read -r x y <<<"$(centre "$1")"
  press_at "$x" "$y"
}
# region WxH+X+Y: a digest of the screen there; away: the pointer moved
# out of the way first (an open combo list closes when the pointer leaves).
region() { import -window root -crop "$1" +repage rgb:- 2>/dev/null | md5sum | cut -c1-32; }
away() {
  xdotool mousemove 630 10
  sleep 0.2
  region "$1"
}

# --- The combo box: open, the list below the client area, pick, erased.
if start combo 1; then
  read -r cx cy cw ch <<<"$(geometry client)"
  read -r fx fy fw fh <<<"$(geometry filter)"
  # Below the client area, under the list that opens there.
  below="${fw}x$((fy + fh + 80 - cy - ch))+$fx+$((cy + ch))"
  check '[ $((fy + fh + 80)) -gt $((cy + ch)) ]' "the open list would not pass the client area"
  before=$(away "$below")
  # The pointer stays on the field, above the area looked at.
  click filter
  sleep 0.5
  opened=$(region "$below")
  check '[ "$opened" != "$before" ]' "the open list is not drawn below the client area"
  # The second entry, "All files (*.*)", lies in the list's second row.
  press_at "$((fx + 20))" "$((fy + fh + 18))"
  expect '^filter 1$' "the pick did not select All files"
  expect '^entries [0-9]+ \.\.$' 2 "the pick did not re-list"
  sleep 0.5
  check '[ "$(away "$below")" = "$before" ]' "the list's area past the client area was not erased whole"
  xdotool key Escape
  expect '^result none$' "Esc gave a path"
  finish combo
fi

# --- The list: a double click enters a folder, Down puts the next entry
# into the path, Enter on a file accepts it.
if start list 1; then
  expect "^path \[$tree/\]$" "the start path"
  xdotool key Down
  expect "^path \[$tree/cars/\]$" "Down did not put the folder into the path"
  read -r x y <<<"$(centre files)"
  read -r lx ly lw lh <<<"$(geometry files)"
  # The second row (12 pixels high in the built-in skin) is "cars".
  xdotool mousemove "$((lx + 30))" "$((ly + 4 + 18))" mousedown 1 sleep 0.12 mouseup 1 sleep 0.08 \
    mousedown 1 sleep 0.12 mouseup 1
  expect '^activate files 1$' "the double click did not activate cars"
  expect '^entries 3 \.\.$' "cars/ is not listed (.., inner, in.setup)"
  check '[ "$(count "^activate files")" -eq 1 ]' "one double click activated $(count "^activate files") times"
  xdotool key Down Down
  expect "^path \[$tree/cars/in.setup\]$" "Down Down did not reach in.setup"
  xdotool key Return
  expect "^result \[$tree/cars/in.setup\]$" "Enter on a file did not accept it"
  finish list
fi

# --- Keys: Backspace on the list is no Ctrl+H; Ctrl+C and Esc cancel,
# Ctrl+O accepts, whatever has the focus.
if start keys 3; then
  n0=$(grep -E '^entries ' "$log" | tail -n1)
  xdotool key BackSpace
  sleep 0.5
  check '[ "$(grep -E "^entries " "$log" | tail -n1)" = "$n0" ]' "Backspace re-listed (Hidden toggled)"
  xdotool key ctrl+h
  expect '^entries 5 ' "Ctrl+H did not list the hidden file"
  xdotool key ctrl+c
  expect '^result none$' "Ctrl+C gave a path"
  expect '^ready$' 2 "the second popup did not start"
  sleep 0.3
  click path
  xdotool key End
  xdotool type --delay 40 'new'
  expect "^path \[$tree/new\]$" "typing did not reach the path box"
  xdotool key ctrl+o
  expect "^result \[$tree/new\]$" "Ctrl+O with the focus on the path box"
  expect '^ready$' 3 "the third popup did not start"
  sleep 0.3
  click cancel
  expect '^result none$' 2 "Cancel gave a path"
  finish keys
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
