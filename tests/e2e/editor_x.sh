#!/usr/bin/env bash
# The editor window of the real binary on the sample car, driven by real X
# input (xdotool; a press is held until the editor shows it).
# Full screen at 640x480 on the 640x480 server puts the dialog at (0, 0), so
# the coordinates below are the dialog's. Tooltips are kept away (a long
# delay) so that screen areas compare exactly.
#
#   Ctrl+W writes the values as loaded (off-grid ones unchanged)
#   a press on a slider changes its value box, and the brake caption only
#   for the brake slider; one change snaps every box to its grid, which
#   the next Ctrl+W stores, but the rest lengths keep the value read
#   Ctrl+X and the window's close button end with status 0; setup.cfg then
#   holds the 33 settings and keeps section "car"
#   a bad screen size ends at once with the message on stderr, status 1
#   a car.ini with a NUL byte is refused before the window opens
set -u
: "${CARSETUP:?}" "${BUILD_DIR:?}" "${SOURCE_DIR:?}" "${DISPLAY:?}"
. "$(dirname "$0")/lib/editor.sh"

# What Write stores, as read back from car.ini.
check_settings() {
  local cfg=$dir/setup.cfg
  local keys
  keys=$(awk '/^\[/ { s = $0; next } s == "[Vornix]" && /=/ { n++ } END { print n + 0 }' "$cfg")
  check '[ "$keys" -eq 33 ]' "$1: setup.cfg holds $keys settings, not 33"
  check 'grep -q "^\[car\]" "$cfg" && grep -q "^GEARCOUNT = 7" "$cfg"' "$1: section car lost"
  check 'grep -q "^fullscreen = 1" "$cfg"' "$1: the settings were not written back"
}

# --- Write, slider presses, the snap, Ctrl+X.
fresh main
start
if ! wait_drawn; then
  bad "the editor did not draw its window: $(cat "$dir.err")"
else
  cp "$dir/car.ini" "$work/before.ini"
  xdotool key ctrl+w
  check 'wait_file "$dir/car.ini" "$work/before.ini"' "Ctrl+W did not write car.ini"
  check '[ "$(value "$dir/car.ini" susp_rear.restlen)" = 0.410000 ]' \
    "Write after load: rear rest length $(value "$dir/car.ini" susp_rear.restlen), not 0.410000"
  check '[ "$(value "$dir/car.ini" wheel0.lock)" = 50 ] && [ "$(value "$dir/car.ini" wheel1.lock)" = 50 ]' \
    "Write: front wheel locks are not half the steer lock"
  check '[ "$(value "$dir/car.ini" wheel0.max_braking)" = 1650 ]' "Write: braking changed"
  check '[ "$(value "$dir/car.ini" engine.max_rpm)" = 7400 ]' "Write lost a key it does not edit"

  brake="188x16+224+288"
  arb="52x22+566+182"
  rearlen="52x22+566+366"
  wing="44x22+364+158"
  # The anti-roll bar box right of where the pointer stands during the
  # press (the pointer covers 16 x 25 pixels below and right of its tip).
  arb_seen="40x22+578+182"
  b0=$(region "$brake")
  a0=$(region "$arb")
  l0=$(region "$rearlen")
  w0=$(region "$wing")
  # Near the right end of the front anti-roll bar's track.
  press 556 188 "$arb_seen"
  check 'wait_change "$arb" "$a0"' "the anti-roll bar box did not change"
  check '[ "$(region "$rearlen")" = "$l0" ]' "the rear length box changed"
  check '[ "$(region "$brake")" = "$b0" ]' "the brake caption changed for another slider"
  check '[ "$(region "$wing")" = "$w0" ]' "the wing box changed"
  cp "$dir/car.ini" "$work/written.ini"
  xdotool key ctrl+w
  check 'wait_file "$dir/car.ini" "$work/written.ini"' "the second Ctrl+W did not write car.ini"
  check '[ "$(value "$dir/car.ini" susp_rear.restlen)" = 0.410000 ]' \
    "rear rest length after a slider change $(value "$dir/car.ini" susp_rear.restlen), not 0.410000"
  arbk=$(value "$dir/car.ini" antirollbar.arb0.k)
  check '[ "${arbk:-0}" -gt 130000 ] && [ $((arbk % 1000)) -eq 0 ]' "front anti-roll bar stored as $arbk"

  # The left end of the brake slider: the front share goes to 75 %.
  b1=$(region "$brake")
  a1=$(region "$arb")
  press 270 313 "$brake"
  check 'wait_change "$brake" "$b1"' "the brake caption did not change"
  check '[ "$(region "$arb")" = "$a1" ]' "the anti-roll bar box changed for the brake slider"
  cp "$dir/car.ini" "$work/written.ini"
  xdotool key ctrl+w
  wait_file "$dir/car.ini" "$work/written.ini"
  check '[ "$(value "$dir/car.ini" wheel0.max_braking)" = 2250 ] && [ "$(value "$dir/car.ini" wheel3.max_braking)" = 750 ]' \
    "brake at 75:25 stored as $(value "$dir/car.ini" wheel0.max_braking) and $(value "$dir/car.ini" wheel3.max_braking)"

  xdotool key ctrl+x
  wait_exit
  check '[ "$rc" -eq 0 ]' "Ctrl+X: status $rc ($(cat "$dir.err"))"
  check_settings "Ctrl+X"
fi
[ -n "$pid" ] && kill "$pid" 2>/dev/null
pid=

# --- The window's close button; nothing changed, so car.ini stays as it was.
fresh close
start
if ! wait_drawn; then
  bad "close: the editor did not draw its window: $(cat "$dir.err")"
else
  "$BUILD_DIR/wmclose" carsetup || bad "close: no window to close"
  wait_exit
  check '[ "$rc" -eq 0 ]' "close button: status $rc ($(cat "$dir.err"))"
  check_settings "close button"
  check 'cmp -s "$dir/car.ini" "$SOURCE_DIR/examples/car/car.ini"' "close button: car.ini changed"
fi
[ -n "$pid" ] && kill "$pid" 2>/dev/null
pid=

# --- A screen size no mode has: the message, status 1, at once.
fresh badsize
sed -i 's/^screenWidth = 640/screenWidth = -5/' "$dir/setup.cfg"
start
wait_exit
check '[ "$rc" -eq 1 ]' "bad screen size: status $rc"
check 'grep -q "Error: initializing graphics mode!" "$dir.err"' "bad screen size: stderr: $(cat "$dir.err")"
check 'cmp -s "$dir/car.ini" "$SOURCE_DIR/examples/car/car.ini"' "bad screen size: car.ini changed"

# --- A car.ini with a NUL byte: the window does not start, with a display
# present, and neither car.ini nor setup.cfg is touched.
fresh nul
printf 'extra\0key=1\n' >>"$dir/car.ini"
cp "$dir/car.ini" "$work/nul.ini"
cp "$dir/setup.cfg" "$work/nul.cfg"
start
wait_exit
check '[ "$rc" -eq 1 ]' "NUL car.ini: status $rc"
check 'grep -q "car.ini line $(wc -l <"$work/nul.ini"): holds a NUL byte" "$dir.err"' \
  "NUL car.ini: stderr: $(cat "$dir.err")"
check 'cmp -s "$dir/car.ini" "$work/nul.ini" && cmp -s "$dir/setup.cfg" "$work/nul.cfg"' \
  "NUL car.ini: a file changed"

finish_checks
