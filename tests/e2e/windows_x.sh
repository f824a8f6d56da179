#!/usr/bin/env bash
# A framed window under real X input: build/windowdemo (a window on a
# full-screen root dialog) is driven with xdotool and its log checked: a
# press on the title bar in the instant the pointer jumps onto the window
# drags it, a drag on the title bar moves the window, also one made while
# the demo stood still, a drag on its bottom-right corner resizes it, one
# on its left edge resizes it from the left and stops at the minimum
# width, the roll-up icon rolls it up to its title bar and back, the
# maximise icon covers the screen and restores it, so does a double click
# on the title, and Esc ends the program with status 0.
#
# The first press comes with the pointer's jump onto the window, which
# holds neither the focus (the demo's other button has it) nor the mouse
# (the pointer rested off it): no move reached the window, and only the
# press can tell it where the pointer is. Every step waits for what the
# demo logs (tests/support/demo_x.sh).
. "$(dirname "$0")/../support/demo_x.sh"

# The last "window" line: X Y W H R M.
window() { grep -E '^window ' "$log" | tail -n1 | cut -d' ' -f2-; }
icon() { grep -E "^icon $1 " "$log" | tail -n1 | cut -d' ' -f3-; }
# expect_window "X Y W H R M" MESSAGE: until the latest window line says so;
# an earlier line with the same state does not count.
expect_window() {
  wanted_window=$1
  if wait_until '[ "$(window)" = "$wanted_window" ]' "window $1"; then
    ok
  else
    bad "$2 (window $(window), not $1)"
  fi
}
# drag X Y DX DY: a press at (X, Y) as the pointer jumps there, four moves
# to (X + DX, Y + DY), each seen, and the release.
drag() {
  local x=$1 y=$2 dx=$3 dy=$4
  down "$x" "$y"
  for i in 1 2 3 4; do
    point $((x + dx * i / 4)) $((y + dy * i / 4))
  done
  up
}
click_icon() {
  local x y w h
  read -r x y w h <<<"$(icon "$1")"
  press $((x + w / 2)) $((y + h / 2))
}

demo_start windowdemo
expect '^ready$' "the demo did not start"
expect_window "100 100 240 160 0 0" "the window did not start at (100, 100), 240 x 160"

# Title bar: 4 below the top edge, 18 high.
point 20 20
drag 200 113 -60 -40
expect_window "40 60 240 160 0 0" "a press with the jump onto the title bar did not drag it"
drag 140 73 60 40
expect_window "100 100 240 160 0 0" "dragging the title bar back did not move the window"

# The same drag while the demo stands still: every move and the release
# wait in the X server, and the demo meets them all at once when it goes
# on. It must follow the pointer to where it was released.
apart || bad "a press still waits for a second one"
kill -STOP "$pid"
xdotool mousemove 200 113 mousedown 1
for i in 1 2 3 4; do
  xdotool mousemove $((200 - 60 * i / 4)) $((113 - 40 * i / 4))
done
xdotool mouseup 1
n=$(count '^mouse 0 ')
kill -CONT "$pid"
wait_for '^mouse 0 ' $((n + 1))
expect_window "40 60 240 160 0 0" "a drag made while the demo stood still did not end where it was released"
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

# A double click on the title text, then on the title bar beside it. How
# close the two clicks must come is counted in ticks, which the unit tests
# do; here the clicks come without a hold, as close as they can.
clicks 2 180 153
expect_window "0 0 640 480 0 1" "a double click on the title did not maximise the window"
clicks 2 300 12
expect_window "160 140 290 190 0 0" "a double click on the title bar did not restore the window"

xdotool key Escape
demo_end
finish_checks windows_x
