#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The terminal layer in a real terminal: tmux at 80x25 runs the grid sample program. Box and
# shade characters, colours, blink and the reverse-video prompt on the screen; keys as key
# texts; an 80x24 window shows the size message while the program runs on; and the terminal is
# given back after every way of ending (q, a fatal error, Ctrl-\, SIGTERM, SIGHUP, SIGINT).
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.sh"

build_dir=${1:?usage: terminal_presenter.sh BUILD_DIR}
sample="$(cd "$build_dir" && pwd)/tests/grid_sample"
[[ -x "$sample" ]] || { echo "no program at $sample"; exit 1; }

screen_escapes() { tm capture-pane -p -e -t e2e; }

row_is() { [[ "$(screen_text | sed -n "$1p" | sed 's/ *$//')" == "$2" ]]; }
screen_has() { screen_text | grep -qF -- "$1"; }
file_has() { [[ -s "$1" ]]; }

# Starts the sample in a fresh session on the given terminal type; the wrapper notes the line
# settings before and after and the exit status, then the pane stays open.
start_sample() {
  local type=$1
  rm -f "$work"/before "$work"/after "$work"/status "$work"/pid
  new_session "stty -g > '$work/before'; TERM=$type '$sample' '$work/pid'; echo \$? > '$work/status'; stty -g > '$work/after'; exec sleep 600"
  wait_until "the sample did not start on $type" row_is 1 "GRID SAMPLE"
  wait_until "no pid file" file_has "$work/pid"
}

# After the sample has ended: its status, its last words, and the terminal as it was.
expect_restored() {
  local how=$1 status=$2 message=$3
  wait_until "$how: the sample did not end" file_has "$work/after"
  [[ "$(cat "$work/status")" == "$status" ]] || fail "$how: exit status $(cat "$work/status"), not $status"
  cmp -s "$work/before" "$work/after" || fail "$how: line settings not restored: $(cat "$work/before") / $(cat "$work/after")"
  [[ "$(tm display-message -p -t e2e '#{alternate_on}')" == 0 ]] || fail "$how: still on the alternate screen"
  wait_until "$how: '$message' not shown after the end" screen_has "$message"
}

for type in tmux-256color screen; do
  echo "drawing on $type"
  start_sample "$type"
  row_is 2 "┌────┬────┐" || fail "box top"
  row_is 3 "│ BOX│    │" || fail "box middle"
  row_is 4 "└────┴────┘" || fail "box bottom"
  row_is 6 "SHADES ░▒▓█" || fail "shades"
  row_is 25 "                        PROMPT                                       Vers. 1.3 #" || fail "row 25"

  escapes=$(screen_escapes)
  grep -qF $'\e[30m\e[47m  PROMPT  ' <<<"$escapes" || fail "the prompt is not black on white"
  if [[ $type == screen ]]; then  # 8 colours: the bright half is bold
    expected=($'\e[1mBRIGHT' $'\e[1m\e[35mMAGENTA' $'\e[1m\e[33mYELLOW' $'\e[1;5m\e[33mBLINK')
  else
    expected=($'\e[97mBRIGHT' $'\e[95mMAGENTA' $'\e[93mYELLOW' $'\e[5m\e[93mBLINK')
  fi
  for look in "${expected[@]}"; do
    grep -qF -- "$look" <<<"$escapes" || fail "$type: no '${look#?}' in $(grep -F BRIGHT <<<"$escapes" | cat -v)"
  done
  grep -F "WHITE" <<<"$escapes" | grep -qF $'WHITE    \e[' || fail "WHITE is not plain"
done

echo "keys"
start_sample tmux-256color
keys=(F1 F10 Up Down Left Right C-Left C-Right Enter Escape C-c BSpace a Q 7)
texts=("0;59" "0;68" "0;72" "0;80" "0;75" "0;77" "0;115" "0;116" "13" "27" "3" "8" "97" "81" "55")
for i in "${!keys[@]}"; do
  tm send-keys -t e2e "${keys[$i]}"
  wait_until "${keys[$i]} did not read as ${texts[$i]}" row_is 12 "KEY ${texts[$i]} ."
done

echo "too small, and back"
tick_before=$(screen_text | sed -n 14p)
tm resize-window -t e2e -x 80 -y 24
wait_until "no size message at 80x24" screen_has "The panel needs at least 80 x 25 characters; this window has 80 x 24."
screen_has "GRID SAMPLE" && fail "the panel is still shown at 80x24"
tm send-keys -t e2e F2
kill -0 "$(cat "$work/pid")" || fail "the sample ended at 80x24"
tm resize-window -t e2e -x 80 -y 25
wait_until "no panel again at 80x25" row_is 1 "GRID SAMPLE"
row_is 2 "┌────┬────┐" || fail "box not redrawn"
row_is 12 "KEY 0;60 ." || fail "the key typed while too small was not read"
[[ "$(screen_text | sed -n 14p)" != "$tick_before" ]] || fail "the sample did not run on while too small"

echo "endings"
tm send-keys -t e2e q
expect_restored "q" 0 "grid sample: normal end"

start_sample tmux-256color
tm send-keys -t e2e x
expect_restored "fatal error" 1 "grid sample: fatal: sample failure"

start_sample tmux-256color
tm send-keys -t e2e -H 1c
expect_restored "Ctrl-\\" 3 "grid sample: break"

for signal in TERM HUP INT; do
  start_sample tmux-256color
  kill -"$signal" "$(cat "$work/pid")"
  expect_restored "SIG$signal" 3 "grid sample: break"
done

echo "PASS"
