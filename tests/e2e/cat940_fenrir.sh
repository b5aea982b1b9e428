#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cat940 --screen-reader against ts940sim, used through the real Fenrir screen reader alone
# (its PTY mode in tmux, its speech written to a file): every key of the legend, and what
# Fenrir speaks for it, and where the key moves the rig, what the rig's `state` says. The
# start-up in at most 40 words, a step spoken whole within 1 s, a refused key, each prompt
# spoken and left with Ctrl-G (Fenrir keeps a lone Esc), a typed frequency, the mode, RIT, XIT,
# the offset, split, the VFOs, transmit, the tuner, the memory function, the filters, the scans,
# the status and the last line again, Q; nothing spoken with box drawing. Fenrir's PTY mode keeps
# F1 to F3, F5 to F8 and Ctrl-Left/Right for itself: those are pressed as Alt-digit and through
# Fenrir's bypass, as an operator does. Skipped (77) without Fenrir or where it cannot run.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.sh"

build_dir=${1:?usage: cat940_fenrir.sh BUILD_DIR}
build_dir="$(cd "$build_dir" && pwd)"
[[ -x "$build_dir/cat940" ]] || { echo "no program at $build_dir/cat940"; exit 1; }
source "$(dirname "$0")/lib/ts940sim.sh"
source "$(dirname "$0")/lib/fenrir.sh"

# The line of the rig's state that starts with the prefix holds the text.
expect_rig() {
  local line
  line=$(rig_state "$1") || fail "ts940sim printed no state"
  [[ "$line" == *"$2"* ]] || fail "the rig says '$line', not '$2'"
}

echo "the virtual rig, Fenrir"
start_ts940sim
start_fenrir
tm send-keys -t e2e "$(printf '%q' "$build_dir/cat940") --screen-reader $(printf '%q' "$work/rig"); echo ENDED-\$?" Enter

echo "the start-up"
expect_start_up "cat940, TS" "A 14 200.00 USB"

echo "a step: spoken whole, once"
expect_step Right "A 14 200.01 USB"
expect_rig 'frequency ' '14.200010 MHz USB'

echo "the lock refuses a step"
press L "Lock on"
expect_rig 'RIT ' 'lock on'
press Right "Refused: lock is on"
echo "  refused $heard_ms ms after the key"
expect_rig 'frequency ' '14.200010 MHz USB'
press L "Lock off"
expect_rig 'RIT ' 'lock off'

echo "prompts left with Ctrl-G"
ask_and_leave F "Which VFO, A or B?"
ask_and_leave M-2 "Slope: H high or L low?"
ask_and_leave M-9 "Memory write: C current, N new?"

echo "a typed frequency: VFO A, then its mode"
type_frequency a 21.3
press Enter "Which mode, 1 LSB, 2 USB, 3 CW, 4 AM, 5 FM, 6 FSK?"
press 3 "A 21 300.00 CW"
expect_rig 'frequency ' '21.300000 MHz CW'

echo "a typed frequency for VFO B, heard when V switches to it"
type_frequency b 7.1
tm send-keys -t e2e Enter
wait_until "VFO B is not at 7.1 MHz" eval '[[ $(rig_state "VFO A ") == *"VFO B 7.100000 MHz LSB"* ]]'
press V "B 7 100.00 LSB"
expect_rig 'frequency ' '7.100000 MHz LSB'
press V "A 21 300.00 CW"

echo "the mode menu"
press M "Which mode, 1 LSB, 2 USB, 3 CW, 4 AM, 5 FM, 6 FSK?"
press 2 "A 21 300.00 USB"
expect_rig 'frequency ' '21.300000 MHz USB'

