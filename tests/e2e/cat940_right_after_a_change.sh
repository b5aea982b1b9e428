#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cat940 in a real terminal against ts940sim: what the panel writes right after a change is what
# the rig holds, and a fast typist loses no key. F9 C 3 9 a fifth of a second after "+" stores
# the frequency the rig is on, also on a rig that answers 0.4 s late; V B a tenth of a second
# after F3 copies the channel stepped to; x 20 ms after "+" switches XIT on; an empty memory
# channel is shown, and the panel does not say the rig is silent.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.sh"

build_dir=${1:?usage: cat940_right_after_a_change.sh BUILD_DIR}
build_dir="$(cd "$build_dir" && pwd)"
program="$build_dir/cat940"
[[ -x "$program" ]] || { echo "no program at $program"; exit 1; }
source "$(dirname "$0")/lib/ts940sim.sh"

start_ts940sim
open_panel

echo "F9 C 3 9 a fifth of a second after +"
key + 0.2
key F9 0.3
key c
key 3
key 9 1
sent_has 'MW030900014210000200000;' || fail "channel 3 9 did not get 14 210.00 kHz USB"
sent_has 'MW030900014200000' && fail "channel 3 9 got the frequency the rig had left"

echo "the same on a rig that answers 0.4 s late"
echo "delay 400" >&3
key + 0.1
key F9 0.3
key c
key 3
key 8 2.5
sent_has 'MW030800014220000200000;' || fail "channel 3 8 did not get 14 220.00 kHz USB"
echo "delay 4" >&3
sleep 1

echo "V B a tenth of a second after F3"
key F1 1.5
wait_for_at 4 25 "MEMORY BANK 1 CH 0"
key F3 0.1
key v 0.3
key b 1.5
sent_has 'FB00001840000;MD1;' || fail "VFO B did not get channel 1's 1 840.00 kHz LSB"
sent_has 'FB00014350000' && fail "VFO B got channel 0, the channel before"

echo "x 20 ms after +"
key + 0.02
key x 1
[[ "$(rig_state 'RIT ')" == *"XIT on"* ]] || fail "+ then x left XIT off"
key x 1

echo "an empty memory channel"
key F1 1.5
wait_for_at 4 25 "MEMORY BANK"
key F5 1
key F3 1
wait_for_at 4 25 "MEMORY BANK 2 CH 2"
sleep 4
screen_text | grep -q "No answer" && fail "the panel said the rig does not answer"
wait_for_at 5 27 "    000.00"
key F1 1

tm send-keys -t e2e Q
wait_for_end 0
echo "ok"
