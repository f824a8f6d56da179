#!/usr/bin/env bash
# Load and Save of the real editor under real X input, through the file
# selector (centred over the full-screen dialog at 640x480):
#
#   Ctrl+S, a typed name and Enter write NAME.setup, which the command line
#   then applies to another car
#   sliders moved, Ctrl+L and the file chosen: the values come back, and
#   Ctrl+W stores them
#   the selector closed by a click on Cancel, by Esc and by Ctrl+C writes
#   nothing: car.ini is byte for byte the same at exit
#   a Save into a missing folder shows the message window and changes
#   nothing: car.ini is byte for byte the same at exit
#   a damaged file, a FIFO and a folder chosen in Load show the message
#   window, change nothing and never hang
set -u
: "${CARSETUP:?}" "${BUILD_DIR:?}" "${SOURCE_DIR:?}" "${DISPLAY:?}"
. "$(dirname "$0")/lib/editor.sh"

# Centres of the selector's parts on the 640x480 screen with the built-in
# skin, as build/fileseldemo logs them (its window at 120,90, 408x326).
PATH_BOX="292 363"
CANCEL="464 389"
OK="464 363"

# screen: a digest of the screen above the buttons row (which shows where
# the focus went) with the pointer in the corner, so that where the pointer
# is drawn does not count.
screen() {
  xdotool mousemove 636 476
  sleep 0.3
  region 640x440+0+0
}

# open KEY: presses KEY (ctrl+l, ctrl+s) and waits until the selector's
# title bar is on the screen.
TITLE_BAR=408x20+120+90
open() {
  local d
  d=$(region $TITLE_BAR)
  xdotool key "$1"
  wait_change $TITLE_BAR "$d" || bad "$1 showed no selector"
  sleep 0.3
}

# choose NAME: the path box gets NAME in place of its text, then Enter.
choose() {
  press_at $PATH_BOX
  xdotool key End shift+Home
  xdotool type --delay 30 "$1"
  xdotool key Return
  sleep 0.5
}

fresh save
start
if ! wait_drawn; then
  bad "save: the editor did not draw its window: $(cat "$dir.err")"
else
  # The front anti-roll bar near the right end of its track.
  press 556 188
  sleep 0.3
  open ctrl+s
  choose "$dir/race"
  check 'for _ in $(seq 50); do [ -s "$dir/race.setup" ] && break; sleep 0.1; done; [ -s "$dir/race.setup" ]' \
    "Ctrl+S with a typed name wrote no race.setup"
  saved=$(value "$dir/car.ini" antirollbar.arb0.k)
  # Back to the left end, then the saved setup loaded again.
  press 470 188
  cp "$dir/car.ini" "$work/save-before-load.ini"
  open ctrl+l
  choose "$dir/race.setup"
  xdotool key ctrl+w
  wait_file "$dir/car.ini" "$work/save-before-load.ini"
  arbk=$(value "$dir/car.ini" antirollbar.arb0.k)
  check '[ "${arbk:-0}" -gt 130000 ]' "Load did not bring the saved anti-roll bar back ($arbk)"
  xdotool key ctrl+x
  wait_exit 10
  check '[ "$rc" -eq 0 ]' "save: status $rc"
  # The command line applies the file to another car.
  other=$work/other
  mkdir -p "$other"
  cp "$SOURCE_DIR/examples/car/car.ini" "$other/car.ini"
  (cd "$other" && "$CARSETUP" "$dir/race.setup") 2>"$other.err"
  check '[ "$(value "$other/car.ini" antirollbar.arb0.k)" = "$arbk" ]' \
    "the command line applied $(value "$other/car.ini" antirollbar.arb0.k), not $arbk"
fi
[ -n "$pid" ] && kill "$pid" 2>/dev/null
pid=

# --- Cancel, Esc, Ctrl+C: nothing written.
fresh cancel
start
if ! wait_drawn; then
  bad "cancel: the editor did not draw its window: $(cat "$dir.err")"
