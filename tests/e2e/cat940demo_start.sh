#!/usr/bin/env bash
# cat940demo in a real terminal: tmux at 80x25. The title screen, a key, the panel with the
# canned state, Q, and the shell gets its terminal back.
set -euo pipefail

build_dir=${1:?usage: cat940demo_start.sh BUILD_DIR}
program="$(cd "$build_dir" && pwd)/cat940demo"
[[ -x "$program" ]] || { echo "no program at $program"; exit 1; }

export LANG=C.UTF-8
socket="cat940demo-e2e-$$"
tm() { tmux -L "$socket" "$@"; }
trap 'tm kill-server >/dev/null 2>&1 || true' EXIT

screen_text() { tm capture-pane -p -t e2e; }

fail() {
  echo "FAIL: $*"
  echo "---- screen ----"
  screen_text
  exit 1
}

# Waits until the characters at (row, column), 1-based, read text.
wait_for_at() {
  local row=$1 column=$2 text=$3 deadline=$((SECONDS + 10)) line
  while :; do
    line=$(screen_text | sed -n "${row}p")
    [[ "${line:column-1:${#text}}" == "$text" ]] && return 0
    ((SECONDS < deadline)) || fail "($row, $column) does not read '$text'"
    sleep 0.1
  done
}

# Waits until some line of the screen is exactly text (trailing blanks aside).
wait_for_line() {
  local text=$1 deadline=$((SECONDS + 10))
  while :; do
    screen_text | sed 's/ *$//' | grep -qxF -- "$text" && return 0
    ((SECONDS < deadline)) || fail "no line reads '$text'"
    sleep 0.1
  done
}

tm -f /dev/null new-session -d -s e2e -x 80 -y 25 "env PS1='e2e\$ ' bash --norc --noprofile"
tm set-option -g status off
size=$(tm display-message -p -t e2e '#{pane_width}x#{pane_height}')
[[ "$size" == 80x25 ]] || fail "pane is $size, not 80x25"
wait_for_at 1 1 'e2e$'

# The marker is echoed by the shell once the program has ended and given the terminal back.
tm send-keys -t e2e "'$program'; echo \"ENDED-\$?\"" Enter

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

echo "Q quits"
tm send-keys -t e2e Q
wait_for_line "ENDED-0"
[[ $(tm display-message -p -t e2e '#{alternate_on}') == 0 ]] || fail "still on the alternate screen"
screen_text | grep -qF "V-A  3.762.50" && fail "the panel is still on the screen after the end"

echo "terminal modes restored"
tm send-keys -t e2e "clear; stty -a | grep -qE '(^| )icanon( |;|\$)' && stty -a | grep -qE '(^| )echo( |;|\$)' && echo MODES-\"OK\"" Enter
wait_for_line "MODES-OK"

echo "ok"
