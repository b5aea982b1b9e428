# SPDX-License-Identifier: GPL-3.0-or-later
# The virtual rig for the end-to-end scripts that run cat940 against it; sourced after
# tmux_session.sh, with build_dir set.
#
#   start_ts940sim          starts ts940sim on a fresh device, $work/rig, with its line traffic
#                           in $work/traffic.log, its console in $work/sim.out and its front panel
#                           (standard input) on file descriptor 3: echo "MD3;" >&3
#   rig_state PREFIX        asks the rig for its state (its console command `state`) and prints
#                           the line of the answer that starts with PREFIX
#   computer_sent           all that the computer has sent on the line so far, in one line
#                           (carriage returns written as \r): the log may hold a command in pieces
#   sent_has TEXT           the computer has sent TEXT on the line (computer_sent holds it)
#   sent_count TEXT         how many times it has
#   open_panel ARGS...      runs cat940 ARGS... $work/rig in the shell of start_shell, presses a
#                           key at the title screen and waits for the rig's start frequency
#
# The simulator ends with the script, and a failure shows the line traffic. A script adds to
# these with e2e_more_on_exit and e2e_more_on_failure.

simulator="$build_dir/ts940sim"
[[ -x "$simulator" ]] || { echo "no simulator at $simulator"; exit 1; }
sim_pid=

e2e_on_exit() {
  if [[ -n "$sim_pid" ]]; then kill "$sim_pid" >/dev/null 2>&1 || true; fi
  if declare -F e2e_more_on_exit >/dev/null; then e2e_more_on_exit || true; fi
}
e2e_on_failure() {
  echo "---- line traffic (last lines) ----"
  tail -60 "$work/traffic.log" 2>/dev/null || true
  echo "---- simulator ----"
  tail -30 "$work/sim.out" 2>/dev/null || true
  if declare -F e2e_more_on_failure >/dev/null; then e2e_more_on_failure || true; fi
}

rig_state() {
  local before deadline=$((SECONDS + 5))
  before=$(grep -c "^$1" "$work/sim.out" || true)
  echo "state" >&3
  until (($(grep -c "^$1" "$work/sim.out" || true) > before)); do
    ((SECONDS < deadline)) || fail "ts940sim printed no state"
    sleep 0.05
  done
  grep "^$1" "$work/sim.out" | tail -1
}

# What the computer sent, joined: the simulator logs each read, and a loaded machine can deliver
# a command one character per read. computer_sent_since LINE: only from that line of the log on.
computer_sent() { computer_sent_since 1; }
computer_sent_since() {
  tail -n +"$1" "$work/traffic.log" | sed -n 's/^ *[0-9.]* computer> //p' | tr -d '\n'
}

sent_has() { [[ "$(computer_sent)" == *"$1"* ]]; }
sent_count() { computer_sent | grep -o "$1" | wc -l; }

start_ts940sim() {
  mkfifo "$work/front_panel"
  exec 3<>"$work/front_panel"  # held open for writing, so the simulator's input never ends
  "$simulator" --link "$work/rig" --log "$work/traffic.log" <"$work/front_panel" >>"$work/sim.out" 2>&1 &
  sim_pid=$!
  wait_until "ts940sim made no device" test -L "$work/rig" -a -e "$work/rig"
}

open_panel() {
  start_shell
  run_in_shell "$build_dir/cat940" "$@" "$work/rig"
  wait_for_at 25 70 "Vers. 1.3"
  tm send-keys -t e2e Space
  wait_for_at 5 27 " 14.200.00"
}
