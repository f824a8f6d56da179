# Helpers for the end-to-end scripts that drive a demo program of the
# widget set under real X input and check its log (sourced).
#
# The script sets demo (the program) and work (a scratch folder) first;
# each run gets the folder $work/NAME with the log of that run in $log.
#   pass, fail MSG, check EXPR MSG    count results in $passed and $failed
#   count PATTERN                     lines of $log matching the extended
#                                     regular expression
#   wait_for PATTERN [N]              until at least N (1) lines match; false
#                                     on timeout or when the demo ended
#   expect PATTERN [N] MSG            wait_for as a check
#   start NAME                        runs the demo in $work/NAME with no
#                                     xmessage on PATH (a failed start prints
#                                     instead of blocking); waits for "ready"
#   finish NAME                       waits for the end; checks status 0, an
#                                     empty stderr and the "exit" line
#   geometry NAME                     X Y W H of the last "widget NAME" line
#   centre NAME, click NAME           its centre; a held click there
#   press_at X Y                      a held click at (X, Y)
# On a failure the logs are shown when the script ends, then the folder goes.
#
# Mouse buttons are held for 150 ms: the toolkit polls the button state once
# a tick, so a press and release inside one tick would never be seen.

# Bounded waits: WAIT_STEPS polls of 0.05 s each.
WAIT_STEPS=400
pid=
log=
failed=0
passed=0

demo_cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  if [ "$failed" -ne 0 ]; then
    for f in "$work"/*/log; do
      echo "--- $f"
      grep -v '^widget ' "$f"
    done
  fi
  rm -rf "$work"
}
trap demo_cleanup EXIT

pass() { passed=$((passed + 1)); }
fail() {
  echo "FAIL: $1"
  failed=$((failed + 1))
}
check() { if eval "$1"; then pass; else fail "$2"; fi; }

count() { grep -cE -- "$1" "$log"; }
wait_for() {
  local want=${2:-1}
  for _ in $(seq "$WAIT_STEPS"); do
    [ "$(count "$1")" -ge "$want" ] && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  [ "$(count "$1")" -ge "$want" ]
}
expect() {
  local pattern=$1 n=1
  shift
  if [ $# -gt 1 ]; then
    n=$1
    shift
  fi
  if wait_for "$pattern" "$n"; then pass; else fail "$1 (no line '$pattern' x$n)"; fi
}

start() {
  local dir=$work/$1
  mkdir -p "$dir"
  log=$dir/log
  : >"$log"
  PATH=/nonexistent "$demo" "$dir" >"$log" 2>"$dir/stderr" &
  pid=$!
  if ! wait_for '^ready$'; then
    fail "$1: no ready line; stderr: $(cat "$dir/stderr")"
    return 1
  fi
}
finish() {
  local rc
  for _ in $(seq "$WAIT_STEPS"); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  if kill -0 "$pid" 2>/dev/null; then
    fail "$1: still running"
    kill "$pid"
  fi
  wait "$pid"
  rc=$?
  pid=
  check "[ $rc -eq 0 ]" "$1: status $rc"
  check "[ ! -s '$work/$1/stderr' ]" "$1: stderr: $(cat "$work/$1/stderr")"
  check "[ \"\$(count '^exit$')\" -eq 1 ]" "$1: no exit line after ExitToolkit"
}

# The last one logged: a popup logs its widgets each time it starts.
geometry() { grep -E "^widget $1 " "$log" | tail -n1 | cut -d' ' -f3-; }
centre() {
  local x y w h
  read -r x y w h <<<"$(geometry "$1")"
  echo "$((x + w / 2)) $((y + h / 2))"
}
press_at() { xdotool mousemove "$1" "$2" mousedown 1 sleep 0.15 mouseup 1; }
click() {
  local x y
  if [ -z "$(geometry "$1")" ]; then
    fail "no geometry logged for $1"
    return 1
  fi
  read -r x y <<<"$(centre "$1")"
  press_at "$x" "$y"
}
