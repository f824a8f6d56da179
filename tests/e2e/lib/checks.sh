# The tally every end-to-end script keeps, and its checks (sourced first).
#   ok / bad MESSAGE       count a check as passed / failed (bad prints FAIL)
#   check EXPR MESSAGE     ok when the shell expression holds, else bad
#   count PATTERN          lines of $log matching the extended expression
#   wait_for PATTERN [N]   until at least N (1) lines of $log match, while
#                          $pid runs, $WAIT_STEPS steps of 50 ms; false on
#                          timeout
#   expect PATTERN [N] MESSAGE   wait_for as a check
#   finish_checks [NAME]   prints "N passed, N failed" (the line ctest
#                          reads) and fails when a check failed
passed=0
failed=0
log=${log:-}
ok() { passed=$((passed + 1)); }
bad() {
  failed=$((failed + 1))
  echo "FAIL: $*"
}
check() { if eval "$1"; then ok; else bad "$2"; fi; }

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
  if wait_for "$pattern" "$n"; then ok; else bad "$1 (no line '$pattern' x$n)"; fi
}

finish_checks() {
  echo "${1:+$1: }$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}
