#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A second cat940 on the device a first one is using, in real terminals in tmux against
# ts940sim: it is refused before the title with a message that says the device is in use and
# points to --share, the first panel goes on working, and once the first has quit the device can
# be had again.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.sh"

build_dir=${1:?usage: cat940_device_in_use.sh BUILD_DIR}
build_dir="$(cd "$build_dir" && pwd)"
[[ -x "$build_dir/cat940" ]] || { echo "no program at $build_dir/cat940"; exit 1; }
source "$(dirname "$0")/lib/ts940sim.sh"

start_ts940sim
open_panel
tm rename-session -t e2e first

echo "the second is refused before the title"
start_shell
run_in_shell "$build_dir/cat940" "$work/rig"
wait_for_end 1
screen_text | grep -qF "cat940: the serial device $work/rig is in use by another program" ||
  fail "no word of the device in use"
screen_text | grep -qF "start cat940 with --share PORT" || fail "no pointer to --share"
screen_text | grep -qF "Kenwood TS940S" && fail "the second showed its title"

echo "the first panel still has the rig"
echo "FA00007050000;" >&3
first_reads() { tm capture-pane -p -t first | sed -n 5p | grep -qF "  7.050.00"; }
wait_until "the first panel lost the rig's replies" first_reads

echo "the device is free again once the first has quit"
tm send-keys -t first Q
first_ended() { tm capture-pane -p -t first | grep -qx "ENDED-0"; }
wait_until "the first panel did not end" first_ended
run_in_shell "$build_dir/cat940" "$work/rig"
wait_for_at 25 70 "Vers. 1.3"
tm send-keys -t e2e Space
wait_for_at 5 27 "  7.050.00"
tm send-keys -t e2e Q
wait_for_end 0

echo "ok"
