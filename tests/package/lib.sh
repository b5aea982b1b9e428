# SPDX-License-Identifier: GPL-3.0-or-later
# The frame of the package tests, sourced first: a temporary folder $work, fail() that counts
# a failure and goes on, finish() that ends with the count or "ok"; and their helpers.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
finish() {
  ((failures == 0)) || { echo "$failures failure(s)"; exit 1; }
  echo "ok"
}

# Builds the Debian package of the build tree into $work/out; prints its path.
build_deb() {
  local build_dir=$1 package_version=$2 deb
  cpack --config "$build_dir/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; echo "FAIL: cpack" >&2; return 1; }
  deb="$work/out/cat940_${package_version}_$(dpkg --print-architecture).deb"
  [[ -f $deb ]] || { ls "$work/out" >&2; echo "FAIL: no package $(basename "$deb")" >&2; return 1; }
  echo "$deb"
}

# The documentation folder as the user gets it: the user's notes and the screen captures the
# README points at, the copyright and the changelog; no developer notes, no build instructions,
# and every note a note names is there.
check_user_docs() {
  local what=$1 doc=$2 file note
  for file in README.md demo.md ts940sim.md sharing.md copyright changelog.Debian.gz; do
    [[ -f $doc/$file ]] || fail "$what: $file is not in the documentation"
  done
  compgen -G "$doc/screens/*.txt" >/dev/null || fail "$what: no screen captures in screens/"
  for file in architecture.md benchmarks.md reliability.md; do
    [[ ! -e $doc/$file ]] || fail "$what: the developer note $file is installed"
  done
  for file in "$doc"/*.md; do
    [[ -f $file ]] || continue
    # Building from the source (cmake) is the user's too; the source tree's files are not.
    if grep -nE 'build/|tools/|tests/|ctest|docs/|<!--' "$file" >"$work/build-words"; then
      fail "$what: $(basename "$file") speaks of the source tree: $(head -n 3 "$work/build-words")"
    fi
    for note in $(grep -oE '[a-z0-9_-]+\.md' "$file" | sort -u); do
      [[ -f $doc/$note ]] || fail "$what: $(basename "$file") names $note, which is not installed"
    done
  done
  grep -q 'screens/' "$doc/README.md" || fail "$what: the README does not point at screens/"
  grep -q '^License: GPL-3.0+$' "$doc/copyright" ||
    fail "$what: the copyright does not give the licence GPL-3.0+"
  grep -qF '/usr/share/common-licenses/GPL-3' "$doc/copyright" ||
    fail "$what: the copyright does not point at /usr/share/common-licenses/GPL-3"
}
