#!/usr/bin/env bash
# The editor window of the real binary with no skin named in setup.cfg: its
# text is drawn in DejaVu Sans from the system fonts (nothing said on
# stderr); with a system fonts folder ($WINDIR/fonts) that holds no such
# font it keeps the 8x8 font, says so in one line, and draws the buttons row
# differently.
set -u
: "${CARSETUP:?}" "${BUILD_DIR:?}" "${SOURCE_DIR:?}" "${DISPLAY:?}"
. "$(dirname "$0")/lib/editor.sh"

buttons="400x22+12+446"

# run NAME: the editor in a fresh case folder until its first frame, a
# digest of the buttons row in shot, then Ctrl+X; rc and the stderr in err.
run() {
  fresh "$1"
  start
  shot=
  if wait_drawn; then
    shot=$(region "$buttons")
    xdotool key ctrl+x
  else
    bad "$1: the editor did not draw its window: $(cat "$dir.err")"
  fi
  wait_exit
  err=$(cat "$dir.err")
}

unset windir
mkdir -p "$work/nofonts/fonts"
export WINDIR=$work/nofonts
run missing
missing_shot=$shot
check '[ "$rc" -eq 0 ]' "no system font: status $rc ($err)"
want="carsetup: no DejaVuSans.ttf among the system fonts; the editor keeps the 8x8 font, which cuts some captions and numbers"
check '[ "$err" = "$want" ]' "no system font: stderr is not the one line: $err"

unset WINDIR
run found
check '[ "$rc" -eq 0 ]' "system font: status $rc ($err)"
check '[ -z "$err" ]' "system font: stderr: $err"
check '[ -n "$shot" ] && [ "$shot" != "$missing_shot" ]' \
  "the buttons row looks the same with and without the system font"

finish_checks
