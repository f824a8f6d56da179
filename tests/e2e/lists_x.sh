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
# Every step waits for what the demo logs: the presses and releases it has
# handled, where it saw the pointer, and what the widgets reported.
. "$(dirname "$0")/../support/demo_x.sh"
shot=$BUILD_DIR/listdemo.png
# The scroller's positions run from 0 to this.
SCROLL_MAX=90
LIST_LAST=39

last() { grep -E "^$1 " "$log" | tail -n1 | cut -d' ' -f2-; }
lines() { grep -cE "^$1 " "$log"; }
hpositions() { grep -E '^hscroll ' "$log" | cut -d' ' -f2; }
# rising FIRST: the hscroll positions from line FIRST on rise by at least
# one each time.
rising() {
  hpositions | tail -n +"$1" | awk 'NR > 1 && $1 <= prev { bad = 1 } { prev = $1 } END { exit bad }'
}
# under X: the last reported grip covers x X.
under() {
  local pos gripx gripw
  read -r pos gripx gripw <<<"$(last hscroll)"
  [ -n "$gripw" ] && [ "$gripx" -le "$1" ] && [ "$1" -le $((gripx + gripw)) ]
}

demo_start listdemo
expect '^ready$' "the demo did not start"
read -r lx ly lw lh <<<"$(part listview)"
ih=$(grep -E '^itemheight ' "$log" | cut -d' ' -f2)
check '[ "${ih:-0}" -gt 0 ]' "no item height"
ih=${ih:-12}
visible=$((lh / ih))

# A click on the third entry selects it; the list takes the focus.
press $((lx + 20)) $((ly + 2 * ih + ih / 2)) '^current 2$'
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
click listinc '^view ' $((views + 1))
expect '^view ' $((views + 1)) "a click on the list's scroll arrow did not scroll it"
before=$(last current)
xdotool key Down
expect "^current $((before + 1))\$" "after a click on the scroll arrow Down did not reach the list"
check '[ "$(last focus)" = listview ]' "a click on the scroll arrow moved the focus to $(last focus)"

# The wheel: one entry per notch. Home first, so the view has room.
xdotool key Home
expect '^view 0$' 2 "Home did not scroll back to the top"
read -r cx cy <<<"$(centre list)"
point "$cx" "$cy"
for notch in 1 2 3; do
  views=$(lines view)
  xdotool click 5
  wait_for '^view ' $((views + 1))
  check '[ "$(last view)" = "$notch" ]' "wheel notch $notch moved the view to $(last view), not $notch"
done

# Grip pressed, moved one pixel across the axis, released: nothing. The
# release comes where the move left the pointer, after it.
read -r gx gy <<<"$(centre hgrip)"
down "$gx" "$gy" '^focus hgrip$'
expect '^focus hgrip$' "a press on the grip gave it no focus"
point "$gx" $((gy + 1))
up
check '[ "$(lines hscroll)" -eq 0 ]' "a press with a 1-pixel move across reported: $(hpositions | tr '\n' ' ')"

# A held arrow repeats: held until it has stepped three times. How fast it
# repeats is a matter of ticks, which the unit tests count.
read -r ax ay <<<"$(centre hinc)"
press "$ax" "$ay" '^hscroll 3 '
check 'rising 1' "the held arrow's positions did not rise: $(hpositions | tr '\n' ' ')"
check '[ "$(hpositions | head -n1)" = 1 ]' "the held arrow did not start at 1"

# A held track pages towards the pointer until the grip reaches it, and
# then stops: held until the grip is under the pointer, released, and that
# position is the last one.
read -r sx sy sw sh <<<"$(part hscroll)"
tx=$((sx + sw * 2 / 3))
ty=$((sy + sh / 2))
first=$(($(lines hscroll) + 1))
down "$tx" "$ty"
wait_until "under $tx" "the grip under the pointer at $tx"
covered=$(last hscroll)
up
check '[ "$(last hscroll)" = "$covered" ]' "the held track paged on past the pointer: $(last hscroll), after $covered"
check '[ "$(lines hscroll)" -ge $((first + 1)) ]' "the held track paged less than twice"
check "rising $first" "the held track's positions did not rise: $(hpositions | tr '\n' ' ')"
read -r pos gripx gripw <<<"$(last hscroll)"
check 'under "$tx"' "the track stopped at $pos with the grip at $gripx+$gripw, not under the pointer at $tx"
check '[ "$pos" -lt "$SCROLL_MAX" ]' "the held track paged to the end ($pos), past the pointer"

# Dragging the grip to the right: rising positions, up to the maximum. The
# press comes with the pointer's jump onto the grip; each move waits for
# its report (none once the maximum is reached).
read -r pos gripx gripw <<<"$(last hscroll)"
gx=$((gripx + gripw / 2))
first=$(($(lines hscroll) + 1))
down "$gx" "$ty"
x=$gx
while [ "$x" -lt $((sx + sw + 40)) ]; do
  x=$((x + 25))
  n=$(lines hscroll)
  point "$x" "$ty"
  [ "$(last hscroll | cut -d' ' -f1)" = "$SCROLL_MAX" ] || wait_for '^hscroll ' $((n + 1))
done
up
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

# A second popup works: typing, the shot, then OK. That the Edit button
# opens it shows that the Esc of the first one did not close the demo.
click editbutton
expect '^open edit$' 2 "the Edit button opened no second popup"
check '[ "$(count "^exit$")" -eq 0 ]' "Esc in the popup closed the demo too"
expect '^focus popupedit$' 2 "the second popup's edit box got no focus"
xdotool key End
xdotool type --delay 40 'de'
expect '^text \[abcde\]$' "typing did not reach the second popup's edit box"
shot "$shot"
click ok
expect '^closed edit ok$' "OK did not close the popup with OK as its result"

# The plain popup, a dialog that wants no focus, takes the keys too: Down
# does not reach the list, Esc closes the popup, not the demo. The popup
# handles the keys in order, so the Down was handled before its close.
currents=$(lines current)
click plainbutton
expect '^open plain$' "the Plain button opened no popup"
xdotool key Down
xdotool key Escape
expect '^closed plain none$' "Esc did not close the plain popup"
check '[ "$(lines current)" -eq "$currents" ]' "a key typed in the plain popup reached the list"

# The window's close button while a popup runs: the popup stays and
# takes the keys typed once the demo has the close request; the demo ends,
# with status 0, only once the popup has closed (the Esc of demo_finish).
# That the Edit button opens it shows that the plain popup's Esc did not
# close the demo.
click editbutton
expect '^open edit$' 3 "the Edit button opened no third popup"
check '[ "$(count "^exit$")" -eq 0 ]' "Esc in the plain popup closed the demo too"
"$BUILD_DIR/wmclose" listdemo || bad "no window to close"
expect '^close button$' "the demo never had the close request"
xdotool key End
xdotool type --delay 40 'zz'
expect '^text \[abcdezz\]$' "the popup took no typing after the close button"
check '[ "$(count "^closed ")" -eq 3 ]' "the close button ended the popup at once"
xdotool key Escape
expect '^closed edit none$' 2 "Esc did not close the popup after the close button"
demo_end "the close button pressed during the popup"
finish_checks