echo "RIT, XIT, the offset"
press R "RIT on"
expect_rig 'RIT ' 'RIT on'
press X "XIT on"
expect_rig 'RIT ' 'XIT on'
press Up "Offset 0.010"
up_ms=$heard_ms
expect_rig 'RIT ' 'offset 10 Hz'
press Down "Offset 0.000"
down_ms=$heard_ms
expect_rig 'RIT ' 'offset 0 Hz'
press Up "Offset 0.010"
echo "  offset spoken $up_ms, $down_ms and $heard_ms ms after the key"
press C "Offset 0.000"
expect_rig 'RIT ' 'offset 0 Hz'
press C "Refused: the offset is already zero"
press R "RIT off"
press X "XIT off"
expect_rig 'RIT ' 'RIT off, XIT off'

echo "split"
press S "Split on"
expect_rig 'RIT ' 'split on'
press S "Split off"
expect_rig 'RIT ' 'split off'

echo "transmit and receive"
press '*' "Transmitting"
expect_rig 'function ' 'transmitting'
press '*' "Receiving"
expect_rig 'function ' 'receiving'
press F10 "Transmitting"
expect_rig 'function ' 'transmitting'
press F10 "Receiving"
expect_rig 'function ' 'receiving'

echo "the antenna tuner"
press A "Tuning the antenna. A stops?"
expect_rig 'VBT ' 'tuner starts 1'
heard_within 10 "Receiving"
expect_rig 'function ' 'receiving'

echo "the memory function, its channel and bank"
press M-1 "Memory 1 0 14 350.00 USB"
expect_rig 'function ' 'function memory, bank 1, channel 0'
press M-3 "Memory 1 1 1 840.00 LSB"
expect_rig 'function ' 'bank 1, channel 1'
press M-5 "Memory 2 1 5 000.00"
expect_rig 'function ' 'bank 2, channel 1'
press M-1 "A 21 300.00 USB"
expect_rig 'function ' 'function VFO A'
# On a VFO the bank and channel beside it are said on their own; back to bank 1 for the scans.
press M-5 "Channel 3 1"
press M-5 "Channel 4 1"
press M-5 "Channel 1 1"
expect_rig 'function ' 'function VFO A, bank 1, channel 1'

echo "the filters: VBT outside CW, the slope set and given back"
press M-4 "VBT tuning is only operational in the CW or FSK modes!"
sleep 2  # the notice stands 1.5 s, and keys typed meanwhile are dropped
press M-2 "Slope: H high or L low?"
press h "Percent, 1 to 100?"
tm send-keys -t e2e 5 0
wait_for_line "Percent, 1 to 100? 50"
press Enter "Slope held by the panel. Control C gives it back."
expect_rig 'VBT ' 'slope low normal, slope high 15'  # 50 % in the rig's steps
sleep 3  # the new picture stands 2 s, and keys typed meanwhile are dropped
before=$(wc -l <"$work/traffic.log")
press C-c "Slope given back."
wait_until "Ctrl-C did not give the controls back" eval '[[ $(computer_sent_since "$before") == *"LO;"* ]]'

echo "Ctrl-Right and Ctrl-Left through Fenrir's bypass"
press M-: "bypass"
press C-Right "A 21 301.00 USB"
expect_rig 'frequency ' '21.301000 MHz USB'
press M-: "bypass"
press C-Left "A 21 300.00 USB"
expect_rig 'frequency ' '21.300000 MHz USB'

echo "the status, the last line again"
press C-t "A 21 300.00 USB, Receiving, Offset 0.000"
press C-r "A 21 300.00 USB, Receiving, Offset 0.000"

echo "the scans"
press M-6 "Program scan on"
press M-8 "Scan held"
expect_rig 'memory scan ' 'hold on'
press M-8 "Scan going on"
press M-6 "Program scan off"
expect_rig 'memory scan ' 'program scan off'
press M-7 "Memory scan on"
expect_rig 'memory scan ' 'memory scan on'
press M-7 "Memory scan off"
expect_rig 'memory scan ' 'memory scan off'

echo "Q quits, receiving"
tm send-keys -t e2e Q
wait_for_line "ENDED-0"
expect_rig 'function ' 'receiving'
expect_no_box_drawing
echo "ok"
