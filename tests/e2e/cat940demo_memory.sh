#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cat940demo's memory keys in a real terminal: tmux at 80x25. F1 recalls bank 1, channel 8 with
# its stored frequency; F1 again goes back to VFO A; so do Esc 1 and Esc 1 again, F1 from a
# keyboard without an F row, while a lone Esc still leaves a prompt; F9 writes a new
# configuration over channel 8 and F1 recalls it; V copies it into VFO B.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.sh"

build_dir=${1:?usage: cat940demo_memory.sh BUILD_DIR}
program="$(cd "$build_dir" && pwd)/cat940demo"
[[ -x "$program" ]] || { echo "no program at $program"; exit 1; }

start_shell
run_in_shell "$program"
wait_for_at 25 70 "Vers. 1.3"
tm send-keys -t e2e Space
wait_for_at 4 25 " VFO-A      1    8"
wait_for_at 5 27 "  3.762.50"

echo "F1: the memory function on bank 1, channel 8"
tm send-keys -t e2e F1
wait_for_at 4 25 "MEMORY BANK 1 CH 8"
wait_for_at 5 27 "  7.240.50"
wait_for_at 7 23 "LSB"
wait_for_at 14 12 'You may write the memory data to a VFO by using "V"'
screen_text | sed -n 14p | grep -qF '"V"!' && fail 'the demo hint ends with !'
wait_for_at 17 10 "Some keys have been locked out during the Memory function."

echo "F1 again: back to VFO A"
tm send-keys -t e2e F1
wait_for_at 4 25 " VFO-A      1    8"
wait_for_at 5 27 "  3.762.50"
wait_for_gone "Some keys have been locked out"

echo "Esc then 1, for a keyboard without an F row: F1 on and off"
tm send-keys -t e2e Escape 1
wait_for_at 4 25 "MEMORY BANK 1 CH 8"
wait_for_at 5 27 "  7.240.50"
tm send-keys -t e2e Escape 1
wait_for_at 4 25 " VFO-A      1    8"
wait_for_at 5 27 "  3.762.50"

echo "a lone Esc still leaves the mode menu, and a digit well after Esc is that digit"
tm send-keys -t e2e M
wait_for_at 16 34 "Which(1-6)?"
tm send-keys -t e2e Escape
wait_for_gone "Which(1-6)?"
wait_for_at 7 23 "LSB"
tm send-keys -t e2e Escape
sleep 0.5
tm send-keys -t e2e 6  # 100 Hz up, not F6's program scan
wait_for_at 5 27 "  3.762.60"
screen_text | grep -q "PG. SCAN" || fail "the legend has lost PG. SCAN"
tm send-keys -t e2e 4
wait_for_at 5 27 "  3.762.50"

echo "F9: a new configuration over bank 1, channel 8"
tm send-keys -t e2e F9
wait_for_at 16 30 "(C/N) ?"
tm send-keys -t e2e n
wait_for_at 14 20 "Memory BANK (1-4)?"
tm send-keys -t e2e 1 8
wait_for_at 14 5 "What frequency do you wish entered? (Maximum of decimal point allowed)"
tm send-keys -t e2e 14.2 Enter
wait_for_at 16 5 "Which mode; LSB=1  USB=2  CW=3  AM=4  FM=5  FSK=6 - WHICH (1-6)?"
tm send-keys -t e2e 2
wait_for_gone "Which mode;"

echo "F1 recalls what was written"
tm send-keys -t e2e F1
wait_for_at 4 25 "MEMORY BANK 1 CH 8"
wait_for_at 5 27 " 14.200.00"
wait_for_at 8 23 "USB"

echo "V, then B: the channel in VFO B"
tm send-keys -t e2e v
wait_for_at 15 30 "Which VFO (A or B)?"
tm send-keys -t e2e b
wait_for_at 4 25 " VFO-B      1    8"
wait_for_at 5 27 " 14.200.00"
wait_for_at 4 53 "V-A  3.762.50 LS"
wait_for_at 5 53 "V-B 14.200.00 US"

echo "Q quits"
tm send-keys -t e2e Q
wait_for_end 0
expect_main_screen
echo "ok"
