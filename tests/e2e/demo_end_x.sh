#!/usr/bin/env bash
# A demo program (build/listdemo) ends when it is told to or when its X
# server goes, whatever else happens at that moment:
#   term   SIGTERM arrives once the X server has gone: the demo ends, by
#          the signal (143) or by the lost connection (1): a stopped
#          process takes a signal in whichever thread runs first when it
#          goes on, and Allegro's input thread, which blocks signals, may
#          meet the closed connection before the main thread runs
#   gone   the X server goes: the demo ends, status 1, with one line on
#          stderr
# Each case runs on an X server of its own (it kills it). The demo is
# stopped while the case prepares what it meets when it goes on, so every
# run meets the same order of events.
set -u
: "${BUILD_DIR:?}" "${SOURCE_DIR:?}"
. "$SOURCE_DIR/tests/e2e/lib/checks.sh"

# Run under with-xvfb: one case; prints "ended STATUS" or "running", then
# the demo's stderr.
if [ "${1:-}" = --case ]; then
  work=$(mktemp -d "${TMPDIR:-/tmp}/demo-end.XXXXXX")
  trap 'rm -rf "$work"' EXIT
  log=$work/log
  PATH=/nonexistent "$BUILD_DIR/listdemo" "$work" >"$log" 2>"$work/err" &
  pid=$!
  if ! wait_for '^ready$'; then
    echo "no ready line"
    kill -KILL "$pid" 2>/dev/null
    exit 0
  fi
  kill -STOP "$pid"
  kill "$XVFB_PID"
  # Gone (a zombie until with-xvfb reaps it): its end of the connection is
  # closed.
  server_gone() {
    state=$(awk '{ print $3 }' "/proc/$XVFB_PID/stat" 2>/dev/null)
    [ -z "$state" ] || [ "$state" = Z ]
  }
  wait_until server_gone "the X server gone" >/dev/null
  [ "$2" = term ] && kill -TERM "$pid"
  kill -CONT "$pid"
  wait_until '! kill -0 "$pid" 2>/dev/null' "the end of the demo" >/dev/null
  if kill -0 "$pid" 2>/dev/null; then
    echo running
    kill -KILL "$pid"
  else
    wait "$pid"
    echo "ended $?"
  fi
  cat "$work/err"
  exit 0
fi

run() { "$SOURCE_DIR/scripts/with-xvfb" bash "$0" --case "$1"; }

out=$(run term)
check 'case $(head -n1 <<<"$out") in "ended 143" | "ended 1") true ;; *) false ;; esac' \
  "SIGTERM after the X server went: $out"

out=$(run gone)
check '[ "$out" = "$(printf "ended 1\nX connection lost")" ]' "the X server gone: $out"

finish_checks
