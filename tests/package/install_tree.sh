#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cmake --install: the programs, manual pages and notes land under the prefix given, and under
# DESTDIR in front of the configured prefix; the installed programs run from there, and the
# documentation is the user's.
set -euo pipefail

build_dir=${1:?usage: install_tree.sh BUILD_DIR VERSION}
version=${2:?usage: install_tree.sh BUILD_DIR VERSION}
source "$(dirname "$0")/lib.sh"

expected_files=(
  bin/cat940 bin/cat940demo bin/ts940sim
  share/man/man1/cat940.1.gz share/man/man1/cat940demo.1.gz share/man/man1/ts940sim.1.gz
  share/doc/cat940/README.md share/lintian/overrides/cat940
  lib/systemd/user/cat940@.service libexec/cat940/station share/doc/cat940/examples/ttyUSB0.env
)

# Checks the tree under root, installed for the prefix given: the files above, nothing else
# outside bin/ and share/, programs that run and know their version.
check_tree() {
  local what=$1 root=$2 file program
  [[ -d $root ]] || { fail "$what: nothing under $root"; return; }
  for file in "${expected_files[@]}"; do
    [[ -f $root/$file ]] || fail "$what: $file is missing"
  done
  for program in cat940 cat940demo ts940sim; do
    [[ -x $root/bin/$program ]] || continue
    [[ $("$root/bin/$program" --version) == "$program $version" ]] ||
      fail "$what: bin/$program --version does not print '$program $version'"
  done
  (cd "$root" && find . -type f |
    grep -vE '^\./(bin|share/man/man1|share/doc/cat940|libexec/cat940)/|^\./share/lintian/overrides/cat940$|^\./lib/systemd/user/cat940@\.service$') \
    >"$work/stray" || true
  [[ ! -s $work/stray ]] || fail "$what: unexpected files: $(tr '\n' ' ' <"$work/stray")"
  check_user_docs "$what" "$root/share/doc/cat940"
  # The station's unit names the programs where this tree has them (under the prefix given,
  # not under DESTDIR).
  grep -qF "ExecStart=$3/libexec/cat940/station run cat940-%i $3/bin/cat940 " "$root/lib/systemd/user/cat940@.service" ||
    fail "$what: the unit does not name the programs under $3: $(grep ExecStart "$root/lib/systemd/user/cat940@.service")"
}

cmake --install "$build_dir" --prefix "$work/prefix" >"$work/log" 2>&1 || { cat "$work/log"; fail "install --prefix"; }
check_tree "--prefix" "$work/prefix" "$work/prefix"

configured=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build_dir/CMakeCache.txt")
DESTDIR="$work/dest" cmake --install "$build_dir" >"$work/log" 2>&1 || { cat "$work/log"; fail "install with DESTDIR"; }
check_tree "DESTDIR" "$work/dest$configured" "$configured"

finish
