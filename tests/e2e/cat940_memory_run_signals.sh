#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A signal during a memory run (SIGTERM, SIGHUP, SIGINT), in a real terminal in tmux against a
# slow ts940sim: the run stops between two channels, says how far it came on a line of its own
# (a load: "N of M channels written and confirmed"), and ends with the break's status, 130.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.sh"

build_dir=${1:?usage: cat940_memory_run_signals.sh BUILD_DIR}
build_dir="$(cd "$build_dir" && pwd)"
program="$build_dir/cat940"
[[ -x "$program" ]] || { echo "no program at $program"; exit 1; }
source "$(dirname "$0")/lib/ts940sim.sh"

start_ts940sim
start_shell

# The run in the shell, its pid in $work/pid.
run_memories() {
  local args="" word
  for word in "$@" "$work/rig"; do args+=" $(printf '%q' "$word")"; done
  tm send-keys -t e2e "clear; sh -c 'echo \$\$ > $work/pid; exec $program$args'; echo ENDED-\$?" Enter
}
shows() { screen_text | grep -qE -- "$1"; }

"$program" --save-memories "$work/saved.txt" "$work/rig" >/dev/null
# Every channel differs from the file, so that a load has 40 to write.
sed -E 's/^([1-4]) ([0-9]) .*/\1 \2 7000000 CW/' "$work/saved.txt" >"$work/load.txt"
echo "delay 80" >&3

for signal in TERM HUP INT; do
  echo "SIG$signal during a save"
  rm -f "$work/pid"
  run_memories --save-memories "$work/again.txt"
  wait_until "no progress shown" shows "^channel ([3-9]|[1-3][0-9]) of 40"
  kill -"$signal" "$(cat "$work/pid")"
  wait_for_end 130
  shows "^cat940: stopped by a signal: [0-9]+ of 40 channels read; nothing saved$" ||
    fail "the save did not say how far it came"
  [[ -e "$work/again.txt" ]] && fail "a stopped save wrote the file"

  echo "SIG$signal during a load"
  rm -f "$work/pid"
  run_memories --load-memories "$work/load.txt" --yes
  wait_until "the load read nothing" shows "channels to write"
  wait_until "no writing shown" shows "^writing channel ([3-9]|[1-3][0-9]) of [0-9]+"
  kill -"$signal" "$(cat "$work/pid")"
  wait_for_end 130
  shows "^cat940: stopped: [0-9]+ of [0-9]+ channels written and confirmed, [0-9]+ not written$" ||
    fail "the load did not say how far it came"
done

echo "ok"
