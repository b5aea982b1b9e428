#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cat940demo in a real terminal: tmux at 80x25. The title screen, a key, the panel with the
# canned state, V's effect shown at once although the demo rests, Q, and the shell gets its
# terminal back.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.sh"

build_dir=${1:?usage: cat940demo_start.sh BUILD_DIR}
program="$(cd "$build_dir" && pwd)/cat940demo"
[[ -x "$program" ]] || { echo "no program at $program"; exit 1; }

start_shell
run_in_shell "$program"

echo "title screen"
wait_for_at 5 24 "KENWOOD TS940S CONTROLLER PROGRAM"
wait_for_at 14 39 "DEMO"
wait_for_at 25 23 "        Hit any key to continue.     "
wait_for_at 25 70 "Vers. 1.3"

echo "a key"
tm send-keys -t e2e Space

echo "the panel's start state"
wait_for_at 1 6 "** DEMO **"
wait_for_at 1 22 "Kenwood TS940S Controller"
wait_for_at 4 25 " VFO-A      1    8"
wait_for_at 5 27 "  3.762.50"
wait_for_at 4 53 "V-B 14.140.00 US"
wait_for_at 5 53 "V-A  3.762.50 LS"
wait_for_at 7 23 "LSB"
wait_for_at 19 60 "|RT  - INC. FREQUENCY"
wait_for_at 23 46 "* - SEND"

echo "V shows VFO B at once"
sleep 2  # resting: nothing to do between keys
tm send-keys -t e2e v
sleep 0.4
line=$(screen_text | sed -n 5p)
[[ "${line:26:10}" == " 14.140.00" ]] || fail "VFO B's frequency was not shown 0.4 s after V"
tm send-keys -t e2e v
wait_for_at 5 27 "  3.762.50"

echo "Q quits"
tm send-keys -t e2e Q
wait_for_end 0
expect_main_screen
screen_text | grep -qF "V-A  3.762.50" && fail "the panel is still on the screen after the end"

echo "terminal modes restored"
expect_line_modes

echo "ok"
