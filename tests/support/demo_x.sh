# Sourced by the X tests that drive a demo program (tests/tools/*demo.cpp)
# with xdotool and check its log. Needs BUILD_DIR and DISPLAY; the tally and
# the waits are those of tests/e2e/lib/checks.sh.
#
#   demo_start NAME [RUN]  starts $BUILD_DIR/NAME in the scratch folder RUN
#                          (NAME) with its log in $log; every check then
#                          waits for the log
#   part NAME              the "X Y W H" of a "part NAME X Y W H" (or
#                          "widget NAME ...") log line
#   centre NAME            the middle of that part
#   demo_end [RUN]         waits until the demo has ended, then checks its
#                          status 0, its empty stderr and its "exit" line
#   demo_finish            Esc, demo_end and the summary; the script's status
#   shot FILE              a screenshot, once two in a row are alike: the
#                          screen has taken what the demo last drew
#
# The pointer and the left button, held for exactly as long as the demo
# needs to see them: a demo logs where its polls find the pointer ("at X
# Y"), each button change once it has handled it ("mouse B X Y") and when a
# press waits for a second one to pair with ("dclick wait", "dclick idle"),
# see tests/tools/input_log.h.
#   point X Y [RE [N]]     the pointer to X Y; until the demo has seen it
#                          there and N (1) lines match RE
#   down X Y [RE [N]]      the pointer jumps to X Y as the button goes down,
#                          with no rest before; until the press is handled
#                          and N (1) lines match RE
#   up [RE [N]]            the button up; until the release is handled and
#                          N (1) lines match RE
#   press X Y [RE [N]]     down and up: the button held until RE
#   click NAME [RE [N]]    press on the centre of part NAME
#   clicks N X Y           N clicks without a hold, as fast as xdotool
#                          makes them, all handled: two make a double click
# Each press first waits until no earlier press waits for a second one, so
# that no two presses but those of one "clicks" make a double click.
set -u
: "${BUILD_DIR:?}" "${DISPLAY:?}"
. "$SOURCE_DIR/tests/e2e/lib/checks.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/demo-x.XXXXXX")
log=
pid=
demo_cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  if [ "$failed" -ne 0 ]; then
    for f in "$work"/*/log; do
      [ -f "$f" ] || continue
      echo "--- $f"
      cat "$f" "${f%/log}/stderr"
    done
  fi
  rm -rf "$work"
}
trap demo_cleanup EXIT

part() { grep -E "^(part|widget) $1 " "$log" | head -n1 | cut -d' ' -f3-; }
centre() {
  local x y w h
  read -r x y w h <<<"$(part "$1")"
  echo "$((x + w / 2)) $((y + h / 2))"
}

demo_start() {
  local dir=$work/${2:-$1}
  mkdir -p "$dir"
  log=$dir/log
  : >"$log"
  # No message box may wait for a click.
  PATH=/nonexistent "$BUILD_DIR/$1" "$dir" >"$log" 2>"$dir/stderr" &
  pid=$!
}

demo_end() {
  local what=${1:+$1: } ended=$pid rc
  # The wait is for the end itself, which must not cut it short.
  pid=
  if ! wait_until '! kill -0 "$ended" 2>/dev/null' "the end of the demo"; then
    bad "${what}the demo did not end"
    kill "$ended"
  fi
  wait "$ended"
  rc=$?
  check '[ "$rc" -eq 0 ]' "${what}status $rc"
  check '[ ! -s "${log%/log}/stderr" ]' "${what}stderr: $(cat "${log%/log}/stderr")"
  check '[ "$(count "^exit$")" -eq 1 ]' "${what}no exit line"
}

demo_finish() {
  xdotool key Escape
  demo_end
  finish_checks
}

shot() {
  local file=$1 digest= previous
  rm -f "$file"
  # The pixels are compared, not the files: a PNG file holds its time too.
  wait_until 'previous=$digest
    import -window root "$work/shot.png" && digest=$(convert "$work/shot.png" rgb:- | md5sum)
    [ "$digest" = "$previous" ]' "a screen at rest for $file"
  mv "$work/shot.png" "$file"
  check '[ -s "$file" ]' "no screenshot at $file"
}

apart() {
  wait_until '[ "$(grep -E "^dclick " "$log" | tail -n1)" != "dclick wait" ]' \
    "the end of the last press's double-click wait"
}

# The waits of the helpers below count as checks when they fail.
point() {
  wanted_at="at $1 $2"
  xdotool mousemove "$1" "$2"
  wait_until '[ "$(grep -E "^at " "$log" | tail -n1)" = "$wanted_at" ]' "the pointer seen at $1 $2" ||
    { bad "the demo never saw the pointer at $1 $2"; return 1; }
  shift 2
  [ $# -eq 0 ] || wait_for "$@" || { bad "no line '$1' with the pointer moved"; return 1; }
}

down() {
  local x=$1 y=$2 n
  shift 2
  apart || { bad "a press still waits for a second one"; return 1; }
  n=$(count '^mouse 1 ')
  xdotool mousemove "$x" "$y" mousedown 1
  wait_for '^mouse 1 ' $((n + 1)) || { bad "the demo never handled the press at $x $y"; return 1; }
  local at
  at=$(grep -E '^mouse 1 ' "$log" | sed -n "$((n + 1))p" | cut -d' ' -f3-)
  [ "$at" = "$x $y" ] || bad "the demo handled the press at $at, not at $x $y"
  [ $# -eq 0 ] || wait_for "$@" || { bad "no line '$1' while the button was held at $x $y"; return 1; }
}

up() {
  local n
  n=$(count '^mouse 0 ')
  xdotool mouseup 1
  wait_for '^mouse 0 ' $((n + 1)) || { bad "the demo never handled the release"; return 1; }
  [ $# -eq 0 ] || wait_for "$@" || { bad "no line '$1' after the release"; return 1; }
}

press() {
  local held=0
  down "$@" || held=1
  up || held=1
  return $held
}

click() {
  local name=$1 x y
  shift
  if [ -z "$(part "$name")" ]; then
    bad "no part line for $name"
    return 1
  fi
  read -r x y <<<"$(centre "$name")"
  press "$x" "$y" "$@"
}

clicks() {
  local n
  apart || { bad "a press still waits for a second one"; return 1; }
  n=$(count '^mouse 0 ')
  xdotool mousemove "$2" "$3" click --repeat "$1" --delay 30 1
  wait_for '^mouse 0 ' $((n + $1)) || { bad "the demo never handled $1 clicks at $2 $3"; return 1; }
}
