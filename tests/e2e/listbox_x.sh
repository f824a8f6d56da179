#!/usr/bin/env bash
# A list box under real X input: build/listboxdemo (40 entries, 16 in view)
# is driven with xdotool and its log checked: a click on the first pixel
# row of an entry picks that entry, Down, End, Home and Page Down move the
# current entry with the view following, one wheel notch moves the view by
# one entry, after a click on the scroll arrow the keys still reach the list
# (Down moves on, Enter chooses the entry), and Esc ends the program with
# status 0. A screenshot is left in $BUILD_DIR/listboxdemo.png.
#
# Every step waits for what the demo logs (tests/support/demo_x.sh).
. "$(dirname "$0")/../support/demo_x.sh"
ROW=12
last_view() { grep -E '^view ' "$log" | tail -n1 | cut -d' ' -f2; }
views() { grep -cE '^view ' "$log"; }

demo_start listboxdemo
expect '^ready$' "the demo did not start"
read -r lx ly lw lh <<<"$(part list)"

# The first pixel row of entry 3 picks entry 3, not the one above.
press $((lx + 20)) $((ly + 3 * ROW)) '^scroll 3$'
expect '^scroll 3$' "a click on the top row of entry 3 did not pick it"
expect '^focus list$' "the click gave the list no focus"

xdotool key Down
expect '^scroll 4$' "Down did not move to 4"
xdotool key End
expect '^scroll 39$' "End did not move to the last entry"
expect '^view 24$' "End did not bring the last entry into view"
xdotool key Home
expect '^scroll 0$' "Home did not move to the first entry"
expect '^view 0$' "Home did not bring the first entry into view"
xdotool key Next
expect '^scroll 16$' "Page Down did not move by the 16 entries in view"
expect '^view 1$' "Page Down did not bring entry 16 into view"

# One notch, one entry, each way; the current entry stays.
point $((lx + 20)) $((ly + 40))
n=$(views)
xdotool click 5
wait_for '^view ' $((n + 1))
check '[ "$(last_view)" = 2 ]' "a wheel notch down showed entry $(last_view) at the top, not 2"
xdotool click 4
wait_for '^view ' $((n + 2))
check '[ "$(last_view)" = 1 ]' "a wheel notch up showed entry $(last_view) at the top, not 1"
check '[ "$(grep -c "^scroll " "$log")" -eq 5 ]' "the wheel changed the current entry"

# A click on the down arrow scrolls and leaves the keys with the list.
read -r dx dy <<<"$(centre down)"
n=$(views)
press "$dx" "$dy" '^view ' $((n + 1))
check '[ "$(last_view)" -ge 2 ]' "the arrow did not scroll the view"
xdotool key Down
expect '^scroll 17$' "Down after the arrow click did not reach the list"
xdotool key Return
expect '^activate 17$' "Enter after the arrow click did not choose entry 17"
check '[ "$(count "^focus other$")" -eq 0 ]' "the focus moved on to the button"

shot "$BUILD_DIR/listboxdemo.png"

demo_finish
