#!/usr/bin/env bash
# Quick input under real X: build/fileseldemo pops up one file selector
# over a scratch folder and logs its path, list and result.
#
#   1. Two clicks that hold the button for no time at all, with the pointer
#      moved there in the same instant, open "cars" as a double click.
#   2. Such a click gives the path box the focus; 120 characters typed at
#      8 ms a key (faster than the 50 logic ticks a second) all reach it,
#      and Enter there accepts the whole path.
#
# Every check waits for a line of the log (tests/support/demo_x.sh).
. "$(dirname "$0")/../support/demo_x.sh"

tree=$(mktemp -d "${TMPDIR:-/tmp}/quick-input-tree.XXXXXX")
trap 'demo_cleanup; rm -rf "$tree"' EXIT
mkdir -p "$tree/cars"
echo x >"$tree/a.setup"

export FILESEL_START=$tree/ FILESEL_COUNT=1
demo_start fileseldemo
expect '^ready$' "the selector did not start"

# --- 1. A double click without a hold. The second row (12 pixels high in
# the built-in skin) is "cars".
read -r lx ly lw lh <<<"$(part files)"
clicks 2 "$((lx + 30))" "$((ly + 4 + 18))"
expect '^activate files 1$' "two clicks without a hold made no double click"
expect '^entries 1 \.\.$' "the double click did not open cars/"

# --- 2. A click without a hold on the path box, then fast typing. Enter
# accepts the path only when the path box has the focus.
read -r px py <<<"$(centre path)"
clicks 1 "$px" "$py"
text=
for i in $(seq 0 29); do text+=$(printf 'k%03d' "$i"); done
xdotool key End
xdotool type --delay 8 "$text"
if wait_for "^path \[$tree/cars/$text\]$"; then
  ok
else
  bad "typed 120 characters, the path box holds $(grep -E '^path ' "$log" | tail -n1)"
fi
xdotool key Return
expect "^result \[$tree/cars/$text\]$" "Enter did not accept the typed path"
wait_for '^exit$' || bad "the demo did not end after the selector"
demo_finish
