#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual pages: clean under mandoc's lint, and naming every option the program's --help
# names, and no other.
set -euo pipefail

source_dir=${1:?usage: manual_pages.sh SOURCE_DIR BIN_DIR}
bin_dir=${2:?usage: manual_pages.sh SOURCE_DIR BIN_DIR}
command -v mandoc >/dev/null || { echo "FAIL: mandoc is missing (tools/install-build-deps --tests installs it)"; exit 1; }
source "$(dirname "$0")/lib.sh"

# The pages refer to each other: lay them out as a manual tree that mandoc searches along with
# the system's. Style level takes every message but the OpenBSD and NetBSD base-system
# conventions, and it is the level at which mandoc searches the tree given with -M.
mkdir -p "$work/man/man1"
cp "$source_dir"/man/*.1 "$work/man/man1/"

# The options a text names: words that begin with one or two dashes and a letter.
options_in() { grep -oE '(^|[][ (,|])--?[a-z][a-z-]*' | grep -oE -- '--?[a-z][a-z-]*' | sort -u; }

for program in cat940 cat940demo ts940sim; do
  page="$work/man/man1/$program.1"
  [[ -f $page ]] || { fail "no manual page man/$program.1"; continue; }

  status=0
  mandoc -T lint -W style -M "$work/man:/usr/share/man" "$page" >"$work/lint" 2>&1 || status=$?
  # mandoc also notes, without failing, that the system's own index is out of date.
  if ((status != 0)) || grep -q "$page" "$work/lint"; then
    fail "$program.1 is not clean:"
    cat "$work/lint"
  fi

  mandoc -T ascii "$page" | col -b >"$work/page.txt"
  grep -q "^NAME" "$work/page.txt" || fail "$program.1 renders without a NAME section"
  sed -n '/^SYNOPSIS/,/^DESCRIPTION/p' "$work/page.txt" | options_in >"$work/page-options"
  "$bin_dir/$program" --help | sed -n '1,/^$/p;/^Options/,/^$/p;/^  -/p' | options_in >"$work/help-options"
  if ! diff -u "$work/help-options" "$work/page-options" >"$work/diff"; then
    fail "$program: the options of --help (-) and of the manual page's synopsis (+) differ:"
    cat "$work/diff"
  fi
done

finish
