#!/usr/bin/env bash
# The list box, the scroller and popups under real X input: build/listdemo
# (a list box of 40 entries, a horizontal scroller, buttons that pop up a
# plain dialog and one with an edit box and an OK button) is driven with
# xdotool and its log checked: a click selects an entry; Down, End, Home and
# Page Down move the current entry; a click on the list's scroll arrow
# leaves the keys with the list; the wheel moves the view one entry per
# notch; a press on the grip moved one pixel across the axis reports
# nothing; a held arrow repeats; a held track pages until the grip reaches
# the pointer and then stops; dragging the grip reports rising positions up
# to the maximum; in a popup typing reaches its edit box, Esc closes only
# the popup and the focus returns to the button that opened it; a second
# popup works, and OK closes it with OK as the result; a plain popup takes
# the keys too; the window's close button pressed during a popup ends the
# program with status 0 once the popup has closed. A screenshot with the
# edit popup open is left in $BUILD_DIR/listdemo.png.
#
# The sleeps only pace the input; every check waits for a line of the log.
. "$(dirname "$0")/../support/demo_x.sh"
shot=$BUILD_DIR/listdemo.png
# The scroller's positions run from 0 to this.
SCROLL_MAX=90
LIST_LAST=39

# The pointer rests a moment first, so the press is not seen in the tick
# that moves it there.
press_at() { xdotool mousemove "$1" "$2" sleep 0.1 mousedown 1 sleep 0.15 mouseup 1; }
click() {
  local x y
  if [ -z "$(part "$1")" ]; then
    bad "no part line for $1"
    return 1
  fi
  read -r x y <<<"$(centre "$1")"
  press_at "$x" "$y"
}
last() { grep -E "^$1 " "$log" | tail -n1 | cut -d' ' -f2-; }
lines() { grep -cE "^$1 " "$log"; }
hpositions() { grep -E '^hscroll ' "$log" | cut -d' ' -f2; }
# rising FIRST: the hscroll positions from line FIRST on rise by at least
# one each time.
rising() {
  hpositions | tail -n +"$1" | awk 'NR > 1 && $1 <= prev { bad = 1 } { prev = $1 } END { exit bad }'
}

demo_start listdemo
expect '^ready$' "the demo did not start"
read -r lx ly lw lh <<<"$(part listview)"
ih=$(grep -E '^itemheight ' "$log" | cut -d' ' -f2)
check '[ "${ih:-0}" -gt 0 ]' "no item height"
ih=${ih:-12}
visible=$((lh / ih))

# A click on the third entry selects it; the list takes the focus.
press_at $((lx + 20)) $((ly + 2 * ih + ih / 2))
expect '^current 2$' "a click on the third entry did not make it current"
expect '^focus listview$' "a click on an entry gave the list no focus"

xdotool key Down
expect '^current 3$' "Down did not move to the fourth entry"
xdotool key End
expect "^current $LIST_LAST\$" "End did not move to the last entry"
expect '^view [1-9]' "End did not scroll the last entry into view"
xdotool key Home
expect '^current 0$' "Home did not move to the first entry"
expect '^view 0$' "Home did not scroll back to the top"
xdotool key Next
expect "^current $visible\$" "Page Down did not move by the $visible entries shown"

# The list's scroll arrow scrolls the view; the keys stay with the list.
views=$(lines view)
click listinc
expect '^view ' $((views + 1)) "a click on the list's scroll arrow did not scroll it"
before=$(last current)
xdotool key Down
expect "^current $((before + 1))\$" "after a click on the scroll arrow Down did not reach the list"
check '[ "$(last focus)" = listview ]' "a click on the scroll arrow moved the focus to $(last focus)"

# The wheel: one entry per notch. Home first, so the view has room.
xdotool key Home
expect '^view 0$' 2 "Home did not scroll back to the top"
read -r cx cy <<<"$(centre list)"
xdotool mousemove "$cx" "$cy"
for notch in 1 2 3; do
  xdotool click 5
  expect "^view $notch\$" "wheel notch $notch did not show entry $notch at the top"
done
sleep 0.2
check '[ "$(last view)" = 3 ]' "three wheel notches moved the view to $(last view)"

# Grip pressed, moved one pixel across the axis, released: nothing.
read -r gx gy <<<"$(centre hgrip)"
xdotool mousemove "$gx" "$gy" mousedown 1 sleep 0.15 mousemove "$gx" $((gy + 1)) \
  sleep 0.15 mouseup 1
expect '^focus hgrip$' "a press on the grip gave it no focus"
sleep 0.3
check '[ "$(lines hscroll)" -eq 0 ]' "a press with a 1-pixel move across reported: $(hpositions | tr '\n' ' ')"

# A held arrow repeats.
read -r ax ay <<<"$(centre hinc)"
xdotool mousemove "$ax" "$ay" mousedown 1 sleep 1.2 mouseup 1
expect '^hscroll 3 ' "a held arrow did not repeat up to position 3"
check 'rising 1' "the held arrow's positions did not rise: $(hpositions | tr '\n' ' ')"
check '[ "$(hpositions | head -n1)" = 1 ]' "the held arrow did not start at 1"

