# SPDX-License-Identifier: GPL-3.0-or-later
# Shared tmux helpers for the end-to-end scripts in tests/e2e/. Not a test itself: it lives in
# lib/ so that CTest, which runs every tests/e2e/*.sh, does not pick it up. A script sources it
# after `set -euo pipefail`:
#
#   source "$(dirname "$0")/lib/tmux_session.sh"
#
# What it gives the script:
#   work                a private temporary folder, removed at the end
#   tm ARGS...          tmux on this script's own server (socket named after the script and its
#                       pid); the server starts with no status line, so a pane is 80x25
#   new_session CMD     a fresh 80x25 session "e2e" running CMD (any older one is ended first)
#   start_shell         a session with a plain bash and the prompt 'e2e$' on row 1
#   run_in_shell PROGRAM ARGS...
#                       clears the shell's screen and runs the program there; the shell echoes
#                       the exit marker "ENDED-<status>" once the program has given it back
#   wait_for_end STATUS waits for the marker with that status
#   screen_text         what the pane shows, one line per row
#   key KEY [PAUSE]     sends the key (tmux's name for it) and pauses PAUSE seconds (0.1)
#   fail MESSAGE        says what went wrong, dumps the screen and ends the script with status 1
#   wait_for_at ROW COLUMN TEXT, wait_for_line TEXT, wait_for_gone TEXT, wait_until WHAT CMD...
#                       wait up to 10 seconds, and fail with the screen dumped if it never comes
#   expect_main_screen  the pane is off the alternate screen
#   expect_line_modes   the shell's terminal has canonical input and echo again
#
# Hooks the script may define (before or after sourcing):
#   e2e_on_failure      called by fail after the screen dump, for more (e.g. a traffic log)
#   e2e_on_exit         called at the end, after the tmux server is gone, before work is removed

export LANG=C.UTF-8

work=$(mktemp -d)
_e2e_socket="cat940-$(basename "$0" .sh)-$$"
# exit-empty off: a server whose last session was just killed stays up for the next one, so
# new_session never races a server on its way out ("server exited unexpectedly").
printf 'set-option -g status off\nset-option -s exit-empty off\n' > "$work/tmux.conf"

# Whichever command starts the server reads the settings.
tm() { tmux -L "$_e2e_socket" -f "$work/tmux.conf" "$@"; }

_e2e_end() {
  tm kill-server >/dev/null 2>&1 || true
  if declare -F e2e_on_exit >/dev/null; then e2e_on_exit || true; fi
  rm -rf "$work"
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$_e2e_socket"  # the server leaves its socket behind
}
trap _e2e_end EXIT

screen_text() { tm capture-pane -p -t e2e; }
key() { tm send-keys -t e2e "$1"; sleep "${2:-0.1}"; }

fail() {
  echo "FAIL: $*"
  echo "---- screen ----"
  screen_text || true
  if declare -F e2e_on_failure >/dev/null; then e2e_on_failure || true; fi
  exit 1
}

# Waits until the command succeeds; what says what did not happen.
wait_until() {
  local what=$1 deadline=$((SECONDS + 10))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || fail "$what"
    sleep 0.05
  done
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

# Waits until the text is nowhere on the screen.
wait_for_gone() {
  local text=$1 deadline=$((SECONDS + 10))
  while screen_text | grep -qF -- "$text"; do
    ((SECONDS < deadline)) || fail "'$text' stays on the screen"
    sleep 0.1
  done
}

# A fresh session "e2e" of 80x25 running the command.
new_session() {
  tm kill-session -t e2e >/dev/null 2>&1 || true
  tm new-session -d -s e2e -x 80 -y 25 "$1"
  local size
  size=$(tm display-message -p -t e2e '#{pane_width}x#{pane_height}')
  [[ "$size" == 80x25 ]] || fail "pane is $size, not 80x25"
}

# A session with a plain bash, ready for commands.
start_shell() {
  new_session "env PS1='e2e\$ ' bash --norc --noprofile"
  wait_for_at 1 1 'e2e$'
}

# Runs the program with its arguments in the shell of start_shell, on a cleared screen. The
# marker is echoed by the shell once the program has ended and given the terminal back. The pane
# is reset at once (the shell's own clear comes only when the shell gets there), so that a wait
# never takes the marker of the program before for this one's.
run_in_shell() {
  local command="clear;" word
  for word in "$@"; do command+=" $(printf '%q' "$word")"; done
  tm send-keys -R -t e2e
  tm send-keys -t e2e "$command; echo \"ENDED-\$?\"" Enter
}

# Waits for the exit marker of the program started by run_in_shell.
wait_for_end() { wait_for_line "ENDED-$1"; }

expect_main_screen() {
  [[ $(tm display-message -p -t e2e '#{alternate_on}') == 0 ]] || fail "still on the alternate screen"
}

# Canonical input and echo, as the shell had them before the program ran.
expect_line_modes() {
  tm send-keys -t e2e "clear; stty -a | grep -qE '(^| )icanon( |;|\$)' && stty -a | grep -qE '(^| )echo( |;|\$)' && echo MODES-\"OK\"" Enter
  wait_for_line "MODES-OK"
}
