# The tally every end-to-end script keeps, its checks and its waits (sourced
# first).
#   ok / bad MESSAGE       count a check as passed / failed (bad prints FAIL)
#   check EXPR MESSAGE     ok when the shell expression holds, else bad
#   HANG_SECONDS           how long one wait lasts before it counts as a
#                          hang: generous, since a busy machine may be slow
#                          to answer anything, and CARSETUP_SLOWDOWN times
#                          that in a sanitized build
#   wait_until EXPR [WHAT] until the shell expression holds; false, saying
#                          what it waited for (WHAT, else EXPR), after
#                          HANG_SECONDS or once $pid (when set) has ended
#                          without it holding
#   count PATTERN          lines of $log matching the extended expression
#   wait_for PATTERN [N]   wait_until at least N (1) lines of $log match
#   expect PATTERN [N] MESSAGE   wait_for as a check
#   region WxH+X+Y         a digest of the screen's pixels there
#   finish_checks [NAME]   prints "N passed, N failed" (the line ctest
#                          reads) and fails when a check failed
passed=0
failed=0
log=${log:-}
HANG_SECONDS=$((20 * ${CARSETUP_SLOWDOWN:-1}))
ok() { passed=$((passed + 1)); }
bad() {
  failed=$((failed + 1))
  echo "FAIL: $*"
}
check() { if eval "$1"; then ok; else bad "$2"; fi; }

wait_until() {
  local deadline=$((SECONDS + HANG_SECONDS))
  until eval "$1"; do
    if [ -n "${pid:-}" ] && ! kill -0 "$pid" 2>/dev/null; then
      eval "$1" && return 0
      echo "WAIT: the program ended before: ${2:-$1}"
      return 1
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "WAIT: no sign after ${HANG_SECONDS} s of: ${2:-$1}"
      return 1
    fi
    sleep 0.02
  done
}

count() { grep -cE -- "$1" "$log"; }
wait_for() {
  wanted_re=$1 wanted_n=${2:-1}
  wait_until '[ "$(count "$wanted_re")" -ge "$wanted_n" ]' "$wanted_n line(s) '$1' in the log"
}
expect() {
  local pattern=$1 n=1
  shift
  if [ $# -gt 1 ]; then
    n=$1
    shift
  fi
  if wait_for "$pattern" "$n"; then ok; else bad "$1 (no line '$pattern' x$n)"; fi
}

region() { import -window root -crop "$1" +repage rgb:- 2>/dev/null | md5sum | cut -c1-32; }

finish_checks() {
  echo "${1:+$1: }$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}
