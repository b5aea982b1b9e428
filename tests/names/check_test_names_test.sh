#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The test-name check itself: named cases pass; cases known only by their index, value or
# typed, fail and are named.
set -euo pipefail
check="$(cd "$(dirname "$0")/../.." && pwd)/tools/check-test-names"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

named='Keys/QuitTest.
  QuitEnds/Live_Q  # GetParam() = 24-byte object <01-00>
  QuitEnds/Demo_q  # GetParam() = 24-byte object <02-00>
Entries/MegahertzCheckTest.
  Refuses/30  # GetParam() = 16-byte object <5B-F3>
  Refuses/0  # GetParam() = 16-byte object <60-D1>
Plain.
  NoParameter
'
"$check" <<<"$named" >/dev/null || fail "named cases were refused"

expect_refused() {  # listing, words the report must hold
  local report status=0
  report=$("$check" <<<"$1") || status=$?
  ((status != 0)) || fail "passed: $2"
  grep -qF -- "$2" <<<"$report" || fail "the report does not name $2: $report"
}
expect_refused "$named"'Texts/LeadingDecimalTest.
  Reads/0  # GetParam() = 16-byte object <C3-F2>
  Reads/1  # GetParam() = 16-byte object <7B-DF>
' "Texts/LeadingDecimalTest.Reads"
expect_refused 'Frames/0.  # TypeParam = int
  Draws
' "Frames/0."

((failures == 0)) || { echo "$failures failure(s)"; exit 1; }
echo "ok"
