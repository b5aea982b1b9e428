#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's lintian on the package: no error and no warning, and, where the build is hardened
# (cmake/hardening.cmake), no hardening tag of any severity. The informational tags left are
# listed. Skipped (status 77) where lintian is not installed.
set -euo pipefail

build_dir=${1:?usage: lintian.sh BUILD_DIR PACKAGE_VERSION HARDENED}
package_version=${2:?usage: lintian.sh BUILD_DIR PACKAGE_VERSION HARDENED}
hardened=${3:?usage: lintian.sh BUILD_DIR PACKAGE_VERSION HARDENED}
command -v lintian >/dev/null || { echo "lintian is not installed (tools/install-build-deps --tests installs it): not run"; exit 77; }
source "$(dirname "$0")/lib.sh"

deb=$(build_deb "$build_dir" "$package_version")
# Informational and pedantic tags shown too; lintian's own remark about running as root is not
# about the package.
status=0
lintian --display-info --pedantic --fail-on error,warning "$deb" >"$work/tags" 2>"$work/err" ||
  status=$?
grep -v 'running with root privileges' "$work/err" >&2 || true
cat "$work/tags"
((status == 0)) || fail "lintian found errors or warnings (status $status)"
if grep -E '^[EW]: ' "$work/tags" >/dev/null; then fail "lintian: errors or warnings above"; fi
if [[ $hardened != ON ]]; then
  echo "this build is not hardened (a Debug, sanitizer or fuzz build, or no dpkg-buildflags):"
  echo "its hardening tags are not judged"
elif grep -E '^[A-Z]: cat940: hardening-' "$work/tags" >/dev/null; then
  fail "lintian: the programs lack hardening (above)"
fi
echo "$(grep -cE '^[IP]: ' "$work/tags" || true) informational or pedantic tag(s) left"

finish
