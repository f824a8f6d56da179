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

# The front anti-roll bar's box, right of the pointer on its track.
ARB_SEEN="40x22+578+182"

# screen: a digest of the screen above the buttons row (which shows where
# the focus went) with the pointer in the corner, out of it.
screen() {
  away
  region 640x440+0+0
}

# open KEY: presses KEY (ctrl+l, ctrl+s) and waits until the selector's
# title bar is on the screen; shut: until it is gone again. The title bar
# covers the editor's own, which nothing else changes.
TITLE_BAR=408x20+120+90
bar_closed=
open() {
  bar_closed=$(region $TITLE_BAR)
  xdotool key "$1"
  wait_change $TITLE_BAR "$bar_closed" || bad "$1 showed no selector"
}
shut() {
  wait_until '[ "$(region $TITLE_BAR)" = "$bar_closed" ]' "the selector gone" || bad "the selector stayed"
}

# The message window is centred on the screen, under where the selector
# was: it is up once the selector's title bar is gone and the middle of the
# screen (MID, mid0 as the case began) differs; gone when that is back.
MID=408x4+120+238
mid0=
shown() { [ "$(region $TITLE_BAR)" = "$bar_closed" ] && [ "$(region $MID)" != "$mid0" ]; }
gone() { [ "$(region $MID)" = "$mid0" ]; }

# choose NAME: the path box gets NAME in place of its text, then Enter.
# Keys and clicks are handled in the order they came.
choose() {
  click_at $PATH_BOX
  xdotool key End shift+Home
  xdotool type --delay 30 "$1"
  xdotool key Return
}

fresh save
start
if ! wait_drawn; then
  bad "save: the editor did not draw its window: $(cat "$dir.err")"
else
  # The front anti-roll bar near the right end of its track.
  press 556 188 "$ARB_SEEN"
  open ctrl+s
  choose "$dir/race"
  check 'wait_until "[ -s \"$dir/race.setup\" ]" "race.setup written"' \
    "Ctrl+S with a typed name wrote no race.setup"
  shut
  # Back to the left end of the track (it starts at x 486), then the saved
  # setup loaded again.
  press 490 188 "$ARB_SEEN"
  cp "$dir/car.ini" "$work/save-before-load.ini"
  open ctrl+l
  choose "$dir/race.setup"
  xdotool key ctrl+w
  wait_file "$dir/car.ini" "$work/save-before-load.ini"
  arbk=$(value "$dir/car.ini" antirollbar.arb0.k)
  check '[ "${arbk:-0}" -gt 130000 ]' "Load did not bring the saved anti-roll bar back ($arbk)"
  xdotool key ctrl+x
  wait_exit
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
  click_at $CANCEL
  shut
  open ctrl+s
  xdotool key Escape
  shut
  open ctrl+l
  click_at $PATH_BOX
  xdotool key ctrl+c
  shut
  check '[ "$(screen)" = "$base" ]' "a selector is still shown"
  xdotool key ctrl+x
  wait_exit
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
  press 556 188 "$ARB_SEEN"
  moved=$(screen)
  mid0=$(region $MID)
  missing=$dir/no-such-folder
  open ctrl+s
  choose "$missing/race"
  check 'wait_until shown "the message window"' "Save into a missing folder showed no message"
  check 'grep -q "Could not save $missing/race.setup: " "$dir.err"' \
    "Save into a missing folder said nothing: $(cat "$dir.err")"
  xdotool key Return
  check 'wait_until gone "the message window gone"' "the message window is still shown"
  check '[ "$(screen)" = "$moved" ]' "the failed Save changed the dialog"
  xdotool key ctrl+x
  wait_exit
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
  mid0=$(region $MID)
  # The file list of the selector, away from where the pointer goes.
  files=200x150+140+130
  for f in damaged.setup folder.setup pipe.setup; do
    open ctrl+l
    if [ -d "$dir/$f" ]; then
      # Enter on a folder opens it; OK, once it has, chooses it (a click
      # made before would come before the keys).
      listed=$(region $files)
      choose "$dir/$f"
      wait_change $files "$listed" || bad "Enter did not open $f"
      click_at $OK
    else
      choose "$dir/$f"
    fi
    # Seen where the pointer is: the focus follows it, and the message
    # window's OK must keep it for Return.
    check 'wait_until shown "the message window"' "Load of $f showed no message"
    xdotool key Return
    check 'wait_until gone "the message window gone"' "the message window of $f is still shown"
    check '[ "$(screen)" = "$base" ]' "Load of $f changed the dialog"
  done
  xdotool key ctrl+x
  wait_exit
  check '[ "$rc" -eq 0 ]' "badload: status $rc (a hang?)"
  check 'cmp -s "$dir/car.ini" "$SOURCE_DIR/examples/car/car.ini"' "badload: car.ini changed"
fi
[ -n "$pid" ] && kill "$pid" 2>/dev/null
pid=

finish_checks