# A held track pages towards the pointer until the grip reaches it.
read -r sx sy sw sh <<<"$(part hscroll)"
tx=$((sx + sw * 2 / 3))
ty=$((sy + sh / 2))
first=$(($(lines hscroll) + 1))
xdotool mousemove "$tx" "$ty" mousedown 1
held=0
# Until the positions stop: no new line for half a second.
for _ in $(seq 40); do
  n=$(lines hscroll)
  sleep 0.5
  held=$((held + 1))
  [ "$(lines hscroll)" -eq "$n" ] && [ "$n" -ge "$first" ] && break
done
n=$(lines hscroll)
sleep 0.5
stopped=$(lines hscroll)
xdotool mouseup 1
check '[ "$stopped" -eq "$n" ]' "the held track kept paging after the grip reached the pointer"
check '[ "$n" -ge $((first + 1)) ]' "the held track paged less than twice"
check "rising $first" "the held track's positions did not rise: $(hpositions | tr '\n' ' ')"
read -r pos gripx gripw <<<"$(last hscroll)"
check '[ "$gripx" -le "$tx" ] && [ "$tx" -le $((gripx + gripw)) ]' \
  "the track stopped at $pos with the grip at $gripx+$gripw, not under the pointer at $tx"
check '[ "$pos" -lt "$SCROLL_MAX" ]' "the held track paged to the end ($pos), past the pointer"

# Dragging the grip to the right: rising positions, up to the maximum.
read -r pos gripx gripw <<<"$(last hscroll)"
gx=$((gripx + gripw / 2))
first=$(($(lines hscroll) + 1))
xdotool mousemove "$gx" "$ty" mousedown 1 sleep 0.15
x=$gx
while [ "$x" -lt $((sx + sw + 40)) ]; do
  x=$((x + 25))
  n=$(lines hscroll)
  xdotool mousemove "$x" "$ty"
  [ "$(last hscroll | cut -d' ' -f1)" = "$SCROLL_MAX" ] || wait_for '^hscroll ' $((n + 1))
done
sleep 0.2
xdotool mouseup 1
check "rising $first" "the drag's positions did not rise: $(hpositions | tail -n +"$first" | tr '\n' ' ')"
expect "^hscroll $SCROLL_MAX " "the drag did not reach the maximum $SCROLL_MAX"
check '[ "$(last hscroll | cut -d" " -f1)" = "$SCROLL_MAX" ]' "the drag ended at $(last hscroll)"

# The edit popup: its edit box takes the typing, Esc closes only it and
# the focus goes back to the button that opened it.
click editbutton
expect '^open edit$' "the Edit button opened no popup"
expect '^focus popupedit$' "the popup's edit box got no focus"
xdotool type --delay 40 'abc'
expect '^text \[abc\]$' "typing did not reach the popup's edit box"
xdotool key Escape
expect '^closed edit none$' "Esc did not close the popup without a result"
expect '^focus editbutton$' 2 "the focus did not return to the Edit button"
sleep 0.3
check '[ "$(count "^final ")" -eq 0 ] && kill -0 "$pid"' "Esc in the popup closed the demo too"

# A second popup works: typing, the shot, then OK.
click editbutton
expect '^open edit$' 2 "the Edit button opened no second popup"
expect '^focus popupedit$' 2 "the second popup's edit box got no focus"
xdotool key End
xdotool type --delay 40 'de'
expect '^text \[abcde\]$' "typing did not reach the second popup's edit box"
sleep 0.3
rm -f "$shot"
import -window root "$shot"
check '[ -s "$shot" ]' "no screenshot at $shot"
click ok
expect '^closed edit ok$' "OK did not close the popup with OK as its result"

# The plain popup, a dialog that wants no focus, takes the keys too: Down
# does not reach the list, Esc closes the popup, not the demo.
currents=$(lines current)
click plainbutton
expect '^open plain$' "the Plain button opened no popup"
xdotool key Down
xdotool key Escape
expect '^closed plain none$' "Esc did not close the plain popup"
check '[ "$(lines current)" -eq "$currents" ]' "a key typed in the plain popup reached the list"
sleep 0.3
check 'kill -0 "$pid"' "Esc in the plain popup closed the demo too"

# The window's close button while a popup runs: the popup stays and
# takes the keys; the demo ends, with status 0, only once the popup has
# closed (the Esc of demo_finish).
click editbutton
expect '^open edit$' 3 "the Edit button opened no third popup"
"$BUILD_DIR/wmclose" listdemo || bad "no window to close"
sleep 0.5
check 'kill -0 "$pid" && [ "$(count "^closed ")" -eq 3 ]' "the close button ended the popup or the demo at once"
xdotool key End
xdotool type --delay 40 'zz'
expect '^text \[abcdezz\]$' "the popup took no typing after the close button"
xdotool key Escape
expect '^closed edit none$' 2 "Esc did not close the popup after the close button"
for _ in $(seq "$WAIT_STEPS"); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
if kill -0 "$pid" 2>/dev/null; then
  bad "the close button pressed during the popup did not end the demo after it"
  kill "$pid"
fi
# The status, stderr and exit line (its Esc finds the demo gone).
demo_finish
