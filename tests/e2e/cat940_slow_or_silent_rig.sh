#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cat940 in a real terminal against ts940sim answering late, then with its computer interface
# switched off. Late: each query waits for its reply, none pile up, the display follows the rig
# and no notice comes. Off: after seconds without an answer rows 14 to 16 say that the rig does
# not answer, naming the device; the line carries only a query now and then meanwhile; keys
# still work; the notice goes at the first answer once the interface is on again.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.sh"

build_dir=${1:?usage: cat940_slow_or_silent_rig.sh BUILD_DIR}
build_dir="$(cd "$build_dir" && pwd)"
source "$(dirname "$0")/lib/ts940sim.sh"

queries() { computer_sent | grep -o 'LK;HD;MS;IF;' | wc -l; }

start_ts940sim
open_panel

echo "a rig that answers 0.4 s late: one query at a time"
echo "delay 400" >&3
sleep 1
before=$(queries)
sleep 4
after=$(queries)
# 0.4 s of delay and 0.15 s of query and reply: about 7 in 4 s; one every 0.4 s would be 10.
(( after - before <= 4 * 1000 / 400 )) || fail "$((after - before)) queries in 4 s of late answers"
(( after - before >= 4 )) || fail "only $((after - before)) queries in 4 s of late answers"
echo "FA00014220000;" >&3
wait_for_at 5 27 " 14.220.00"
screen_text | grep -qF "No answer from the transceiver" && fail "a late rig was taken for a silent one"
echo "delay 4" >&3

echo "the interface switched off"
echo "off" >&3
notice_shown() { screen_text | grep -qF "No answer from the transceiver on $work/rig."; }
wait_until "no notice of the silent rig" notice_shown
screen_text | grep -qF "Is it switched on, and its computer interface too? Is the cable plugged in," ||
  fail "the notice does not say what to check"

echo "a few queries a second while it stays silent"
before=$(queries)
sleep 4
after=$(queries)
(( after - before <= 4 * 2 )) || fail "$((after - before)) queries in 4 s of silence"
(( after - before >= 1 )) || fail "no query in 4 s of silence"

echo "the interface on again: the notice goes and the dial is followed"
echo "on" >&3
wait_for_gone "No answer from the transceiver"
echo "FA00014230000;" >&3
wait_for_at 5 27 " 14.230.00"
[[ "$(screen_text | sed -n '14,16p' | tr -d ' \n')" == "" ]] || fail "rows 14 to 16 are not blank"

echo "keys work while the rig is silent"
echo "off" >&3
sleep 1
tm send-keys -t e2e Q
wait_for_end 0

echo "ok"
