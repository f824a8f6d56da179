# Helpers for the end-to-end scripts that run the editor window (sourced).
#   wait_drawn   waits until the editor ($pid) shows its first frame: the
#                buttons row holds more than one colour; false when the
#                editor ended or 15 s passed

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
