#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The full screen for a reader that follows the cursor or reads what the terminal writes, in real
# terminals in tmux: cat940demo's title and panel, then cat940 against ts940sim. The cursor
# (hidden or not) stands on the title's key prompt, on the frequency field's first digit, right
# behind the question of the F, M and F9 prompts and on the line of the device time-out's
# prompt; a step sends the whole new frequency field, not only its changed digit (the terminal's
# raw output, taken with pipe-pane).
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.sh"

build_dir=${1:?usage: cat940_attention.sh BUILD_DIR}
build_dir="$(cd "$build_dir" && pwd)"
[[ -x "$build_dir/cat940demo" ]] || { echo "no program at $build_dir/cat940demo"; exit 1; }
source "$(dirname "$0")/lib/ts940sim.sh"

# The cursor as row,column, 1-based.
cursor() {
  local x y
  IFS=, read -r x y < <(tm display-message -p -t e2e '#{cursor_x},#{cursor_y}')
  echo "$((y + 1)),$((x + 1))"
}
cursor_is() { [[ "$(cursor)" == "$1" ]]; }
expect_cursor() { wait_until "$2: the cursor is at $(cursor), not $1" cursor_is "$1"; }

echo "cat940demo: the title, then the panel"
start_shell
run_in_shell "$build_dir/cat940demo"
wait_for_at 25 31 "Hit any key to continue."
expect_cursor 25,31 "the title"
tm send-keys -t e2e Space
wait_for_at 5 27 "  3.762.50"
expect_cursor 5,29 "the panel"
tm send-keys -t e2e M
wait_for_at 16 34 "Which(1-6)?"
expect_cursor 16,46 "the mode menu"
tm send-keys -t e2e 2
wait_for_at 8 23 "USB"
expect_cursor 5,29 "after the mode"
tm send-keys -t e2e Q
wait_for_end 0

echo "cat940: a step sends the whole field"
start_ts940sim
open_panel
expect_cursor 5,28 "the panel"
tm pipe-pane -t e2e -o "cat >> '$work/raw'"
tm send-keys -t e2e Right
wait_for_at 5 27 " 14.200.01"
sleep 0.3  # pipe-pane hands the output on
tm pipe-pane -t e2e
grep -qF "14.200.01" "$work/raw" || fail "the field went out as: $(cat -v "$work/raw")"
expect_cursor 5,28 "after the step"

echo "the prompts"
tm send-keys -t e2e F
wait_for_at 14 30 "Which VFO (A/B)?"
expect_cursor 14,47 "F"
tm send-keys -t e2e Escape
wait_for_gone "Which VFO"
expect_cursor 5,28 "F left"
tm send-keys -t e2e M
wait_for_at 16 34 "Which(1-6)?"
expect_cursor 16,46 "M"
tm send-keys -t e2e Escape
wait_for_gone "Which(1-6)?"
tm send-keys -t e2e F9
wait_for_at 16 30 "(C/N) ?"
expect_cursor 16,37 "F9"
tm send-keys -t e2e C
wait_for_at 15 20 "Memory BANK (1-4)?"
expect_cursor 15,39 "F9's bank"
tm send-keys -t e2e Escape
wait_for_gone "Memory BANK"
expect_cursor 5,28 "F9 left"

echo "the device time-out"
echo "unplug" >&3
wait_for_at 25 20 "HIT ANY KEY TO RESUME  (ESC TO ABORT)"
expect_cursor 25,20 "#24"
echo "plug" >&3
wait_until "ts940sim made no new device" test -e "$work/rig"
tm send-keys -t e2e Space
wait_for_at 5 27 " 14.200.01"
expect_cursor 5,28 "after the resume"
tm send-keys -t e2e Q
wait_for_end 0

echo "PASS"
