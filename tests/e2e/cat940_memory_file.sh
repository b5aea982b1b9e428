#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cat940's memory file against ts940sim: --save-memories with its output redirected, channels
# changed on the rig's front panel, --load-memories in a real terminal (asked, refused, agreed),
# and ts940sim's `state` shows the saved channels again. A file with a bad line reaches no rig.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.sh"

build_dir=${1:?usage: cat940_memory_file.sh BUILD_DIR}
build_dir="$(cd "$build_dir" && pwd)"
program="$build_dir/cat940"
[[ -x "$program" ]] || { echo "no program at $program"; exit 1; }
source "$(dirname "$0")/lib/ts940sim.sh"

start_ts940sim

# The memory rows of ts940sim's state, as it prints them now.
memory_rows() {
  local before
  before=$(wc -l <"$work/sim.out")
  echo "state" >&3
  wait_until "ts940sim printed no state" state_printed_after "$before"
  tail -n +"$((before + 1))" "$work/sim.out" | grep '^bank [1-4] (kHz):'
}
state_printed_after() { tail -n +"$(($1 + 1))" "$work/sim.out" | grep -q "^interface"; }
memory_row_reads() { memory_rows | grep -qxF -- "$1"; }
progress_shown() { screen_text | grep -q "^channel [0-9]* of 40"; }

echo "the rig's channels saved, output redirected: a summary and no progress line"
rows_saved=$(memory_rows)
status=0
"$program" --save-memories "$work/saved.txt" "$work/rig" >"$work/save.out" 2>&1 || status=$?
[[ $status == 0 ]] || fail "the save ended with $status: $(cat "$work/save.out")"
[[ "$(cat "$work/save.out")" == "Saved 40 channels (28 empty) to $work/saved.txt." ]] ||
  fail "the save said: $(cat -A "$work/save.out")"
grep -qx "1 0 14350000 USB" "$work/saved.txt" || fail "bank 1 channel 0 not saved"
grep -qx "2 1 5000000 AM" "$work/saved.txt" || fail "bank 2 channel 1 not saved"
grep -qx "4 9 empty" "$work/saved.txt" || fail "bank 4 channel 9 not saved as empty"
[[ $(grep -c '^[1-4] [0-9] ' "$work/saved.txt") == 40 ]] || fail "not 40 channels in the file"

echo "channels changed on the front panel"
echo "MW010000007074000200000;" >&3
echo "MW020100003573000300000;" >&3
wait_until "the front panel did not change the channels" \
  memory_row_reads "bank 2 (kHz): 29600.00 3573.00 - - - - - - - -"

echo "a file with a bad line is refused, and nothing goes to the rig"
sed 's/^1 5 14070000 FSK$/1 5 14070000 RTTY/' "$work/saved.txt" >"$work/bad.txt"
sent_before=$(computer_sent)
status=0
"$program" --load-memories "$work/bad.txt" --yes "$work/rig" >"$work/bad.out" 2>&1 || status=$?
[[ $status == 1 ]] || fail "a bad file ended with $status"
grep -qF "cat940: $work/bad.txt:11: unknown mode 'RTTY' (one of LSB, USB, CW, FM, AM, FSK)" \
  "$work/bad.out" || fail "the bad line was not told: $(cat "$work/bad.out")"
[[ "$(computer_sent)" == "$sent_before" ]] || fail "a refused file sent something to the rig"

echo "the load in a terminal: it shows the changes and asks; n writes nothing"
start_shell
run_in_shell "$program" --load-memories "$work/saved.txt" "$work/rig"
wait_for_line "bank 1 channel 0: 7.074000 MHz USB -> 14.350000 MHz USB"
wait_for_line "bank 2 channel 1: 3.573000 MHz CW -> 5.000000 MHz AM"
wait_for_line "2 channels to write, 38 unchanged."
wait_for_line "Write 2 channels to the rig? [y/N]"
tm send-keys -t e2e n Enter
wait_for_end 1
screen_text | grep -qxF "Nothing written." || fail "no 'Nothing written.'"
[[ "$(computer_sent)" != *MW010000014350000* ]] || fail "a no wrote the channel"

echo "y writes both channels and reads them back"
run_in_shell "$program" --load-memories "$work/saved.txt" "$work/rig"
wait_for_line "Write 2 channels to the rig? [y/N]"
tm send-keys -t e2e y Enter
wait_for_end 0
wait_for_line "Wrote 2 channels and read each back."
[[ "$(memory_rows)" == "$rows_saved" ]] ||
  fail "the rig's memories differ from the saved ones: $(memory_rows)"

echo "a save in the terminal shows its progress, then only the summary"
run_in_shell "$program" --save-memories "$work/again.txt" "$work/rig"
wait_until "no progress line" progress_shown
wait_for_end 0
wait_for_line "Saved 40 channels (28 empty) to $work/again.txt."
screen_text | grep -q "channel [0-9]* of 40" && fail "the progress line stayed"
cmp -s <(grep -v '^#' "$work/saved.txt") <(grep -v '^#' "$work/again.txt") ||
  fail "the second save differs from the first"

echo "loaded again: nothing to write"
status=0
"$program" --load-memories "$work/saved.txt" --dry-run "$work/rig" >"$work/again.out" 2>&1 || status=$?
[[ $status == 0 ]] || fail "the second load ended with $status"
grep -qx "Nothing to write." "$work/again.out" || fail "the second load said: $(cat "$work/again.out")"

echo "cat940demo: its canned channels saved, and the rig's file dry-run against them"
"$build_dir/cat940demo" --save-memories "$work/demo.txt" >"$work/demo.out" 2>&1 ||
  fail "the demo's save failed: $(cat "$work/demo.out")"
grep -qx "1 0 3756000 LSB" "$work/demo.txt" || fail "the demo's bank 1 channel 0 not saved"
status=0
"$build_dir/cat940demo" --load-memories "$work/saved.txt" --dry-run >"$work/demo.out" 2>&1 || status=$?
[[ $status == 0 ]] || fail "the demo's dry run ended with $status"
grep -qx "bank 1 channel 0: 3.756000 MHz LSB -> 14.350000 MHz USB" "$work/demo.out" ||
  fail "the demo's dry run said: $(cat "$work/demo.out")"
grep -qx "Dry run: nothing written." "$work/demo.out" || fail "the demo's dry run wrote"
echo "ok"
