#!/usr/bin/env bash
# The command-line mode with an X display present: Allegro then starts its
# X system driver, and the setup file is applied all the same, without a
# window and without a message box (no xmessage on PATH).
set -u
: "${CARSETUP:?}" "${BUILD_DIR:?}" "${SOURCE_DIR:?}" "${DISPLAY:?}"
. "$SOURCE_DIR/tests/e2e/lib/checks.sh"
data=$SOURCE_DIR/tests/e2e/data
work=$(mktemp -d "${TMPDIR:-/tmp}/carsetup-e2e-x.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp "$data/car.ini" "$work/car.ini"
"$BUILD_DIR/setuptool" write "$work/race.setup" "$data/setup-source.ini" || exit 1
err=$(cd "$work" && PATH=/nonexistent "$CARSETUP" race.setup 2>&1 >/dev/null)
rc=$?
check '[ "$rc" -eq 0 ]' "status $rc: $err"
check '[ -z "$err" ]' "unexpected stderr: $err"
check 'cmp -s "$work/car.ini" "$data/car-applied.ini"' "car.ini differs from car-applied.ini"
finish_checks
