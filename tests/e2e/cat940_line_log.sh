#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cat940 --log FILE in a real terminal in tmux against ts940sim: the line traffic goes to the
# end of the file in ts940sim's own form (the same queries and replies both logs show), each run
# after its own heading, a reply stamped when it came, not with its query's time; a log that
# cannot be written is refused before the title.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.sh"

build_dir=${1:?usage: cat940_line_log.sh BUILD_DIR}
build_dir="$(cd "$build_dir" && pwd)"
[[ -x "$build_dir/cat940" ]] || { echo "no program at $build_dir/cat940"; exit 1; }
source "$(dirname "$0")/lib/ts940sim.sh"
log="$work/cat940.log"
e2e_more_on_failure() { echo "---- cat940's log ----"; tail -30 "$log" 2>/dev/null || true; }

start_ts940sim

echo "the traffic of a run, in ts940sim's form"
open_panel --log "$log"
sleep 1  # a few polls
tm send-keys -t e2e Q
wait_for_end 0
stamp='^ +[0-9]+\.[0-9]{3} '
grep -Eq "${stamp}cat940> cat940 [^ ]+ on $work/rig, started [0-9-]+ [0-9:]+ UTC\$" "$log" ||
  fail "no heading"
grep -Eq "${stamp}cat940> open $work/rig: opened\$" "$log" || fail "the open is not logged"
grep -Eq "${stamp}computer> SC0;LK0;LO;\\\\r\$" "$log" || fail "the start-up commands are not logged"
reply='LK0;HD0;MS0;IF0001420000000000+00000010002000    ;'
grep -Eq "${stamp}computer> LK;HD;MS;IF;\\\\r\$" "$log" || fail "no status query logged"
grep -Fq "rig> $reply" "$log" || fail "no status reply logged"
grep -Fq "rig> $reply" "$work/traffic.log" || fail "ts940sim logs the reply otherwise"
grep -Eq "${stamp}cat940> close $work/rig\$" "$log" || fail "the close is not logged"
# Each status reply stands at least its query's own line time (13 characters at 4800 baud,
# 29.8 ms) after the query: the rig cannot answer what it has not had.
gaps=$(awk '/computer> LK;HD;MS;IF;\\r$/ { query = $1; next }
            / rig> LK/ && query != "" { printf "%d\n", ($1 - query) * 1000 + 0.5 }
            { query = "" }' "$log")
(( $(wc -l <<< "$gaps") >= 5 )) || fail "too few query and reply pairs: $gaps"
smallest=$(sort -n <<< "$gaps" | head -1)
(( smallest >= 29 )) || fail "a reply stamped ${smallest} ms after its query"
# Every line in the form: the time, who, and what.
bad=$(grep -Evc "${stamp}(cat940|computer|rig)> " "$log" || true)
[[ "$bad" == 0 ]] || fail "$bad lines out of form"

echo "a second run adds to the end"
lines=$(wc -l < "$log")
open_panel --log "$log"
tm send-keys -t e2e Q
wait_for_end 0
[[ $(grep -c "cat940> cat940 .* started" "$log") == 2 ]] || fail "not two headings"
(( $(wc -l < "$log") > lines )) || fail "nothing added"

echo "refused before the title: a log that cannot be written"
start_shell
run_in_shell "$build_dir/cat940" --log "$work/no-such-folder/x.log" "$work/rig"
wait_for_end 1
# The message may wrap at the edge of the pane.
screen_text | tr -d '\n' | grep -qF "cat940: cannot write the line log $work/no-such-folder/x.log (No such file or directory)." ||
  fail "no word of the log"
screen_text | grep -qF "Kenwood TS940S" && fail "the title was shown"
run_in_shell "$build_dir/cat940" --log "$work" "$work/rig"
wait_for_end 1
screen_text | tr -d '\n' | grep -qF "cat940: cannot write the line log $work (" || fail "a folder was taken as the log"

echo "ok"
