#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cat940demo --screen-reader heard through the real Fenrir screen reader: Fenrir in its PTY
# mode runs a shell in tmux, its speech goes through a generic speech command that writes what
# it would speak to a file, and the test reads that file: the start-up in at most 40 words, a
# step announced whole within 1 s, a refused key and each prompt spoken, Ctrl-G leaving a prompt
# where Fenrir keeps a lone Esc, nothing spoken with box drawing. Skipped (77) without Fenrir or
# where it cannot run.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.sh"

build_dir=${1:?usage: cat940demo_fenrir.sh BUILD_DIR}
program="$(cd "$build_dir" && pwd)/cat940demo"
[[ -x "$program" ]] || { echo "no program at $program"; exit 1; }
source "$(dirname "$0")/lib/fenrir.sh"
start_fenrir

tm send-keys -t e2e "$program --screen-reader" Enter
echo "the title"
heard_within 10 "Press a key to start?"
tm send-keys -t e2e Space
heard_within 10 "Offset 0.000"
# From the last time the title was spoken (Fenrir may read out what stands on the screen when
# it first looks, the title with it) to the rig's state.
start_up=$(awk '/cat940demo, TS/ { text = ""; sub(/.*cat940demo, TS/, "cat940demo, TS") }
                { text = text $0 "\n" } /Offset 0.000/ { print text; exit }' "$spoken")
# Fenrir joins the lines it reads at once with a lone comma, which it does not speak as a word.
words=$(tr -d ',' <<<"$start_up" | wc -w)
echo "start-up: $words words spoken: $start_up"
(( words <= 40 )) || fail "the start-up took $words words; all spoken: $(cat "$spoken")"

echo "a step"
forget_heard
key=$(date +%s%N)
tm send-keys -t e2e Right
heard_within 5 "A 3 762.51 LSB" "$key"
echo "spoken after $heard_ms ms: $(cat "$spoken")"
(( heard_ms <= 1000 )) || fail "the step was spoken after $heard_ms ms"

echo "a refused key"
tm send-keys -t e2e l
heard_within 5 "Lock on"
forget_heard
key=$(date +%s%N)
tm send-keys -t e2e +
heard_within 5 "Refused: lock is on" "$key"
echo "spoken after $heard_ms ms"
tm send-keys -t e2e l
heard_within 5 "Lock off"

echo "prompts, and Ctrl-G leaving one"
tm send-keys -t e2e f
heard_within 5 "Which VFO, A or B?"
tm send-keys -t e2e C-g
sleep 0.5
tm send-keys -t e2e m
heard_within 5 "Which mode, 1 LSB, 2 USB, 3 CW, 4 AM, 5 FM, 6 FSK?"
tm send-keys -t e2e 2
heard_within 5 "A 3 762.51 USB"

echo "the status on demand"
tm send-keys -t e2e C-t
heard_within 5 "A 3 762.51 USB, Receiving, Offset 0.000"

tm send-keys -t e2e Q
sleep 1
expect_no_box_drawing
echo "ok"
