#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cat940demo in a real terminal, tmux at 80x25: F, A, 14.25 typed and entered, then mode 2 in the
# menu; the panel shows 14.250.00 in USB. Then M with a wrong key and 4 (AM), V to VFO B and back,
# and Q.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.sh"

build_dir=${1:?usage: cat940demo_frequency_entry.sh BUILD_DIR}
program="$(cd "$build_dir" && pwd)/cat940demo"
[[ -x "$program" ]] || { echo "no program at $program"; exit 1; }

start_shell
run_in_shell "$program"
wait_for_at 25 23 "        Hit any key to continue.     "
tm send-keys -t e2e Space
wait_for_at 5 27 "  3.762.50"
wait_for_at 7 23 "LSB"

echo "F asks for the VFO"
tm send-keys -t e2e F
wait_for_at 14 30 "Which VFO (A/B)?"
tm send-keys -t e2e A
wait_for_at 14 30 "Which VFO (A/B)? A"
wait_for_at 15 9 "What frequency do you wish in MHZ? (One decimal point only)"
wait_for_at 16 25 "Freq. in Mhz.?"

echo "the frequency typed"
tm send-keys -t e2e -l "14.25"
wait_for_at 16 25 "Freq. in Mhz.? 14.25"
tm send-keys -t e2e Enter
wait_for_at 16 23 "CW = 3     Which(1-6)?        FSK = 6"
wait_for_at 14 22 "LSB = 1                         AM = 4"

echo "mode 2"
tm send-keys -t e2e 2
wait_for_at 5 27 " 14.250.00"
wait_for_at 8 23 "USB"
wait_for_at 7 23 "   "
wait_for_at 5 53 "V-A 14.250.00 US"
wait_for_at 4 53 "V-B 14.140.00 US"
wait_for_gone "Which(1-6)?"

echo "M, a wrong key, then 4"
tm send-keys -t e2e M
wait_for_at 16 34 "Which(1-6)?"
tm send-keys -t e2e 9
wait_for_at 16 46 "9"
tm send-keys -t e2e 4
wait_for_at 10 23 "AM"
wait_for_at 8 23 "   "
wait_for_gone "Which(1-6)?"
wait_for_at 5 53 "V-A 14.250.00 AM"

echo "V to VFO B and back"
tm send-keys -t e2e V
wait_for_at 5 27 " 14.140.00"
wait_for_at 4 25 " VFO-B"
wait_for_at 5 53 "V-B 14.140.00 US"
wait_for_at 19 39 "A"
tm send-keys -t e2e v
wait_for_at 5 27 " 14.250.00"
wait_for_at 19 39 "B"

echo "Q quits"
tm send-keys -t e2e Q
wait_for_end 0
expect_main_screen

echo "ok"
