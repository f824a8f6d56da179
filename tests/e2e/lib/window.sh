# Helpers for the end-to-end scripts that run the editor window (sourced).
#   wait_drawn   waits until the editor ($pid) shows its first frame: the
#                buttons row holds more than one colour; false when the
#                editor ended or 15 s passed
#   test_car DIR the sample car in DIR, with settings for full screen at
#                640x480 without sound or tooltips, whose comment and
#                section "car" every settings write must keep

wait_drawn() {
  for _ in $(seq 1 150); do
    kill -0 "$pid" 2>/dev/null || return 1
    n=$(import -window root -crop 400x22+12+446 +repage png:- 2>/dev/null |
      convert png:- -format %k info: 2>/dev/null)
    [ "${n:-0}" -gt 4 ] && { sleep 0.3; return 0; }
    sleep 0.1
  done
  return 1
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
