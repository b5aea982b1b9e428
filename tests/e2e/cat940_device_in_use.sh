#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A device another program holds, in real terminals in tmux against ts940sim (which holds the
# far end of the pseudo-terminal, and its device end too, and is no other user): a second cat940
# is refused before its title, naming the first by its name and pid, already while the first
# shows its title screen (the device is held from before it), and pointed to --share; a memory
# save is told to end the panel first; a device some other process holds is refused naming that
# process; the first panel goes on working meanwhile, and once the holders have gone the device
# can be had again.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.sh"

build_dir=${1:?usage: cat940_device_in_use.sh BUILD_DIR}
build_dir="$(cd "$build_dir" && pwd)"
[[ -x "$build_dir/cat940" ]] || { echo "no program at $build_dir/cat940"; exit 1; }
source "$(dirname "$0")/lib/ts940sim.sh"

holder_pid=
e2e_more_on_exit() { if [[ -n "$holder_pid" ]]; then kill "$holder_pid" >/dev/null 2>&1 || true; fi; }

# The screen in one line: the messages wrap at the edge of the pane.
says() { screen_text | tr -d '\n' | grep -qF -- "$1"; }
expect_said() { says "$1" || fail "no word: $1"; }

start_ts940sim

echo "the first panel holds the device while its title waits"
start_shell
tm rename-session -t e2e first
tm send-keys -t first "clear; sh -c 'echo \$\$ > $work/first.pid; exec $build_dir/cat940 $work/rig'; echo ENDED-\$?" Enter
first_titled() { tm capture-pane -p -t first | sed -n 25p | grep -qF "Vers. 1.3"; }
wait_until "the first panel showed no title" first_titled
first_pid=$(cat "$work/first.pid")

start_shell
run_in_shell "$build_dir/cat940" "$work/rig"
wait_for_end 1
expect_said "cat940: the serial device $work/rig is in use by cat940 (pid $first_pid)."
expect_said "start cat940 with --share PORT"
says "Kenwood TS940S" && fail "the second showed its title"

echo "the first panel has the rig"
tm send-keys -t first Space
first_shows() { tm capture-pane -p -t first | sed -n 5p | grep -qF "$1"; }
wait_until "the first panel did not start" first_shows " 14.200.00"

echo "a memory save is told to end the panel first"
run_in_shell "$build_dir/cat940" --save-memories "$work/saved.txt" "$work/rig"
wait_for_end 1
expect_said "cat940: the serial device $work/rig is in use by cat940 (pid $first_pid)."
expect_said "End that cat940 first (Q quits the panel)"
says "--share" && fail "a save was pointed to --share"
[[ -e "$work/saved.txt" ]] && fail "the save wrote a file"

echo "FA00007050000;" >&3
wait_until "the first panel lost the rig's replies" first_shows "  7.050.00"
tm send-keys -t first Q
first_ended() { tm capture-pane -p -t first | grep -qx "ENDED-0"; }
wait_until "the first panel did not end" first_ended

echo "a device some other process holds"
sleep 600 4<>"$work/rig" &
holder_pid=$!
wait_until "the holder did not open the device" test -e "/proc/$holder_pid/fd/4"
run_in_shell "$build_dir/cat940" "$work/rig"
wait_for_end 1
expect_said "cat940: the serial device $work/rig is in use by sleep (pid $holder_pid)."
run_in_shell "$build_dir/cat940" --save-memories "$work/saved.txt" "$work/rig"
wait_for_end 1
expect_said "is in use by sleep (pid $holder_pid).End that program first, then save or load the memory channels."
kill "$holder_pid"
wait "$holder_pid" 2>/dev/null || true
holder_pid=

echo "the device is free again once they have gone"
run_in_shell "$build_dir/cat940" "$work/rig"
wait_for_at 25 70 "Vers. 1.3"
tm send-keys -t e2e Space
wait_for_at 5 27 "  7.050.00"
tm send-keys -t e2e Q
wait_for_end 0

echo "ok"
