#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The layering check itself: a tree that keeps the layers passes; each kind of breach fails and
# is named with its file and include.
set -euo pipefail
check="$(cd "$(dirname "$0")/../.." && pwd)/tools/check-layers"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/layers" <<'TABLE'
30 top
20 middle
20 beside
10 bottom
apart alone
TABLE
tree() {
  rm -rf "$work/src"
  mkdir -p "$work/src"/{top,middle,beside,bottom,alone}
  echo '#include "middle/m.h"' >"$work/src/top/t.cpp"
  printf '#include <string>\n#include "bottom/b.h"\n#include "middle/m.h"\n' >"$work/src/middle/m.cpp"
  echo '#include "bottom/b.h"' >"$work/src/beside/s.h"
  echo '' >"$work/src/bottom/b.h"
  echo '#include "alone/a.h"' >"$work/src/alone/a.cpp"
}

tree
"$check" "$work/src" "$work/layers" || { echo "a clean tree was refused"; exit 1; }

expect_breach() {  # file, include line, words the report must hold
  tree
  echo "$2" >>"$work/src/$1"
  if out=$("$check" "$work/src" "$work/layers"); then
    echo "not caught: $1 with $2"
    exit 1
  fi
  grep -qF "$1: includes" <<<"$out" || { echo "report does not name $1: $out"; exit 1; }
  grep -qF "$3" <<<"$out" || { echo "report lacks '$3': $out"; exit 1; }
}
expect_breach bottom/b.h '#include "top/t.h"' "top is not below bottom"
expect_breach middle/m.cpp '#include "beside/s.h"' "beside is not below middle"
expect_breach top/t.cpp '#include "nowhere/n.h"' "nowhere is not in the layer table"
expect_breach top/t.cpp '#include "alone/a.h"' "alone stands apart"
expect_breach alone/a.cpp '#include "bottom/b.h"' "alone stands apart and includes only itself"
expect_breach top/t.cpp '#include "t2.h"' "a bare name"
echo ok
