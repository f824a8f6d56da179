#!/usr/bin/env bash
# Scrollers and a combo box under real X input: build/scrollerdemo (a
# horizontal scroller for 1000 entries, a vertical one for 40, a combo box
# and a button below it) is driven with xdotool and its log checked: a held
# grip moved across the axis reports nothing, a drag along it reports
# rising positions up to the maximum, a held arrow repeats, a click on an
# arrow leaves the keys with the grip, one wheel notch is one step, a held
# track pages until the grip reaches the pointer and then stops; the combo
# box opens over the button, follows the pointer, closes when the pointer
# leaves keeping the chosen entry and leaves the area under it as it was,
# and picks an entry with a click; Esc ends the program with status 0. A
# screenshot is left in $BUILD_DIR/scrollerdemo.png.
#
# Every step waits for what the demo logs: the presses and releases it has
# handled, where it saw the pointer, and what the widgets reported.
. "$(dirname "$0")/../support/demo_x.sh"
scrolls() { grep -E "^scroll $1 " "$log" | cut -d' ' -f3; }
last() { scrolls "$1" | tail -n1; }
rising() { scrolls "$1" | tail -n +"$2" | awk 'NR > 1 && $1 <= prev { bad = 1 } { prev = $1 } END { exit bad }'; }
# step NAME: waits for the next position of NAME (counted in $before) and
# prints it.
step() {
  wait_for "^scroll $1 " $((before + 1)) && scrolls "$1" | sed -n "$((before + 1))p"
}
# covers X: the across grip of the last report covers x X.
covers() {
  local gripx
  gripx=$(grep -E '^scroll across ' "$log" | tail -n1 | cut -d' ' -f4)
  [ -n "$gripx" ] && [ "$gripx" -le "$1" ] && [ "$1" -le $((gripx + gw)) ]
}

demo_start scrollerdemo
expect '^ready$' "the demo did not start"

# The grip held and moved across the axis only: no position change. The
# release comes where the last move left the pointer, after the moves.
read -r gx gy <<<"$(centre across.grip)"
down "$gx" "$gy" '^focus across.grip$'
expect '^focus across.grip$' "a press on the grip gave it no focus"
point "$gx" $((gy + 1))
point "$gx" $((gy + 5))
up
check '[ "$(scrolls across | wc -l)" -eq 0 ]' "moving the held grip across reported $(scrolls across | tr '\n' ' ')"

# A drag along the axis, past the far end: rising positions up to 990.
down "$gx" "$gy"
for step in $(seq 1 10); do
  point $((gx + 40 * step)) "$gy"
done
up
expect '^scroll across 990 ' "the drag did not reach the maximum"
check 'rising across 1' "the drag's positions did not rise: $(scrolls across | tr '\n' ' ')"

# Home on the grip (the focus follows the pointer: back onto the grip at
# the far end first), then the increment arrow held until it has stepped
# three times. How fast it repeats is a matter of ticks, which the unit
# tests count.
read -r kx ky kw kh <<<"$(part across.track)"
read -r _ _ gw _ <<<"$(part across.grip)"
point $((kx + kw - gw / 2)) "$gy"
xdotool key Home
expect '^scroll across 0 ' "Home on the grip did not go to 0"
read -r ix iy <<<"$(centre across.inc)"
before=$(scrolls across | wc -l)
press "$ix" "$iy" '^scroll across 3 '
held=$(($(scrolls across | wc -l) - before))
check '[ "$held" -ge 3 ]' "a held arrow reported $held positions"
check 'rising across $((before + 1))' "a held arrow's positions did not rise"
check '[ "$(scrolls across | sed -n "$((before + 1))p")" = 1 ]' "the held arrow did not start at 1"

# After a click on the vertical scroller's arrow the keys reach its grip.
# The arrow repeats while held, so the press may step more than once; the
# value is read once the release has been handled.
read -r dx dy <<<"$(centre down.dec)"
press "$dx" "$dy" '^scroll down 4 '
expect '^scroll down 4 ' "the decrement arrow did not step down to 4"
expect '^focus down.grip$' "a click on the arrow did not leave the focus with the grip"
v=$(last down)
before=$(scrolls down | wc -l)
xdotool key Down
check '[ "$(step down)" = $((v + 1)) ]' "Down after the arrow click did not reach the grip: $(scrolls down | tr '\n' ' ')"

# One wheel notch, one step, each way.
read -r tx ty <<<"$(centre down.track)"
point "$tx" $((ty + 60))
before=$(scrolls down | wc -l)
xdotool click 5
check '[ "$(step down)" = $((v + 2)) ]' "a wheel notch down did not step to $((v + 2)): $(scrolls down | tr '\n' ' ')"
before=$(scrolls down | wc -l)
xdotool click 4
check '[ "$(step down)" = $((v + 1)) ]' "a wheel notch up did not step back to $((v + 1)): $(scrolls down | tr '\n' ' ')"

# The track held at x 400: pages toward the pointer until the grip covers
# it, then stops there. Held until the grip covers the pointer, released,
# and that position is the last one.
before=$(scrolls across | wc -l)
down 400 "$gy"
wait_until 'covers 400' "the across grip over x 400"
p=$(last across)
up
check '[ "$(last across)" = "$p" ]' "the held track kept paging after the grip reached the pointer: $(last across), after $p"
check '[ $(($(scrolls across | wc -l) - before)) -ge 2 ]' "the held track paged less than twice"
check 'covers 400' "the held track stopped at $(last across), not under x 400"
check 'rising across $((before + 1))' "the held track's positions did not rise"

# The combo box: a click on its arrow opens the list over the button
# below; the pointer over the last entry (the list's current entry follows
# it) and then away closes it keeping the chosen entry, and what lay under
# the list is drawn again as it was. A click on an entry then picks it.
read -r bx by <<<"$(centre combo.button)"
row=$(grep -E '^row ' "$log" | cut -d' ' -f2)
# The list's first entry starts a frame below the field (180 + 20).
first=$((200 + row / 2 + 1))
under=150x80+100+200
was=$(region "$under")
press "$bx" "$by"
expect '^combo open 1 \[\*\.setup\]$' "a click on the arrow did not open the list"
point 150 $((first + 3 * row)) '^hover 3$'
expect '^hover 3$' "the open list did not follow the pointer to its last entry"
point 400 450 '^combo closed 1 \[\*\.setup\]$'
expect '^combo closed 1 \[\*\.setup\]$' "leaving the open list did not close it with the chosen entry"
as_before() { [ "$(region "$under")" = "$was" ]; }
check 'wait_until as_before "the area under the closed list as it was"' \
  "the area under the closed list was not drawn again as it was"
# The open line of the first opening is there already: wait for a second.
press "$bx" "$by"
expect '^combo open 1 \[\*\.setup\]$' 2 "a second click on the arrow did not open the list"
press 150 $((first + 2 * row))
expect '^pick 2$' "a click on the third entry did not pick it"
expect '^combo closed 2 \[\*\.ini\]$' "the pick did not close the list showing the entry"
check '[ "$(count "^pick ")" -eq 1 ]' "the combo box reported $(count '^pick ') picks"

# A screenshot of both scrollers, left in the build folder.
shot "$BUILD_DIR/scrollerdemo.png"

demo_finish
