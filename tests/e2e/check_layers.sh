#!/usr/bin/env bash
# scripts/check-layers: this source tree passes, and in a small scratch tree
# each include that runs the wrong way (directly, through a support header,
# Allegro in the tree) fails with a line naming it, while the includes
# that run downwards pass.
set -u
: "${SOURCE_DIR:?}"
. "$SOURCE_DIR/tests/e2e/lib/checks.sh"
checker=$SOURCE_DIR/scripts/check-layers
work=$(mktemp -d "${TMPDIR:-/tmp}/carsetup-layers.XXXXXX")
trap 'rm -rf "$work"' EXIT

out=$("$checker" 2>&1)
rc=$?
check '[ "$rc" -eq 0 ]' "this tree: status $rc: $out"

# The headers every case may include: one per layer, and support headers
# that reach the core, Allegro and the tree.
base() {
  rm -rf "$work/root"
  mkdir -p "$work/root"/{config,toolkit/platform,toolkit/core,toolkit/widgets,editor,tests/support}
  cd "$work/root" || exit 1
  touch config/b.h toolkit/platform/p.h toolkit/core/c.h toolkit/widgets/w.h editor/e.h
  echo '#include "toolkit/core/c.h"' >tests/support/core_fixture.h
  echo '#include <allegro.h>' >tests/support/allegro_fixture.h
  echo '#include "config/b.h"' >tests/support/tree_fixture.h
}

# file | its include | 0 to pass, 1 to fail | what the failure names
cases=(
  'config/a.cpp|#include "config/b.h"|0|'
  'editor/a.cpp|#include "toolkit/widgets/w.h"|0|'
  'toolkit/platform/a.cpp|#include <allegro.h>|0|'
  'tests/config/a_test.cpp|#include "tests/support/tree_fixture.h"|0|'
  'tests/widgets/a_test.cpp|#include "tests/support/core_fixture.h"|0|'
  'toolkit/core/a.cpp|#include "toolkit/widgets/w.h"|1|toolkit/core/a.cpp includes toolkit/widgets/w.h (toolkit/widgets is above toolkit/core)'
  'toolkit/widgets/a.h|#  include "editor/e.h"|1|toolkit/widgets/a.h includes editor/e.h (editor is above toolkit/widgets)'
  'toolkit/platform/a.cpp|#include "toolkit/core/c.h"|1|(toolkit/core is above toolkit/platform)'
  'config/a.cpp|#include <allegro.h>|1|config/a.cpp includes <allegro.h>: the tree uses no Allegro'
  'config/a.cpp|#include <ft2build.h>|1|config/a.cpp includes <ft2build.h>'
  'tests/config/a_test.cpp|#include "tests/support/core_fixture.h"|1|tests/config/a_test.cpp includes tests/support/core_fixture.h includes toolkit/core/c.h (toolkit/core is above config)'
  'tests/config/a_test.cpp|#include "tests/support/allegro_fixture.h"|1|includes tests/support/allegro_fixture.h includes <allegro.h>'
  'tests/support/a.cpp|#include "toolkit/widgets/w.h"|1|(toolkit/widgets is above toolkit/core)'
)
for row in "${cases[@]}"; do
  IFS='|' read -r file include want says <<<"$row"
  base
  mkdir -p "$(dirname "$file")"
  printf '%s\n' "$include" >"$file"
  out=$("$checker" "$work/root" 2>&1)
  rc=$?
  check '[ "$rc" -eq "$want" ]' "$file with '$include': status $rc, expected $want: $out"
  if [ "$want" -ne 0 ]; then
    case $out in *"$says"*) ok ;; *) bad "$file with '$include' does not say '$says': $out" ;; esac
  fi
done

finish_checks
