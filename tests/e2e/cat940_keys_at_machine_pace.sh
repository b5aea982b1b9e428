#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cat940 in a real terminal against ts940sim, with keys at tmux's own pace: a key 50 ms after
# another is handled however the polling stood when it came (v then F9, F1 then V); F9 C 3 6 in
# one burst after "+" reaches the memory write's dialogue; on a rig that answers 0.4 s late,
# F9 C right after the rig's own dial stores where the rig is now, and four steps 0.55 s apart
# make four steps.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.sh"

build_dir=${1:?usage: cat940_keys_at_machine_pace.sh BUILD_DIR}
build_dir="$(cd "$build_dir" && pwd)"
program="$build_dir/cat940"
[[ -x "$program" ]] || { echo "no program at $program"; exit 1; }
source "$(dirname "$0")/lib/ts940sim.sh"

start_ts940sim
open_panel

echo "v, then F9 50 ms later"
for try in 1 2 3 4 5 6; do
  key v 0.05
  key F9 0.05
  wait_for_at 14 20 "Save C)urrent settings to memory" || fail "try $try: F9 after v was lost"
  key Escape 0.3
  wait_for_gone "Save C)urrent"
done

echo "F1, then V 50 ms later"
for try in 1 2 3 4; do
  key F1 0.05
  key v 0.05
  wait_for_at 15 30 "Which VFO (A or B)?" || fail "try $try: V after F1 was lost"
  key Escape 0.3
  key F1 0.3
  wait_for_at 4 25 " VFO-"
done

echo "+, then F9 C 3 6 in one burst"
key + 0.02
key F9 0.05
key c 0.05
key 3 0.05
key 6 2
stepped=$(computer_sent | grep -o 'F[AB]000[0-9]*;' | tail -1)
sent_has "MW0306${stepped:2:11}" || fail "channel 3 6 did not get the stepped frequency ($stepped)"

echo "a late rig tuned at its front panel, then F9 C 3 7 at once"
echo "delay 400" >&3
sleep 1
# the dial of VFO A turns: the panel is on VFO A
[[ "$(rig_state 'function')" == *"VFO A"* ]] || key v 1.5
echo "FA00014123450;" >&3
key F9 0.05
key c 0.05
key 3 0.05
key 7 3
sent_has 'MW030700014123450' || fail "channel 3 7 did not get 14 123.45 kHz, where the rig is"

echo "four steps 0.55 s apart on the late rig"
for step in 1 2 3 4; do key + 0.55; done
sleep 2
sent_has 'FA00014163450;' || fail "four steps did not reach 14 163.45 kHz"
(($(sent_count 'FA00014133450;') == 1)) || fail "a step was sent twice"
echo "delay 4" >&3

tm send-keys -t e2e Q
wait_for_end 0
echo "ok"
