#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cat940demo --screen-reader in a real terminal (tmux at 80x25), read from the raw bytes the
# program writes: no box drawing, nothing but ASCII, each prompt a line ending in "?" with the
# cursor right after it, a step said in one line within 0.5 s, a refused key said, the start-up
# in at most 40 words, and the lines left on the terminal's own screen at the end.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.sh"

build_dir=${1:?usage: cat940demo_screen_reader.sh BUILD_DIR}
program="$(cd "$build_dir" && pwd)/cat940demo"
[[ -x "$program" ]] || { echo "no program at $program"; exit 1; }

raw="$work/raw"
start_shell
tm pipe-pane -o -t e2e "cat >> '$raw'"
run_in_shell "$program" --screen-reader

# The raw bytes written since the program started, escape sequences of the terminal set aside.
spoken() { sed -e 's/\x1b\[[0-9;?]*[a-zA-Z]//g' -e 's/\x1b[()][0-9A-Z]//g' -e 's/\x1b[=>78]//g' "$raw" | tr -d '\017'; }
cursor() { tm display -p -t e2e '#{cursor_y} #{cursor_x}'; }
# The row and column right after the last "?" on the screen.
expect_cursor_after_question() {
  local row col text
  read -r row col < <(cursor)
  text=$(screen_text | sed -n "$((row + 1))p")
  [[ "${text:0:col}" == *"? " || "${text:0:col}" == *"?" ]] ||
    fail "the cursor ($row,$col) is not right after a question: '${text:0:col}'"
}

echo "the title question"
wait_for_line "Press a key to start?"
expect_cursor_after_question

echo "a key: the rig's state in a few lines"
tm send-keys -t e2e Space
wait_for_line "A 3 762.50 LSB"
wait_for_line "Receiving"
sleep 0.5
words=$(spoken | sed -n '/cat940demo, TS-940S/,$p' | wc -w)
echo "start-up: $words words"
(( words <= 40 )) || fail "the start-up took $words words"

echo "a step: one line within 0.5 s"
tm send-keys -t e2e Right
start=$(date +%s%N)
for _ in $(seq 250); do spoken | grep -q "A 3 762.51 LSB" && break; sleep 0.02; done
elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
echo "said after $elapsed_ms ms"
(( elapsed_ms <= 500 )) || fail "the step was said after $elapsed_ms ms"
(( $(spoken | grep -c "762.51") == 1 )) || fail "the step was said more than once"

echo "the lock refuses a step"
tm send-keys -t e2e l
wait_for_line "Lock on"
tm send-keys -t e2e +
wait_for_line "Refused: lock is on"
tm send-keys -t e2e l
wait_for_line "Lock off"

echo "prompts: the mode menu, frequency entry"
tm send-keys -t e2e m
wait_for_line "Which mode, 1 LSB, 2 USB, 3 CW, 4 AM, 5 FM, 6 FSK?"
expect_cursor_after_question
tm send-keys -t e2e 2
wait_for_line "A 3 762.51 USB"
tm send-keys -t e2e f
wait_for_line "Which VFO, A or B?"
expect_cursor_after_question
tm send-keys -t e2e a
wait_for_line "Frequency in megahertz?"
tm send-keys -t e2e 1 4 . 2
wait_for_line "Frequency in megahertz? 14.2"
tm send-keys -t e2e Enter
wait_for_line "Which mode, 1 LSB, 2 USB, 3 CW, 4 AM, 5 FM, 6 FSK?"
tm send-keys -t e2e 2
wait_for_line "A 14 200.00 USB"

echo "Ctrl-T: the status"
tm send-keys -t e2e C-t
wait_for_line "A 14 200.00 USB, Receiving, Offset 0.000"

echo "Q quits; the lines stay"
tm send-keys -t e2e Q
wait_for_end 0
expect_main_screen
screen_text | grep -qF "A 14 200.00 USB" || fail "the lines are gone from the screen after the end"
expect_line_modes

echo "nothing but ASCII lines, no box drawing"
# What the program wrote: from its title to the shell's marker after it.
written() { spoken | sed -n '/cat940demo, TS/,/ENDED-/p' | sed '/ENDED-/d'; }
[[ -n "$(written)" ]] || fail "nothing of the program's found in the terminal's output"
if LC_ALL=C grep -q '[^[:print:][:space:]]' <(written | tr -d '\b'); then
  fail "something written was not printable ASCII: $(written | LC_ALL=C grep -n '[^[:print:][:space:]]' | head -3)"
fi
written | grep -q $'\xe2\x94' && fail "box drawing written"
echo "ok"
