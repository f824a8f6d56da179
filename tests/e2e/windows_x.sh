#!/usr/bin/env bash
# A framed window under real X input: build/windowdemo (a window on a
# full-screen root dialog) is driven with xdotool and its log checked: a
# press on the title bar in the instant the pointer jumps onto the window
# drags it, a drag on the title bar moves the window, a drag on its
# bottom-right corner resizes it, one on its left edge resizes it from the
# left and stops at the minimum width, the roll-up icon rolls it up to its
# title bar and back, the maximise icon covers the screen and restores it,
# so does a double click on the title, and Esc ends the program with
# status 0.
#
# The first press comes with the pointer's jump onto the window, which
# holds neither the focus (the demo's other button has it) nor the mouse
# (the pointer rested off it): no move reached the window, and only the
# press can tell it where the pointer is. The other drags rest the pointer
# before the press. Every check waits for a line of the log.
set -u
: "${BUILD_DIR:?}" "${DISPLAY:?}"
. "$SOURCE_DIR/tests/e2e/lib/checks.sh"
demo=$BUILD_DIR/windowdemo
work=$(mktemp -d "${TMPDIR:-/tmp}/windows-x.XXXXXX")
log=$work/log
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ "$failed" -ne 0 ] && cat "$log"
  rm -rf "$work"
}
trap cleanup EXIT

WAIT_STEPS=400
# expect_window "X Y W H R M" MESSAGE: until the latest window line says so;
# an earlier line with the same state does not count.
expect_window() {
  for _ in $(seq "$WAIT_STEPS"); do
    [ "$(window)" = "$1" ] && break
    sleep 0.05
  done
  if [ "$(window)" = "$1" ]; then ok; else bad "$2 (window $(window), not $1)"; fi
}

# The last "window" line: X Y W H R M.
window() { grep -E '^window ' "$log" | tail -n1 | cut -d' ' -f2-; }
icon() { grep -E "^icon $1 " "$log" | tail -n1 | cut -d' ' -f3-; }
# drag X Y DX DY: press at (X, Y), move there in four steps, release;
# drag_now: the same with the press in the instant the pointer gets there.
drag() {
  local x=$1 y=$2 dx=$3 dy=$4
  xdotool mousemove "$x" "$y" sleep 0.2
  drag_now "$@"
}
drag_now() {
  local x=$1 y=$2 dx=$3 dy=$4
  xdotool mousemove "$x" "$y" mousedown 1 sleep 0.2
  for i in 1 2 3 4; do
    xdotool mousemove $((x + dx * i / 4)) $((y + dy * i / 4)) sleep 0.05
  done
  xdotool sleep 0.2 mouseup 1 sleep 0.1
}
click_icon() {
  local x y w h
  read -r x y w h <<<"$(icon "$1")"
  xdotool mousemove $((x + w / 2)) $((y + h / 2)) sleep 0.2 mousedown 1 sleep 0.2 mouseup 1
}

: >"$log"
PATH=/nonexistent "$demo" "$work" >"$log" 2>"$work/stderr" &
pid=$!
if ! wait_for '^ready$'; then
  bad "no ready line; stderr: $(cat "$work/stderr")"
  exit 1
fi
expect_window "100 100 240 160 0 0" "the window did not start at (100, 100), 240 x 160"

# Title bar: 4 below the top edge, 18 high.
xdotool mousemove 20 20 sleep 0.2
drag_now 200 113 -60 -40
expect_window "40 60 240 160 0 0" "a press with the jump onto the title bar did not drag it"
drag 140 73 60 40
expect_window "100 100 240 160 0 0" "dragging the title bar back did not move the window"
drag 200 113 60 40
expect_window "160 140 240 160 0 0" "dragging the title bar did not move the window"

# Bottom-right corner, on the right strip's lower end.
drag 398 298 50 30
expect_window "160 140 290 190 0 0" "dragging the corner did not resize the window"

# The left edge dragged far right stops at the minimum width (32: the
# frame and the title bar's room); the right edge stays.
drag 161 230 400 0
expect_window "418 140 32 190 0 0" "the left edge did not stop at the minimum width"
drag 419 230 -258 0
expect_window "160 140 290 190 0 0" "the left edge did not come back"

click_icon min
expect_window "160 140 290 26 1 0" "the roll-up icon did not roll the window up"
click_icon min
expect_window "160 140 290 190 0 0" "the roll-up icon did not unroll the window"

click_icon max
expect_window "0 0 640 480 0 1" "the maximise icon did not cover the screen"
click_icon max
expect_window "160 140 290 190 0 0" "the restore icon did not restore the window"

# A double click on the title text, then on the title bar beside it.
xdotool mousemove 180 153 sleep 0.2 mousedown 1 sleep 0.1 mouseup 1 sleep 0.1 mousedown 1 \
  sleep 0.1 mouseup 1
expect_window "0 0 640 480 0 1" "a double click on the title did not maximise the window"
xdotool mousemove 300 12 sleep 0.2 mousedown 1 sleep 0.1 mouseup 1 sleep 0.1 mousedown 1 \
  sleep 0.1 mouseup 1
expect_window "160 140 290 190 0 0" "a double click on the title bar did not restore the window"

xdotool key Escape
for _ in $(seq "$WAIT_STEPS"); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
if kill -0 "$pid" 2>/dev/null; then
  bad "Esc did not end the program"
  kill "$pid"
fi
wait "$pid"
rc=$?
pid=
[ "$rc" -eq 0 ] && ok || bad "status $rc"
[ "$(count '^exit$')" -eq 1 ] && ok || bad "no exit line"
[ ! -s "$work/stderr" ] && ok || bad "stderr: $(cat "$work/stderr")"

finish_checks windows_x
