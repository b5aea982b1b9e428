#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The station's panel in a detached tmux session of the user's tmux server, for the systemd
# user unit cat940@.service (which names this script by its installed path):
#
#   station run SESSION PROGRAM ARGS...   starts PROGRAM ARGS... in the new session SESSION
#                                         (80x25, detached, no status line) and waits until
#                                         it ends; ends with its exit status
#   station stop SESSION                  quits the panel in SESSION as the operator would: Q;
#                                         if it is still there 3 seconds later (a prompt, the
#                                         error prompt), the break key Ctrl-\; and if it is
#                                         still there 3 seconds after that, closes the session
#
# Inside the session the script runs itself as "station pane STATUS_FILE SESSION PROGRAM
# ARGS...": the program, then its status into the file and a word to the waiting run on the
# tmux channel named after the session. The status goes through a file, not through tmux,
# since the server may be gone by then (its last session ended).
set -u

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
    rm -f "$status_file"
    exit 1
  fi
  # Returns at the word from the pane (at once if it came first), or when the server goes.
  tmux wait-for "$session" 2>/dev/null
  status=$(cat "$status_file")
  rm -f "$status_file"
  exit "${status:-1}"
  ;;
pane)
  status_file=$2 session=$3
  shift 3
  # The break key and a closed session end the program, not this script, which still has to
  # tell how it ended (a trap that does nothing, unlike an ignored signal, is not handed on).
  trap : HUP INT QUIT TERM
  "$@"
  status=$?
  echo "$status" >"$status_file"
  tmux wait-for -S "$session"
  exit "$status"
  ;;
stop)
  session=$2
  for key in Q 'C-\'; do
    tmux send-keys -t "=$session:" "$key" 2>/dev/null || exit 0
    for _ in 1 2 3 4 5 6 7 8 9 10; do
      sleep 0.3
      tmux has-session -t "=$session" 2>/dev/null || exit 0
    done
  done
  tmux kill-session -t "=$session" 2>/dev/null
  exit 0
  ;;
*)
  echo "usage: station run SESSION PROGRAM ARGS... | station stop SESSION" >&2
  exit 2
  ;;
esac
