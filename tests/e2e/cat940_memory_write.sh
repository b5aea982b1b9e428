#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cat940's memory write against ts940sim in a real terminal: tmux at 80x25. F9 saves the current
# settings and a new configuration; ts940sim's `state` shows both in the rig's memory; F1 and F3
# recall the new one.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.sh"

build_dir=${1:?usage: cat940_memory_write.sh BUILD_DIR}
build_dir="$(cd "$build_dir" && pwd)"
program="$build_dir/cat940"
[[ -x "$program" ]] || { echo "no program at $program"; exit 1; }
source "$(dirname "$0")/lib/ts940sim.sh"

start_ts940sim

# Asks ts940sim for its state; true once a row of what it printed reads as expected (the rows
# asked for before the write read otherwise).
memory_holds() {
  local expected=$1
  echo "state" >&3
  sleep 0.2
  grep -qF -- "$expected" "$work/sim.out"
}

open_panel
wait_for_at 4 25 " VFO-A      1    0"

echo "F9, C: the current settings to bank 2, channel 5"
tm send-keys -t e2e F9
wait_for_at 16 30 "(C/N) ?"
tm send-keys -t e2e c
wait_for_at 15 20 "Memory BANK (1-4)?"
tm send-keys -t e2e 2
wait_for_at 15 45 "Memory CHANNEL (0-9)?"
tm send-keys -t e2e 5
wait_for_gone "Memory CHANNEL"
wait_until "bank 2, channel 5 does not hold 14.200.00" \
  memory_holds "bank 2 (kHz): 29600.00 5000.00 - - - 14200.00 - - - -"

echo "F9, N: 7.05 MHz CW to bank 1, channel 1"
tm send-keys -t e2e F9
wait_for_at 16 30 "(C/N) ?"
tm send-keys -t e2e n 1 1
wait_for_at 15 25 "Freq. in Mhz?"
tm send-keys -t e2e 7.05 Enter
wait_for_at 16 5 "Which mode;"
tm send-keys -t e2e 3
wait_for_gone "Which mode;"
wait_until "bank 1, channel 1 does not hold 7.050.00" \
  memory_holds "bank 1 (kHz): 14350.00 7050.00 3762.50"

echo "F1, F3: channel 1 recalled"
tm send-keys -t e2e F1
wait_for_at 4 25 "MEMORY BANK 1 CH 0"
wait_for_at 5 27 " 14.350.00"
tm send-keys -t e2e F3
wait_for_at 4 25 "MEMORY BANK 1 CH 1"
wait_for_at 5 27 "  7.050.00"
wait_for_at 9 23 "CW"

echo "Q quits"
tm send-keys -t e2e F1
wait_for_at 4 25 " VFO-A"
tm send-keys -t e2e Q
wait_for_end 0
expect_main_screen
echo "ok"