else
  base=$(screen)
  open ctrl+s
  press_at $CANCEL
  sleep 0.5
  open ctrl+s
  xdotool key Escape
  sleep 0.5
  open ctrl+l
  press_at $PATH_BOX
  xdotool key ctrl+c
  sleep 0.6
  check '[ "$(screen)" = "$base" ]' "a selector is still shown"
  xdotool key ctrl+x
  wait_exit 10
  check '[ "$rc" -eq 0 ]' "cancel: status $rc"
  check 'cmp -s "$dir/car.ini" "$SOURCE_DIR/examples/car/car.ini"' "cancel: car.ini changed"
  check '[ -z "$(ls "$dir" | grep -v -e "^car.ini$" -e "^setup.cfg$")" ]' "cancel: a file was written: $(ls "$dir")"
fi
[ -n "$pid" ] && kill "$pid" 2>/dev/null
pid=

# --- A Save that cannot write: the message, and the car stays as it was.
fresh badsave
start
if ! wait_drawn; then
  bad "badsave: the editor did not draw its window: $(cat "$dir.err")"
else
  press 556 188
  sleep 0.3
  moved=$(screen)
  # The message window is centred on the screen, under where the selector
  # was: it is up once the selector's title bar is gone and the middle of
  # the screen differs (the pointer stays on the path box, below both).
  bar0=$(region $TITLE_BAR)
  mid=408x4+120+238
  mid0=$(region $mid)
  shown() { [ "$(region $TITLE_BAR)" = "$bar0" ] && [ "$(region $mid)" != "$mid0" ]; }
  missing=$dir/no-such-folder
  open ctrl+s
  choose "$missing/race"
  check 'for _ in $(seq 100); do shown && break; sleep 0.1; done; shown' \
    "Save into a missing folder showed no message"
  check 'grep -q "Could not save $missing/race.setup: " "$dir.err"' \
    "Save into a missing folder said nothing: $(cat "$dir.err")"
  xdotool key Return
  check 'for _ in $(seq 100); do [ "$(region $mid)" = "$mid0" ] && break; sleep 0.1; done; [ "$(region $mid)" = "$mid0" ]' \
    "the message window is still shown"
  check '[ "$(screen)" = "$moved" ]' "the failed Save changed the dialog"
  xdotool key ctrl+x
  wait_exit 10
  check '[ "$rc" -eq 0 ]' "badsave: status $rc ($(cat "$dir.err"))"
  check 'cmp -s "$dir/car.ini" "$SOURCE_DIR/examples/car/car.ini"' "badsave: car.ini changed"
  check '[ -z "$(ls "$dir" | grep -v -e "^car.ini$" -e "^setup.cfg$")" ]' "badsave: a file was written: $(ls "$dir")"
fi
[ -n "$pid" ] && kill "$pid" 2>/dev/null
pid=

# --- Files Load cannot use: the message, nothing changed, no hang.
fresh badload
printf 'not a setup file' >"$dir/damaged.setup"
mkfifo "$dir/pipe.setup"
mkdir "$dir/folder.setup"
start
if ! wait_drawn; then
  bad "badload: the editor did not draw its window: $(cat "$dir.err")"
else
  base=$(screen)
  for f in damaged.setup folder.setup pipe.setup; do
    open ctrl+l
    choose "$dir/$f"
    # Enter on a folder opens it; OK chooses it.
    [ -d "$dir/$f" ] && press_at $OK
    sleep 1
    # Taken where the pointer is: the focus follows it, and the message
    # window's OK must keep it for Return.
    shown=$(region 640x440+0+0)
    check '[ "$shown" != "$base" ]' "Load of $f showed no message"
    xdotool key Return
    sleep 0.6
    check '[ "$(screen)" = "$base" ]' "Load of $f changed the dialog"
  done
  xdotool key ctrl+x
  wait_exit 10
  check '[ "$rc" -eq 0 ]' "badload: status $rc (a hang?)"
  check 'cmp -s "$dir/car.ini" "$SOURCE_DIR/examples/car/car.ini"' "badload: car.ini changed"
fi
[ -n "$pid" ] && kill "$pid" 2>/dev/null
pid=

finish_checks
