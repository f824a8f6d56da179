# Helpers for the end-to-end scripts that run the editor window (sourced,
# after lib/checks.sh).
#   park         puts the pointer in the middle of the screen: done before
#                the editor starts, so that it starts away from the corner
#   wait_drawn   waits until the editor ($pid) shows its first frame (the
#                buttons row holds more than one colour) and has drawn its
#                pointer in the bottom-right corner, where it then stays out
#                of the way; false when the editor ended or a wait gave up
#   away         the pointer back to that corner, until it is drawn there
#   test_car DIR the sample car in DIR, with settings for full screen at
#                640x480 without sound or tooltips, whose comment and
#                section "car" every settings write must keep

# Where the pointer rests, and the few pixels of it that lie on the screen.
AWAY_X=636
AWAY_Y=476
CORNER=4x4+636+476
corner_bare=

park() { xdotool mousemove 320 240; }

drawn() {
  local n
  n=$(import -window root -crop 400x22+12+446 +repage png:- 2>/dev/null |
    convert png:- -format %k info: 2>/dev/null)
  [ "${n:-0}" -gt 4 ]
}

# The editor draws its own pointer: once it shows in the corner, the
# editor has read the move and drawn a frame since.
away() {
  xdotool mousemove $AWAY_X $AWAY_Y
  wait_until '[ "$(region $CORNER)" != "$corner_bare" ]' "the editor's pointer drawn in the corner"
}

wait_drawn() {
  wait_until drawn "the editor's first frame" || return 1
  corner_bare=$(region $CORNER)
  away
}

test_car() {
  cp "$SOURCE_DIR/examples/car/car.ini" "$1/car.ini"
  cat >"$1/setup.cfg" <<'CFG'
# settings of the end-to-end test
[car]
MAXBRAKE = 3000
GEARCOUNT = 7

[Vornix]
fullscreen = 1
screenWidth = 640
screenHeight = 480
soundDriver = 0
midiDriver = 0
tooltipDelay = 1000000
CFG
}
