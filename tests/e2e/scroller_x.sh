#!/usr/bin/env bash
# Scrollers and a combo box under real X input: build/scrollerdemo (a
# horizontal scroller for 1000 entries, a vertical one for 40, a combo box
# and a button below it) is driven with xdotool and its log checked: a held
# grip moved across the axis reports nothing, a drag along it reports
# rising positions up to the maximum, a held arrow repeats, a click on an
# arrow leaves the keys with the grip, one wheel notch is one step, a held
# track pages until the grip reaches the pointer and then stops; the combo
# box opens over the button, closes when the pointer leaves keeping the
# chosen entry and leaves the area under it as it was, and picks an entry
# with a click; Esc ends the program with status 0. A screenshot is left
# in $BUILD_DIR/scrollerdemo.png.
#
# Mouse buttons are held for at least 150 ms: the toolkit polls the button
# state once a tick. Every check waits for a line of the log.
. "$(dirname "$0")/../support/demo_x.sh"
scrolls() { grep -E "^scroll $1 " "$log" | cut -d' ' -f3; }
last() { scrolls "$1" | tail -n1; }
rising() { scrolls "$1" | tail -n +"$2" | awk 'NR > 1 && $1 <= prev { bad = 1 } { prev = $1 } END { exit bad }'; }

demo_start scrollerdemo
expect '^ready$' "the demo did not start"

# The grip held and moved across the axis only: no position change.
read -r gx gy <<<"$(centre across.grip)"
xdotool mousemove "$gx" "$gy" sleep 0.1 mousedown 1 sleep 0.15 \
  mousemove "$gx" $((gy + 1)) sleep 0.1 mousemove $((gx)) $((gy + 5)) sleep 0.1 mouseup 1
expect '^focus across.grip$' "a press on the grip gave it no focus"
sleep 0.2
check '[ "$(scrolls across | wc -l)" -eq 0 ]' "moving the held grip across reported $(scrolls across | tr '\n' ' ')"

# A drag along the axis, past the far end: rising positions up to 990.
xdotool mousemove "$gx" "$gy" sleep 0.1 mousedown 1 sleep 0.15
for step in $(seq 1 10); do
  xdotool mousemove $((gx + 40 * step)) "$gy" sleep 0.06
done
xdotool mouseup 1
expect '^scroll across 990$' "the drag did not reach the maximum"
check 'rising across 1' "the drag's positions did not rise: $(scrolls across | tr '\n' ' ')"

# Home on the grip (the focus follows the pointer: back onto the grip at
# the far end first), then the increment arrow held for half a second.
read -r kx ky kw kh <<<"$(part across.track)"
read -r _ _ gw _ <<<"$(part across.grip)"
xdotool mousemove $((kx + kw - gw / 2)) "$gy" sleep 0.2
xdotool key Home
expect '^scroll across 0$' "Home on the grip did not go to 0"
read -r ix iy <<<"$(centre across.inc)"
before=$(scrolls across | wc -l)
xdotool mousemove "$ix" "$iy" sleep 0.1 mousedown 1 sleep 0.5 mouseup 1
wait_for '^scroll across 3$'
held=$(($(scrolls across | wc -l) - before))
check '[ "$held" -ge 3 ]' "a held arrow reported $held positions"
check 'rising across $((before + 1))' "a held arrow's positions did not rise"

# After a click on the vertical scroller's arrow the keys reach its grip.
# The arrow repeats while held, so the press may step more than once.
read -r dx dy <<<"$(centre down.dec)"
xdotool mousemove "$dx" "$dy" sleep 0.1 mousedown 1 sleep 0.15 mouseup 1
expect '^scroll down 4$' "the decrement arrow did not step down to 4"
expect '^focus down.grip$' "a click on the arrow did not leave the focus with the grip"
sleep 0.2
v=$(last down)
xdotool key Down
expect "^scroll down $((v + 1))$" "Down after the arrow click did not reach the grip"

# One wheel notch, one step, each way.
read -r tx ty <<<"$(centre down.track)"
xdotool mousemove "$tx" $((ty + 60)) sleep 0.1 click 5
expect "^scroll down $((v + 2))$" "a wheel notch down did not step to $((v + 2))"
xdotool click 4
wait_for "^scroll down $((v + 1))$" 2
sleep 0.2
check '[ "$(scrolls down | tail -n 3 | tr "\n" " ")" = "$((v + 1)) $((v + 2)) $((v + 1)) " ]' \
  "the wheel did not step one position per notch: $(scrolls down | tr '\n' ' ')"

# The track held at x 400: pages toward the pointer, then stops under it.
xdotool mousemove 400 "$gy" sleep 0.1 mousedown 1 sleep 3
settled=$(scrolls across | wc -l)
sleep 0.5
still=$(scrolls across | wc -l)
xdotool mouseup 1
check '[ "$settled" -eq "$still" ]' "the held track kept paging after the grip reached the pointer"
p=$(last across)
# The grip's near edge for the last position, as the scroller places it.
edge=$((kx + (kw - gw) * p / 990))
check '[ "$edge" -le 400 ] && [ $((edge + gw)) -ge 400 ]' "the held track stopped at $p, grip at $edge, not under x 400"
check 'rising across $((before + held + 1))' "the held track's positions did not rise"

# The combo box: a click on its arrow opens the list over the button below;
# the pointer over the last entry and then away closes it keeping the chosen
# entry, and what lay under the list is drawn again as it was. A click on
# an entry then picks it.
read -r bx by <<<"$(centre combo.button)"
row=$(grep -E '^row ' "$log" | cut -d' ' -f2)
# The list's first entry starts a frame below the field (180 + 20).
first=$((200 + row / 2 + 1))
import -window root "$work/before.png"
xdotool mousemove "$bx" "$by" sleep 0.1 mousedown 1 sleep 0.15 mouseup 1
expect '^combo open 1 \[\*\.setup\]$' "a click on the arrow did not open the list"
xdotool mousemove 150 $((first + 3 * row)) sleep 0.2 mousemove 400 450
expect '^combo closed 1 \[\*\.setup\]$' "leaving the open list did not close it with the chosen entry"
sleep 0.3
import -window root "$work/after.png"
convert "$work/before.png" -crop 150x80+100+200 +repage "$work/b.png"
convert "$work/after.png" -crop 150x80+100+200 +repage "$work/a.png"
changed=$(compare -metric AE "$work/b.png" "$work/a.png" null: 2>&1)
check '[ "$changed" = 0 ]' "the area under the closed list differs in $changed pixels"
xdotool mousemove "$bx" "$by" sleep 0.1 mousedown 1 sleep 0.15 mouseup 1
# The open line of the first opening is there already: wait for a second.
check 'wait_for "^combo open 1 \\[\\*\\.setup\\]$" 2' "a second click on the arrow did not open the list"
xdotool mousemove 150 $((first + 2 * row)) sleep 0.2 mousedown 1 sleep 0.15 mouseup 1
expect '^pick 2$' "a click on the third entry did not pick it"
expect '^combo closed 2 \[\*\.ini\]$' "the pick did not close the list showing the entry"
check '[ "$(count "^pick ")" -eq 1 ]' "the combo box reported $(count '^pick ') picks"

# A screenshot of both scrollers, left in the build folder.
shot=$BUILD_DIR/scrollerdemo.png
rm -f "$shot"
import -window root "$shot"
check '[ -s "$shot" ]' "no screenshot at $shot"

demo_finish
