#!/usr/bin/env bash
# cat940demo ended at once, in tmux at 80x25: Ctrl-\ on the panel, and SIGTERM from outside on
# the title screen. Each time the terminal is given back.
set -euo pipefail

build_dir=${1:?usage: cat940demo_break.sh BUILD_DIR}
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

start_demo() {
  tm send-keys -t e2e "clear; '$program'; echo \"ENDED-\$?\"" Enter
  wait_for_at 14 39 "DEMO"
}

expect_restored() {
  [[ $(tm display-message -p -t e2e '#{alternate_on}') == 0 ]] || fail "still on the alternate screen"
  tm send-keys -t e2e "clear; stty -a | grep -qE '(^| )icanon( |;|\$)' && stty -a | grep -qE '(^| )echo( |;|\$)' && echo MODES-\"OK\"" Enter
  wait_for_line "MODES-OK"
}

tm -f /dev/null new-session -d -s e2e -x 80 -y 25 "env PS1='e2e\$ ' bash --norc --noprofile"
tm set-option -g status off
wait_for_at 1 1 'e2e$'

echo "Ctrl-\\ on the panel"
start_demo
tm send-keys -t e2e Space
wait_for_at 5 53 "V-A  3.762.50 LS"
tm send-keys -t e2e 'C-\'
wait_for_line "ENDED-130"
expect_restored

echo "SIGTERM on the title screen"
start_demo
shell_pid=$(tm display-message -p -t e2e '#{pane_pid}')
demo_pid=$(pgrep -P "$shell_pid" -x cat940demo)
kill -TERM "$demo_pid"
wait_for_line "ENDED-130"
expect_restored

echo "ok"
