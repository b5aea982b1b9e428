#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The station's panel in a detached tmux session of the user's tmux server, for the systemd
# user unit cat940@.service (which names this script by its installed path):
#
#   station run SESSION PROGRAM ARGS...   starts PROGRAM ARGS... in the new session SESSION
#                                         (80x25, detached, no status line) and waits until
#                                         it ends; then writes what the program left on its
#                                         screen and its exit status to standard error (the
#                                         journal, under the unit) and ends with that status,
#                                         or with 0 for a break at a stop
#   station stop SESSION [PID]            quits the panel in SESSION as the operator would: Q;
#                                         if it is still there 3 seconds later (a prompt, the
#                                         error prompt), the break key Ctrl-\; and if it is
#                                         still there 3 seconds after that, closes the session;
#                                         then waits up to 3 seconds for the process PID (the
#                                         unit's "station run") to have told how it ended
#
# Inside the session the script runs itself as "station pane STATUS_FILE SESSION PROGRAM
# ARGS...": the program, then its status and what its pane shows into the files and a word to
# the waiting run on the tmux channel named after the session. They go through files, not
# through tmux, since the server may be gone by then (its last session ended).
set -u

# The break key's exit status (cat940(1)); the stop ends a panel at a prompt with it.
break_status=130

case ${1-} in
run)
  session=$2
  shift 2
  self=$(readlink -f -- "$0") || exit 1
  status_file=$(mktemp) || exit 1
  # Without a status line of its own, an 80x25 terminal attached to the session shows the
  # whole panel.
  if ! tmux new-session -d -s "$session" -x 80 -y 25 -- "$self" pane "$status_file" "$session" "$@" \
      ";" set-option -t "=$session:" status off; then
    rm -f "$status_file" "$status_file.screen"
    exit 1
  fi
  # Returns at the word from the pane (at once if it came first), or when the server goes.
  tmux wait-for "$session" 2>/dev/null
  read -r status stopping <"$status_file"
  # What the program said as it ended (a closing message, why it could not start).
  if [ -s "$status_file.screen" ]; then cat "$status_file.screen" >&2; fi
  rm -f "$status_file" "$status_file.screen"
  if [ -z "${status-}" ]; then
    echo "$session: ${1##*/} ended without telling its status" >&2
    exit 1
  fi
  if [ "$status" = "$break_status" ] && [ "${stopping-}" = stop ]; then
    echo "$session: ${1##*/} ended with status $status, the break key of the stop" >&2
    exit 0
  fi
  echo "$session: ${1##*/} ended with status $status" >&2
  exit "$status"
  ;;
pane)
  status_file=$2 session=$3
  shift 3
  # The break key and a closed session end the program, not this script, which still has to
  # tell how it ended (a trap that does nothing, unlike an ignored signal, is not handed on).
  trap : HUP INT QUIT TERM
  "$@"
  status=$?
  # The restored terminal's lines, without the blank rows below them.
  tmux capture-pane -p -J -S - -t "${TMUX_PANE:-=$session:}" 2>/dev/null |
    sed -e :a -e '/^\n*$/{$d;N;ba' -e '}' >"$status_file.screen"
  stopping=$(tmux show-options -qv -t "=$session:" @station-stopping 2>/dev/null)
  echo "$status ${stopping:-run}" >"$status_file"
  tmux wait-for -S "$session"
  exit "$status"
  ;;
stop)
  session=$2 pid=${3-}
  # Told to the pane first, so that a break the stop sends counts as a clean end.
  if tmux set-option -t "=$session:" @station-stopping stop 2>/dev/null; then
    for key in Q 'C-\'; do
      tmux send-keys -t "=$session:" "$key" 2>/dev/null || break
      gone=
      for _ in 1 2 3 4 5 6 7 8 9 10; do
        sleep 0.3
        if ! tmux has-session -t "=$session" 2>/dev/null; then gone=1; break; fi
      done
      [ -z "$gone" ] || break
    done
    tmux kill-session -t "=$session" 2>/dev/null
  fi
  if [ -n "$pid" ]; then
    for _ in 1 2 3 4 5 6 7 8 9 10; do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.3
    done
  fi
  exit 0
  ;;
*)
  echo "usage: station run SESSION PROGRAM ARGS... | station stop SESSION [PID]" >&2
  exit 2
  ;;
esac
