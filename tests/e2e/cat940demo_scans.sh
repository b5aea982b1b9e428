#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cat940demo's scans in a real terminal: tmux at 80x25. F7 steps the shown memory channel about
# once a second inside the bank, F8 holds it, F7 brings VFO A back on the last channel; F6
# sweeps the frequency between channels 9 and 0 of the bank and F6 ends the sweep.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.sh"

build_dir=${1:?usage: cat940demo_scans.sh BUILD_DIR}
program="$(cd "$build_dir" && pwd)/cat940demo"
[[ -x "$program" ]] || { echo "no program at $program"; exit 1; }

# Characters of a row, 1-based (the frame's line-drawing characters count as one each).
row_text() {
  local line
  line=$(screen_text | sed -n "${1}p")
  echo "${line:$2-1:$3}"
}
field() { row_text 5 27 10; }

start_shell
run_in_shell "$program"
wait_for_at 14 39 "DEMO"
tm send-keys -t e2e Space
wait_for_at 4 25 " VFO-A      1    8"

echo "the memory scan steps through bank 1"
tm send-keys -t e2e F7
wait_for_at 7 46 "M/S"
wait_for_at 15 15 "Only F7 or F8 will be accepted at this time!"
wait_for_at 4 25 "MEMORY BANK 1 CH 8"
wait_for_at 5 27 "  7.240.50"
wait_for_at 4 25 "MEMORY BANK 1 CH 9"
wait_for_at 5 27 "  3.754.00"
wait_for_at 4 25 "MEMORY BANK 1 CH 0"
wait_for_at 5 27 "  3.756.00"

echo "held, it stays on its channel"
tm send-keys -t e2e F8
wait_for_at 7 55 "Hold"
held=$(row_text 4 25 18)
sleep 2.5
[[ "$(row_text 4 25 18)" == "$held" ]] || fail "the held scan moved on"
tm send-keys -t e2e F8
wait_for_at 7 55 "    "

echo "F7 brings VFO A back with the last channel"
tm send-keys -t e2e F7
wait_for_at 7 46 "   "
wait_for_at 4 25 " VFO-A "
wait_for_at 5 27 "  3.762.50"
wait_for_gone "Only F7 or F8"

echo "the program scan sweeps bank 1"
tm send-keys -t e2e F6
wait_for_at 7 50 "Pg.S"
wait_for_at 16 17 "Scanning between  3.754.00 Mhz and  3.756.00 Mhz."
first=$(field)
moved() { [[ "$(field)" != "$first" ]]; }
wait_until "the swept frequency does not move" moved
[[ "$(field)" == "  3.75"* ]] || fail "the sweep left bank 1's limits: $(field)"
tm send-keys -t e2e F6
wait_for_at 7 50 "    "
wait_for_gone "Scanning between"
wait_for_at 5 27 "  3.762.50"

echo "Q quits"
tm send-keys -t e2e Q
wait_for_end 0
expect_main_screen

echo "ok"
