#!/usr/bin/env bash
# The file selector and its combo box under real X input: build/fileseldemo
# pops up a selector six times over a full-screen root dialog on a scratch
# folder and logs its path, list and result.
#
#   1. The filter combo box opens with a click and draws its list below the
#      selector, past the client area; a pick re-lists with the other filter
#      and the list's area is erased whole; Esc gives no path.
#   2. Down puts the next entry into the path; a double click enters a
#      folder (one activation); Down Down and Enter on a file accept it.
#   3. Backspace on the list leaves the Hidden box alone, Ctrl+H ticks it,
#      Ctrl+C gives no path (the second run of this part types a name and
#      Ctrl+O accepts it; the third closes with a click on Cancel).
#   4. Of two names that show alike (bytes that are not UTF-8), Enter on
#      the second chooses the second, by its own bytes.
#
# Mouse buttons are held for 120 ms or more: the toolkit polls the button
# state once a tick. Every check waits for a line of the log.
. "$(dirname "$0")/../support/demo_x.sh"

tree=$(mktemp -d "${TMPDIR:-/tmp}/fileselect-tree.XXXXXX")
trap 'demo_cleanup; rm -rf "$tree"' EXIT
mkdir -p "$tree/cars/inner"
for f in a.setup b.setup notes.txt .hidden.setup cars/in.setup $'bad\xfe.setup' $'bad\xff.setup'; do
  echo x >"$tree/$f"
done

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

export FILESEL_START=$tree/ FILESEL_COUNT=6
demo_start fileseldemo
expect '^ready$' "the selector did not start"
sleep 0.3

# --- 1. The combo box: open, the list past the client area, pick, erased.
read -r cx cy cw ch <<<"$(part client)"
read -r fx fy fw fh <<<"$(part filter)"
below="${fw}x$((fy + fh + 80 - cy - ch))+$fx+$((cy + ch))"
check '[ $((fy + fh + 80)) -gt $((cy + ch)) ]' "the open list would not pass the client area"
before=$(away "$below")
# The pointer stays on the field, above the area looked at.
click filter
sleep 0.5
check '[ "$(region "$below")" != "$before" ]' "the open list is not drawn below the client area"
# The second entry, "All files (*.*)", lies in the list's second row.
press_at "$((fx + 20))" "$((fy + fh + 18))"
expect '^filter 1$' "the pick did not select All files"
expect '^entries 7 \.\.$' "the pick did not re-list with notes.txt"
sleep 0.5
check '[ "$(away "$below")" = "$before" ]' "the list's area past the client area was not erased whole"
xdotool key Escape
expect '^result none$' "Esc gave a path"

# --- 2. The list: Down, a double click on a folder, Enter on a file.
wait_for '^ready$' 2 || bad "the second selector did not start"
sleep 0.3
xdotool key Down
expect "^path \[$tree/cars/\]$" "Down did not put the folder into the path"
read -r lx ly lw lh <<<"$(part files)"
# The second row (12 pixels high in the built-in skin) is "cars".
xdotool mousemove "$((lx + 30))" "$((ly + 4 + 18))" mousedown 1 sleep 0.12 mouseup 1 sleep 0.08 \
  mousedown 1 sleep 0.12 mouseup 1
expect '^activate files 1$' "the double click did not activate cars"
expect '^entries 3 \.\.$' "cars/ is not listed (.., inner, in.setup)"
sleep 0.3
check '[ "$(count "^activate files")" -eq 1 ]' "one double click activated $(count "^activate files") times"
xdotool key Down Down
expect "^path \[$tree/cars/in.setup\]$" "Down Down did not reach in.setup"
xdotool key Return
expect "^result \[$tree/cars/in.setup\]$" "Enter on a file did not accept it"

# --- 3. Keys: Backspace on the list is no Ctrl+H; Ctrl+C cancels, Ctrl+O
# accepts with the focus on the path box; Cancel by a click.
wait_for '^ready$' 3 || bad "the third selector did not start"
sleep 0.3
n0=$(grep -E '^entries ' "$log" | tail -n1)
xdotool key BackSpace
sleep 0.5
check '[ "$(grep -E "^entries " "$log" | tail -n1)" = "$n0" ]' "Backspace re-listed (Hidden toggled)"
xdotool key ctrl+h
expect '^entries 7 \.\.$' "Ctrl+H did not list the hidden file"
xdotool key ctrl+c
wait_for '^result none$' 2 || bad "Ctrl+C gave a path"
wait_for '^ready$' 4 || bad "the fourth selector did not start"
sleep 0.3
click path
xdotool key End
xdotool type --delay 40 'new'
expect "^path \[$tree/new\]$" "typing did not reach the path box"
xdotool key ctrl+o
expect "^result \[$tree/new\]$" "Ctrl+O with the focus on the path box"
wait_for '^ready$' 5 || bad "the fifth selector did not start"
sleep 0.3
click cancel
wait_for '^result none$' 3 || bad "Cancel gave a path"

# --- 4. Two names shown alike: .., cars, a.setup, b.setup, then bad\xfe and
# bad\xff, both shown "bad\uFFFD.setup"; Enter takes the current one.
wait_for '^ready$' 6 || bad "the sixth selector did not start"
xdotool key Down Down Down Down Down
expect '^select files 5$' "five Downs did not reach the second of the two"
expect "^path \[$tree/bad\\\\xef\\\\xbf\\\\xbd\.setup\]$" "the path box does not show the name"
xdotool key Return
expect "^result \[$tree/bad\\\\xff\.setup\]$" "Enter on the second of two alike names chose another file"
wait_for '^exit$' || bad "the demo did not end after the last selector"
demo_finish
