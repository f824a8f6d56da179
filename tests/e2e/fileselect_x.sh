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
# Every step waits for what the demo logs or draws
# (tests/support/demo_x.sh).
. "$(dirname "$0")/../support/demo_x.sh"

tree=$(mktemp -d "${TMPDIR:-/tmp}/fileselect-tree.XXXXXX")
trap 'demo_cleanup; rm -rf "$tree"' EXIT
mkdir -p "$tree/cars/inner"
for f in a.setup b.setup notes.txt .hidden.setup cars/in.setup $'bad\xfe.setup' $'bad\xff.setup'; do
  echo x >"$tree/$f"
done

# away REGION: a digest of the screen there with the pointer out of the
# way first (an open combo list closes when the pointer leaves).
away() {
  point 630 10
  region "$1"
}
# differs REGION DIGEST, alike REGION DIGEST: the screen there now.
differs() { [ "$(region "$1")" != "$2" ]; }
alike() { [ "$(away "$1")" = "$2" ]; }

export FILESEL_START=$tree/ FILESEL_COUNT=6
demo_start fileseldemo
expect '^ready$' "the selector did not start"

# --- 1. The combo box: open, the list past the client area, pick, erased.
read -r cx cy cw ch <<<"$(part client)"
read -r fx fy fw fh <<<"$(part filter)"
below="${fw}x$((fy + fh + 80 - cy - ch))+$fx+$((cy + ch))"
check '[ $((fy + fh + 80)) -gt $((cy + ch)) ]' "the open list would not pass the client area"
before=$(away "$below")
# The pointer stays on the field, above the area looked at.
click filter
check 'wait_until "differs $below $before" "the open list drawn below the client area"' \
  "the open list is not drawn below the client area"
# The second entry, "All files (*.*)", lies in the list's second row.
press "$((fx + 20))" "$((fy + fh + 18))"
expect '^filter 1$' "the pick did not select All files"
expect '^entries 7 \.\.$' "the pick did not re-list with notes.txt"
check 'wait_until "alike $below $before" "the area below the client area as it was"' \
  "the list's area past the client area was not erased whole"
xdotool key Escape
expect '^result none$' "Esc gave a path"

# --- 2. The list: Down, a double click on a folder, Enter on a file.
wait_for '^ready$' 2 || bad "the second selector did not start"
xdotool key Down
expect "^path \[$tree/cars/\]$" "Down did not put the folder into the path"
read -r lx ly lw lh <<<"$(part files)"
# The second row (12 pixels high in the built-in skin) is "cars". How
# close the clicks must come is counted in ticks, which the unit tests do.
clicks 2 "$((lx + 30))" "$((ly + 4 + 18))"
expect '^activate files 1$' "the double click did not activate cars"
expect '^entries 3 \.\.$' "cars/ is not listed (.., inner, in.setup)"
xdotool key Down Down
expect "^path \[$tree/cars/in.setup\]$" "Down Down did not reach in.setup"
# The keys came after the clicks: any activation of theirs is in the log.
check '[ "$(count "^activate files")" -eq 1 ]' "one double click activated $(count "^activate files") times"
xdotool key Return
expect "^result \[$tree/cars/in.setup\]$" "Enter on a file did not accept it"

# --- 3. Keys: Backspace on the list is no Ctrl+H; Ctrl+C cancels, Ctrl+O
# accepts with the focus on the path box; Cancel by a click.
wait_for '^ready$' 3 || bad "the third selector did not start"
# Keys are handled in order: once Ctrl+H has re-listed, Backspace has had
# its turn, and had it toggled Hidden there would be a second listing.
# The selector lists its folder once it runs: the fifth listing so far.
wait_for '^entries ' 5 || bad "the third selector listed nothing"
n0=$(count '^entries ')
xdotool key BackSpace
xdotool key ctrl+h
# The first part's listing of notes.txt is the first line like it.
expect '^entries 7 \.\.$' 2 "Ctrl+H did not list the hidden file"
check '[ "$(count "^entries ")" -eq $((n0 + 1)) ]' "Backspace re-listed (Hidden toggled)"
xdotool key ctrl+c
wait_for '^result none$' 2 || bad "Ctrl+C gave a path"
wait_for '^ready$' 4 || bad "the fourth selector did not start"
click path
xdotool key End
xdotool type --delay 40 'new'
expect "^path \[$tree/new\]$" "typing did not reach the path box"
xdotool key ctrl+o
expect "^result \[$tree/new\]$" "Ctrl+O with the focus on the path box"
wait_for '^ready$' 5 || bad "the fifth selector did not start"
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
