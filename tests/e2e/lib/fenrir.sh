# SPDX-License-Identifier: GPL-3.0-or-later
# The real Fenrir screen reader for the end-to-end scripts that listen to a program; sourced
# after tmux_session.sh. Fenrir runs in its PTY mode (`fenrir -e`) as the session "e2e", with a
# bash inside it; its speech goes through a generic speech command that appends each text it
# would speak, one line a text, to a file, and its sound is off.
#
#   start_fenrir        starts it and waits until it has spoken the shell's prompt; where Fenrir
#                       is not installed or speaks nothing, ends the script with 77 (skipped)
#                       and says why
#   spoken              the file of what was spoken since the last forget_heard
#   forget_heard        empties $spoken, so that what follows is heard afresh
#   all_spoken          the file of all that was spoken since Fenrir started, never emptied
#   heard_within SECONDS TEXT [SINCE]
#                       waits up to SECONDS for a spoken line holding TEXT and sets heard_ms
#                       to the milliseconds it took from SINCE (a `date +%s%N`, the time of a
#                       key; by default the call); fails with all spoken if it never comes
#   press KEY TEXT [SECONDS]
#                       forgets what was heard, presses the key (tmux's name for it) and
#                       waits up to SECONDS (5) for Fenrir to speak TEXT, heard_ms counted
#                       from the key
#   ask_and_leave KEY QUESTION
#                       presses the key, waits for the question, leaves it with Ctrl-G (Fenrir
#                       keeps a lone Esc) and shows that the next key acts on the panel again:
#                       R turns RIT on and off
#   expect_only TEXT    after half a second more, all spoken since the last forget_heard is
#                       exactly the one line TEXT
#   expect_start_up TITLE RIG
#                       the program's title question, then a key and the rig's state: from
#                       where the title (beginning TITLE) was last spoken to "Offset 0.000"
#                       it says RIG and "Receiving", in at most 40 words
#   expect_step KEY LINE
#                       the step key is heard as the one line LINE, within 1 s
#   type_frequency VFO MEGAHERTZ
#                       F, the VFO's letter, then the megahertz typed (e.g. 21.3): each
#                       question heard, the typed answer standing after its question (Fenrir
#                       does not speak typed characters); the caller presses Enter
#   expect_no_box_drawing
#                       fails if anything Fenrir spoke since it started held box drawing
#
# Fenrir's PTY mode keeps F1 to F3, F5 to F8 and Ctrl-Left/Right for itself: a script presses
# those as an operator does, the function keys as Alt-digit (M-1 ...), Ctrl-Left/Right after
# Fenrir's bypass key (M-:, heard as "bypass").
#
# A failure also shows all that was spoken and Fenrir's error output. With ts940sim.sh, source
# this after it (it then takes e2e_more_on_failure, unless the script defines that first).

spoken="$work/spoken"
all_spoken="$work/all_spoken"

_fenrir_on_failure() {
  echo "---- spoken (all) ----"
  cat "$all_spoken" 2>/dev/null || true
  echo "---- fenrir ----"
  tail -20 "$work/fenrir.err" 2>/dev/null || true
}
if ! declare -F e2e_on_failure >/dev/null; then
  e2e_on_failure() { _fenrir_on_failure; }
elif ! declare -F e2e_more_on_failure >/dev/null; then
  e2e_more_on_failure() { _fenrir_on_failure; }
fi

start_fenrir() {
  command -v fenrir >/dev/null || { echo "skipped: fenrir is not installed"; exit 77; }
  : >"$spoken"
  : >"$all_spoken"
  cat >"$work/say" <<SAY
#!/bin/sh
printf '%s\n' "\$*" | tee -a '$all_spoken' >>'$spoken'
SAY
  chmod +x "$work/say"
  local settings="speech#genericSpeechCommand=$work/say fenrirText;sound#enabled=False"
  settings+=";general#debugMode=File;general#debugFile=$work/fenrir.log"
  new_session "env SHELL=/bin/bash PS1='e2e\$ ' fenrir -e -o '$settings' 2>'$work/fenrir.err'; sleep 60"
  # Fenrir speaks the shell's prompt once it runs.
  local _
  for _ in $(seq 100); do [[ -s "$spoken" ]] && return 0; sleep 0.1; done
  echo "skipped: fenrir spoke nothing here: $(tail -3 "$work/fenrir.err" 2>/dev/null | tr '\n' ' ')"
  exit 77
}

forget_heard() { : >"$spoken"; }

heard_ms=
heard_within() {
  local seconds=$1 text=$2 start=${3:-$(date +%s%N)}
  while :; do
    heard_ms=$(( ($(date +%s%N) - start) / 1000000 ))
    grep -qF -- "$text" "$spoken" && return 0
    (( heard_ms < seconds * 1000 )) ||
      fail "Fenrir did not speak '$text' within $seconds s: $(cat "$spoken")"
    sleep 0.02
  done
}

press() {
  local key=$1 text=$2 seconds=${3:-5} at
  forget_heard
  at=$(date +%s%N)
  tm send-keys -t e2e "$key"
  heard_within "$seconds" "$text" "$at"
}

ask_and_leave() {
  press "$1" "$2"
  tm send-keys -t e2e C-g
  press R "RIT on"
  press R "RIT off"
}

expect_only() {
  sleep 0.5
  [[ "$(sed 's/ *$//' "$spoken")" == "$1" ]] || fail "spoken '$(cat "$spoken")', not only '$1'"
}

expect_start_up() {
  local title=$1 rig=$2 start_up words
  heard_within 10 "Press a key to start?"
  press Space "Offset 0.000" 10
  # Fenrir may read out what stands on the screen when it first looks, the title with it.
  start_up=$(awk -v title="$title" 'index($0, title) { text = ""; $0 = substr($0, index($0, title)) }
                                    { text = text $0 "\n" } /Offset 0.000/ { print text; exit }' "$all_spoken")
  [[ "$start_up" == *"$rig"*"Receiving"* ]] || fail "the start-up did not say the rig: $start_up"
  # Fenrir joins the lines it reads at once with a lone comma, which it does not speak as a word.
  words=$(tr -d ',' <<<"$start_up" | wc -w)
  echo "  $words words: $(tr '\n' ' ' <<<"$start_up")"
  ((words <= 40)) || fail "the start-up took $words words"
}

expect_step() {
  press "$1" "$2"
  echo "  spoken $heard_ms ms after the key"
  ((heard_ms <= 1000)) || fail "the step was spoken after $heard_ms ms"
  expect_only "$2"
}

type_frequency() {
  press F "Which VFO, A or B?"
  press "$1" "Frequency in megahertz?"
  tm send-keys -t e2e -l "$2"
  wait_for_line "Frequency in megahertz? $2"
}

expect_no_box_drawing() {
  if grep -q $'\xe2\x94\|\xe2\x95\|\xe2\x96' "$all_spoken"; then
    fail "box drawing spoken: $(grep $'\xe2\x94\|\xe2\x95\|\xe2\x96' "$all_spoken" | head -3)"
  fi
}
