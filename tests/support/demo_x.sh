# Sourced by the X tests that drive a demo program (tests/tools/*demo.cpp)
# with xdotool and check its log. Needs BUILD_DIR and DISPLAY.
#
#   demo_start NAME      starts $BUILD_DIR/NAME in a scratch folder with its
#                        log in $log; every check then waits for the log
#   pass, fail TEXT      count a check; check COND TEXT evaluates COND
#   count RE             lines of the log that match
#   wait_for RE [N]      until N (1) lines match; false on timeout
#   expect RE TEXT       wait_for as a check
#   part NAME            the "X Y W H" of a "part NAME X Y W H" log line
#   centre NAME          the middle of that part
#   demo_finish          Esc, then the status, stderr and "exit" checks and
#                        the summary; the script's status
set -u
: "${BUILD_DIR:?}" "${DISPLAY:?}"
. "$SOURCE_DIR/tests/e2e/lib/checks.sh"

WAIT_STEPS=400
work=
log=
pid=
demo_cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ "$failed" -ne 0 ] && [ -n "$log" ] && cat "$log" "$work/stderr"
  [ -n "$work" ] && rm -rf "$work"
}
trap demo_cleanup EXIT

part() { grep -E "^part $1 " "$log" | head -n1 | cut -d' ' -f3-; }
centre() {
  local x y w h
  read -r x y w h <<<"$(part "$1")"
  echo "$((x + w / 2)) $((y + h / 2))"
}

demo_start() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/$1-x.XXXXXX")
  log=$work/log
  # No message box may wait for a click.
  PATH=/nonexistent "$BUILD_DIR/$1" "$work" >"$log" 2>"$work/stderr" &
  pid=$!
}

demo_finish() {
  xdotool key Escape
  for _ in $(seq "$WAIT_STEPS"); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  wait "$pid"
  local rc=$?
  pid=
  check '[ "$rc" -eq 0 ]' "status $rc after Esc"
  check '[ ! -s "$work/stderr" ]' "stderr: $(cat "$work/stderr")"
  check '[ "$(count "^exit$")" -eq 1 ]' "no exit line"
  finish_checks
}
