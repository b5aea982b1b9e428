#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cat940demo --screen-reader used through the real Fenrir screen reader alone (its PTY mode in
# tmux, its speech written to a file): every key of the legend and what Fenrir speaks for it,
# the demo's simulated rig having nothing else to ask. The start-up in at most 40 words, a step
# spoken whole within 1 s, the lock and a refused key, each prompt spoken and left with Ctrl-G
# (Fenrir keeps a lone Esc), a typed frequency, the mode, RIT, XIT, the offset, split, the VFOs,
# transmit, the tuner, the memory function, the filters, the scans, the status and the last line
# again, Q; nothing spoken with box drawing. The keys Fenrir keeps for itself are pressed as
# Alt-digit and through its bypass (lib/fenrir.sh). Skipped (77) without Fenrir or where it
# cannot run.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.sh"

build_dir=${1:?usage: cat940demo_fenrir.sh BUILD_DIR}
program="$(cd "$build_dir" && pwd)/cat940demo"
[[ -x "$program" ]] || { echo "no program at $program"; exit 1; }
source "$(dirname "$0")/lib/fenrir.sh"

echo "Fenrir"
start_fenrir
tm send-keys -t e2e "$(printf '%q' "$program") --screen-reader; echo ENDED-\$?" Enter

echo "the start-up"
expect_start_up "cat940demo, TS" "A 3 762.50 LSB"

echo "a step: spoken whole, once"
expect_step Right "A 3 762.51 LSB"
press Left "A 3 762.50 LSB"
expect_only "A 3 762.50 LSB"

echo "the lock refuses a step"
press L "Lock on"
press Right "Refused: lock is on"
echo "  refused $heard_ms ms after the key"
press + "Refused: lock is on"
press L "Lock off"
press Right "A 3 762.51 LSB"

echo "prompts left with Ctrl-G"
ask_and_leave F "Which VFO, A or B?"
ask_and_leave M-2 "Slope: H high or L low?"
ask_and_leave M-9 "Memory write: C current, N new?"

echo "a typed frequency: VFO A, then its mode"
type_frequency a 21.3
press Enter "Which mode, 1 LSB, 2 USB, 3 CW, 4 AM, 5 FM, 6 FSK?"
press 3 "A 21 300.00 CW"

echo "a typed frequency for VFO B, heard when V switches to it"
type_frequency b 7.1
tm send-keys -t e2e Enter
sleep 1
press V "B 7 100.00 USB"
press V "A 21 300.00 CW"

echo "the mode menu"
press M "Which mode, 1 LSB, 2 USB, 3 CW, 4 AM, 5 FM, 6 FSK?"
press 2 "A 21 300.00 USB"

echo "RIT, XIT, the offset"
press R "RIT on"
press X "XIT on"
press Up "Offset 0.010"
up_ms=$heard_ms
press Down "Offset 0.000"
down_ms=$heard_ms
press Up "Offset 0.010"
echo "  offset spoken $up_ms, $down_ms and $heard_ms ms after the key"
press C "Offset 0.000"
sleep 0.5  # the demo says the cleared offset at once; C stays bright 0.4 s, keys meanwhile dropped
press C "Refused: the offset is already zero"
echo "  refused $heard_ms ms after the key"
press R "RIT off"
press X "XIT off"

echo "split"
press S "Split on"
press S "Split off"

echo "transmit and receive"
press '*' "Transmitting"
press '*' "Receiving"
press F10 "Transmitting"
press F10 "Receiving"

echo "the antenna tuner"
press A "Tuning the antenna. A stops?"
heard_within 15 "Receiving"

echo "the memory function, its channel and bank"
press M-1 "Memory 1 8 7 240.50 LSB"
press M-3 "Memory 1 9 3 754.00 LSB"
press M-5 "Memory 2 9 7 001.00 CW"
press M-1 "A 21 300.00 USB"
echo "a memory channel into VFO B with V"
press M-1 "Memory 2 9 7 001.00 CW"
press V "Which VFO, A or B?"
press b "B 7 001.00 CW"
press V "A 21 300.00 USB"
# On a VFO the bank and channel beside it are said on their own.
press M-5 "Channel 3 9"
press M-3 "Channel 3 0"

echo "the filters: VBT outside CW, the slope, VBT in CW, both given back with Ctrl-C"
press M-4 "VBT tuning is only operational in the CW or FSK modes!"
sleep 2  # the notice stands 1.5 s, and keys typed meanwhile are dropped
press M-2 "Slope: H high or L low?"
press h "Percent, 1 to 100?"
tm send-keys -t e2e 5 0
wait_for_line "Percent, 1 to 100? 50"
press Enter "Slope held by the panel. Control C gives it back."
sleep 3  # the new picture stands 2 s, and keys typed meanwhile are dropped
press M "Which mode, 1 LSB, 2 USB, 3 CW, 4 AM, 5 FM, 6 FSK?"
press 3 "A 21 300.00 CW"
press M-2 "Slope tuning is only available during Side Band operation!"
sleep 2
press M-4 "Percent, 1 to 100?"
tm send-keys -t e2e 4 0
wait_for_line "Percent, 1 to 100? 40"
press Enter "VBT and slope held by the panel. Control C gives them back."
sleep 3
press C-c "VBT and slope given back."
# The next setting holds VBT alone again: both were given back.
press M-4 "Percent, 1 to 100?"
tm send-keys -t e2e 6 0
wait_for_line "Percent, 1 to 100? 60"
press Enter "VBT held by the panel. Control C gives it back."
sleep 3
press C-c "VBT given back."
press M "Which mode, 1 LSB, 2 USB, 3 CW, 4 AM, 5 FM, 6 FSK?"
press 2 "A 21 300.00 USB"

echo "Ctrl-Right and Ctrl-Left through Fenrir's bypass"
press M-: "bypass"
press C-Right "A 21 301.00 USB"
press M-: "bypass"
press C-Left "A 21 300.00 USB"

echo "the status, the last line again"
press C-t "A 21 300.00 USB, Receiving, Offset 0.000"
press C-r "A 21 300.00 USB, Receiving, Offset 0.000"

echo "the scans"
press M-6 "Program scan on"
press M-8 "Scan held"
press M-8 "Scan going on"
press M-6 "Program scan off"
press M-7 "Memory scan on"
press M-7 "Memory scan off"

echo "Q quits"
tm send-keys -t e2e Q
wait_for_line "ENDED-0"
expect_no_box_drawing
echo "ok"
