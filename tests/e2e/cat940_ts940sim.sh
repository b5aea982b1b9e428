#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cat940 in a real terminal against ts940sim on a pseudo-terminal: tmux at 80x25. The title
# screen, a key, the panel showing the rig, the dial turned on the rig's front panel, the device
# pulled out and plugged back in with the resume, Q, "LO;" on the line, and the shell gets its
# terminal back; then a second run ended at once by the break key, which sends no "LO;".
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.sh"

build_dir=${1:?usage: cat940_ts940sim.sh BUILD_DIR}
build_dir="$(cd "$build_dir" && pwd)"
program="$build_dir/cat940"
[[ -x "$program" ]] || { echo "no program at $program"; exit 1; }
source "$(dirname "$0")/lib/ts940sim.sh"

echo "the virtual rig"
start_ts940sim

start_shell
run_in_shell "$program" "$work/rig"

echo "title screen"
wait_for_at 6 24 "KENWOOD TS940S CONTROLLER PROGRAM"
wait_for_at 12 3 "BE SURE BOTH THE TRANSCEIVER AND INTERFACE ARE POWERED UP BEFORE CONTINUING."
wait_for_at 20 32 "Serial device: "
wait_for_at 25 23 "        Hit any key to continue.     "
wait_for_at 25 70 "Vers. 1.3"

echo "a key"
tm send-keys -t e2e Space

echo "the panel shows the rig"
wait_for_at 1 22 "Kenwood TS940S Controller"
wait_for_at 5 27 " 14.200.00"
wait_for_at 8 23 "USB"
wait_for_at 4 25 " VFO-A      1    0"
wait_for_at 4 53 "V-B  7.050.00 LS"
wait_for_at 5 53 "V-A 14.200.00 US"
wait_for_at 11 7 "RCV"

echo "polling at real timing is never taken for a line that never falls silent"
sleep $((3 + 1))  # longer than the link waits before it reports a streaming line
screen_text | grep -qF "never falls silent" && fail "the streaming-line notice came up"
[[ "$(screen_text | sed -n '14,16p' | tr -d ' \n')" == "" ]] || fail "rows 14 to 16 are not blank"

echo "the dial turns"
echo "FA00014210000;" >&3
wait_for_at 5 27 " 14.210.00"
wait_for_at 5 53 "V-A 14.210.00 US"
echo "MD3;" >&3
wait_for_at 9 23 "CW"
wait_for_at 8 23 "   "

echo "Esc then 1, for a keyboard without an F row: F1, the memory function on and off"
tm send-keys -t e2e Escape 1
wait_for_at 4 25 "MEMORY BANK 1 CH 0"
state=$(rig_state function)
[[ $state == "function memory, "* ]] || fail "the rig is not in the memory function: $state"
tm send-keys -t e2e Escape 1
wait_for_at 4 25 " VFO-A      1    0"
wait_for_at 5 27 " 14.210.00"

echo "the adapter pulled out and plugged back in"
echo "unplug" >&3
wait_for_at 15 16 "An error #24 (DIVICE TIMEOUT) has been encountered."
wait_for_at 25 20 "HIT ANY KEY TO RESUME  (ESC TO ABORT)"
tm send-keys -t e2e Space  # resumed while still missing: the same message again
wait_for_at 15 16 "An error #24 (DIVICE TIMEOUT) has been encountered."
wait_for_at 25 20 "HIT ANY KEY TO RESUME  (ESC TO ABORT)"
echo "plug" >&3
deadline=$((SECONDS + 10))
until grep -q '^plugged in: ' "$work/sim.out"; do
  ((SECONDS < deadline)) || fail "ts940sim made no new device: $(cat "$work/sim.out")"
  sleep 0.1
done
tm send-keys -t e2e Space
wait_for_gone "DIVICE TIMEOUT"
wait_for_at 5 27 " 14.210.00"
wait_for_at 9 23 "CW"

echo "Q quits"
tm send-keys -t e2e Q
wait_for_end 0
expect_main_screen
screen_text | grep -qF "14.210.00" && fail "the panel is still on the screen after the end"

echo "LO; reached the rig last"
deadline=$((SECONDS + 10))
until [[ "$(computer_sent)" == *'LO;\r' ]]; do
  ((SECONDS < deadline)) || fail "the last thing sent is not LO;"
  sleep 0.1
done
[[ "$(computer_sent)" == 'SC0;LK0;LO;\rHD0;MS0;\rFN1;\rIF;\rFN0;\rIF;\r'* ]] ||
  fail "the synchronisation did not come first"

echo "terminal modes restored"
expect_line_modes

echo "the break key ends at once"
run_in_shell "$program" "$work/rig"
wait_for_at 25 70 "Vers. 1.3"
tm send-keys -t e2e Space
wait_for_at 5 27 " 14.210.00"
sent_before=$(computer_sent | wc -c)
tm send-keys -t e2e 'C-\'
wait_for_end 130
expect_main_screen
sleep 0.3  # anything still on its way to the rig
[[ "$(computer_sent | tail -c +$((sent_before + 1)))" != *'LO;'* ]] || fail "the break sent LO;"

echo "ok"
