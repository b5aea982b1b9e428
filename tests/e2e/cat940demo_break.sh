#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cat940demo ended at once, in tmux at 80x25: Ctrl-\ on the panel, and SIGTERM from outside on
# the title screen. Each time the terminal is given back. A simulated rig the panel keyed is
# switched back to receive on the way out, by Q and by Ctrl-\, and the panel says so.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.sh"

build_dir=${1:?usage: cat940demo_break.sh BUILD_DIR}
program="$(cd "$build_dir" && pwd)/cat940demo"
[[ -x "$program" ]] || { echo "no program at $program"; exit 1; }

start_demo() {
  run_in_shell "$program"
  wait_for_at 14 39 "DEMO"
}

expect_restored() {
  expect_main_screen
  expect_line_modes
}

start_shell

echo "Ctrl-\\ on the panel"
start_demo
tm send-keys -t e2e Space
wait_for_at 5 53 "V-A  3.762.50 LS"
tm send-keys -t e2e 'C-\'
wait_for_end 130
expect_restored

released="The rig was keyed from the panel: RX; went out to switch it back to receive."
for ending in Q 'C-\'; do
  echo "keyed, then $ending"
  start_demo
  tm send-keys -t e2e Space
  wait_for_at 5 53 "V-A  3.762.50 LS"
  tm send-keys -t e2e '*'
  wait_for_at 7 7 "SEND"
  tm send-keys -t e2e "$ending"
  if [[ "$ending" == Q ]]; then wait_for_end 0; else wait_for_end 130; fi
  wait_for_line "$released"
done

echo "SIGTERM on the title screen"
start_demo
shell_pid=$(tm display-message -p -t e2e '#{pane_pid}')
demo_pid=$(pgrep -P "$shell_pid" -x cat940demo)
kill -TERM "$demo_pid"
wait_for_end 130
expect_restored

echo "ok"
