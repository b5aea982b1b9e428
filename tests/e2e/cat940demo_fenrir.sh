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
command -v fenrir >/dev/null || { echo "skipped: fenrir is not installed"; exit 77; }

spoken="$work/spoken"
: >"$spoken"
cat >"$work/say" <<SAY
#!/bin/sh
printf '%s\n' "\$*" >>'$spoken'
SAY
chmod +x "$work/say"
settings="speech#genericSpeechCommand=$work/say fenrirText;sound#enabled=False"
settings+=";general#debugMode=File;general#debugFile=$work/fenrir.log"
new_session "env SHELL=/bin/bash PS1='e2e\$ ' fenrir -e -o '$settings' 2>'$work/fenrir.err'; sleep 60"

# Fenrir speaks the shell's prompt once it runs.
for _ in $(seq 100); do [[ -s "$spoken" ]] && break; sleep 0.1; done
if [[ ! -s "$spoken" ]]; then
  echo "skipped: fenrir spoke nothing here: $(tail -3 "$work/fenrir.err" 2>/dev/null | tr '\n' ' ')"
  exit 77
fi

# Waits up to the given seconds for a spoken line holding the text; echoes the time it took.
heard_within() {
  local seconds=$1 text=$2 start now
  start=$(date +%s%N)
  while :; do
    grep -qF -- "$text" "$spoken" && { echo $(( ($(date +%s%N) - start) / 1000000 )); return 0; }
    now=$(date +%s%N)
    (( (now - start) / 1000000 < seconds * 1000 )) || fail "Fenrir did not speak '$text' within $seconds s: $(cat "$spoken")"
    sleep 0.02
  done
}

tm send-keys -t e2e "$program --screen-reader" Enter
echo "the title"
heard_within 10 "Press a key to start?" >/dev/null
tm send-keys -t e2e Space
heard_within 10 "Offset 0.000" >/dev/null
# From the last time the title was spoken (Fenrir may read out what stands on the screen when
# it first looks, the title with it) to the rig's state.
start_up=$(awk '/cat940demo, TS/ { text = ""; sub(/.*cat940demo, TS/, "cat940demo, TS") }
                { text = text $0 "\n" } /Offset 0.000/ { print text; exit }' "$spoken")
# Fenrir joins the lines it reads at once with a lone comma, which it does not speak as a word.
words=$(tr -d ',' <<<"$start_up" | wc -w)
echo "start-up: $words words spoken: $start_up"
(( words <= 40 )) || fail "the start-up took $words words; all spoken: $(cat "$spoken")"

echo "a step"
: >"$spoken"
tm send-keys -t e2e Right
ms=$(heard_within 5 "A 3 762.51 LSB")
echo "spoken after $ms ms: $(cat "$spoken")"
(( ms <= 1000 )) || fail "the step was spoken after $ms ms"

echo "a refused key"
tm send-keys -t e2e l
heard_within 5 "Lock on" >/dev/null
: >"$spoken"
tm send-keys -t e2e +
ms=$(heard_within 5 "Refused: lock is on")
echo "spoken after $ms ms"
tm send-keys -t e2e l
heard_within 5 "Lock off" >/dev/null

echo "prompts, and Ctrl-G leaving one"
tm send-keys -t e2e f
heard_within 5 "Which VFO, A or B?" >/dev/null
tm send-keys -t e2e C-g
sleep 0.5
tm send-keys -t e2e m
heard_within 5 "Which mode, 1 LSB, 2 USB, 3 CW, 4 AM, 5 FM, 6 FSK?" >/dev/null
tm send-keys -t e2e 2
heard_within 5 "A 3 762.51 USB" >/dev/null

echo "the status on demand"
tm send-keys -t e2e C-t
heard_within 5 "A 3 762.51 USB, Receiving, Offset 0.000" >/dev/null

tm send-keys -t e2e Q
sleep 1
if grep -q $'\xe2\x94\|\xe2\x95\|\xe2\x96' "$spoken"; then fail "box drawing spoken: $(cat "$spoken")"; fi
echo "ok"
