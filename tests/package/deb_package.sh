#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: built by CPack into a temporary folder, unpacked with dpkg-deb into a
# temporary root, the three programs run from there, the control fields read back, and the
# user's documentation, copyright and changelog checked.
set -euo pipefail

build_dir=${1:?usage: deb_package.sh BUILD_DIR VERSION REVISION}
version=${2:?usage: deb_package.sh BUILD_DIR VERSION REVISION}
revision=${3:?usage: deb_package.sh BUILD_DIR VERSION REVISION}
package_version=$version-$revision
for tool in cpack dpkg-deb dpkg-shlibdeps file; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (tools/install-build-deps --tests installs it)"; exit 1; }
done
source "$(dirname "$0")/lib.sh"

deb=$(build_deb "$build_dir" "$package_version")
architecture=$(dpkg --print-architecture)

echo "control fields"
field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == cat940 ]] || fail "Package is '$(field Package)'"
[[ $(field Version) == "$package_version" ]] ||
  fail "Version is '$(field Version)', not '$package_version'"
[[ $(field Architecture) == "$architecture" ]] || fail "Architecture is '$(field Architecture)'"
[[ $(field Section) == hamradio ]] || fail "Section is '$(field Section)'"
[[ $(field Maintainer) =~ ^[^\<]+\ \<[^@\>]+@[^@\>]+\>$ ]] ||
  fail "Maintainer is not 'Name <address>': '$(field Maintainer)'"
[[ $(field Maintainer) != *.invalid\> ]] || fail "Maintainer is a placeholder: $(field Maintainer)"
[[ -z $(field Homepage) ]] || fail "Homepage is given: $(field Homepage)"
depends=$(field Depends)
for library in libncursesw6 libtinfo6 libc6; do
  grep -qE "(^|, )$library( |,|$)" <<<"$depends" || fail "Depends does not name $library: $depends"
done
description=$(field Description)
summary=$(head -n 1 <<<"$description")
[[ $summary == *TS-940S* ]] || fail "the description's summary does not name the TS-940S: $summary"
(($(wc -l <<<"$description") > 3)) || fail "the description has no long text"
grep -q cat940demo <<<"$description" || fail "the description does not mention cat940demo"

echo "contents"
dpkg-deb -x "$deb" "$work/root"
for file in usr/bin/cat940 usr/bin/cat940demo usr/bin/ts940sim usr/share/doc/cat940/README.md \
  usr/lib/systemd/user/cat940@.service usr/libexec/cat940/station \
  usr/share/doc/cat940/examples/ttyUSB0.env; do
  [[ -f $work/root/$file ]] || fail "$file is not in the package"
done
(cd "$work/root" && find . -type f |
  grep -vE '^\./usr/(bin|share/man/man1|share/doc/cat940|libexec/cat940)/|^\./usr/share/lintian/overrides/cat940$|^\./usr/lib/systemd/user/cat940@\.service$') \
  >"$work/stray" || true
[[ ! -s $work/stray ]] || fail "unexpected files in the package: $(tr '\n' ' ' <"$work/stray")"

grep -qF "ExecStart=/usr/libexec/cat940/station run cat940-%i /usr/bin/cat940 " \
  "$work/root/usr/lib/systemd/user/cat940@.service" ||
  fail "the station's unit does not name the package's programs"
[[ $(field Suggests) == *tmux* ]] || fail "Suggests does not name tmux (the station's unit runs the panel in it): $(field Suggests)"

echo "documentation, copyright and changelog"
check_user_docs "package" "$work/root/usr/share/doc/cat940"
latest=$(zcat "$work/root/usr/share/doc/cat940/changelog.Debian.gz" | head -n 1)
[[ $latest == "cat940 ($package_version) "* ]] ||
  fail "the changelog's latest entry is not of $package_version: $latest"

echo "the programs and their manual pages"
for program in cat940 cat940demo ts940sim; do
  binary="$work/root/usr/bin/$program"
  [[ -x $binary ]] || continue
  status=0
  out=$("$binary" --version 2>&1) || status=$?
  ((status == 0)) || fail "$program --version: status $status"
  [[ $out == "$program $version" ]] || fail "$program --version: '$out', not '$program $version'"
  status=0
  out=$("$binary" --help 2>&1) || status=$?
  ((status == 0)) || fail "$program --help: status $status"
  [[ $out == "Usage: $program"* ]] || fail "$program --help: no usage"

  page="$work/root/usr/share/man/man1/$program.1.gz"
  if [[ -f $page ]]; then
    zcat "$page" | mandoc -T ascii 2>/dev/null | col -b >"$work/page.txt" || true
    grep -q "^NAME" "$work/page.txt" || fail "$program.1.gz does not render"
  else
    fail "usr/share/man/man1/$program.1.gz is not in the package"
  fi
done

finish
