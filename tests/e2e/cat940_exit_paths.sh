#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every way cat940 ends, in a real terminal in tmux against ts940sim, gives the terminal back
# exactly as it was (`stty -g` before and after): Q, Esc at the error prompt, the unrecoverable
# end after an overflow, the break key, SIGTERM, SIGHUP and SIGINT, and the refusals before the
# title (a missing device, the panel's own terminal).
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.sh"

build_dir=${1:?usage: cat940_exit_paths.sh BUILD_DIR}
build_dir="$(cd "$build_dir" && pwd)"
program="$build_dir/cat940"
flood="$(cd "$(dirname "$0")/../.." && pwd)/tools/flood-pty"
[[ -x "$program" ]] || { echo "no program at $program"; exit 1; }
source "$(dirname "$0")/lib/ts940sim.sh"

flood_pid=
e2e_more_on_exit() { if [[ -n "$flood_pid" ]]; then kill "$flood_pid" >/dev/null 2>&1 || true; fi; }

start_ts940sim

start_shell
# Runs cat940 with the arguments; the shell then prints ENDED-<status>-<SAME|CHANGED>, comparing
# the terminal's settings with those taken just before. The program's pid is in $work/pid.
run_compared() {
  local args="" word
  for word in "$@"; do args+=" $(printf '%q' "$word")"; done
  tm send-keys -t e2e "clear; stty -g > '$work/before'; sh -c 'echo \$\$ > $work/pid; exec $program$args'; s=\$?; [ \"\$(stty -g)\" = \"\$(cat '$work/before')\" ] && r=SAME || r=CHANGED; echo \"ENDED-\$s-\$r\"" Enter
}
to_panel() {
  wait_for_at 25 70 "Vers. 1.3"
  tm send-keys -t e2e Space
  wait_for_at 5 27 " 14.200.00"
}

echo "Q"
run_compared "$work/rig"
to_panel
tm send-keys -t e2e Q
wait_for_line "ENDED-0-SAME"

echo "Esc at the error prompt"
run_compared "$work/rig"
to_panel
echo "unplug" >&3
wait_for_at 25 20 "HIT ANY KEY TO RESUME  (ESC TO ABORT)"
tm send-keys -t e2e Escape
wait_for_line "ENDED-1-SAME"
echo "plug" >&3
wait_until "ts940sim made no new device" grep -q '^plugged in: ' "$work/sim.out"

echo "the break key"
run_compared "$work/rig"
to_panel
tm send-keys -t e2e 'C-\'
wait_for_line "ENDED-130-SAME"

for signal in TERM HUP INT; do
  echo "SIG$signal"
  run_compared "$work/rig"
  to_panel
  kill -"$signal" "$(cat "$work/pid")"
  wait_for_line "ENDED-130-SAME"
done

echo "the unrecoverable end: a device that floods the receive buffer"
"$flood" --rate 0 --link "$work/flood" >/dev/null 2>&1 &
flood_pid=$!
wait_until "no flooding device" test -e "$work/flood"
run_compared "$work/flood"
wait_for_at 25 70 "Vers. 1.3"
tm send-keys -t e2e Space
wait_for_line "ENDED-1-SAME"
screen_text | grep -qF "An unrecoverable error has been encountered." ||
  fail "the message is not kept on the restored terminal"

echo "refused before the title: a missing device, the panel's own terminal"
run_compared "$work/nothing-here"
wait_for_line "ENDED-1-SAME"
run_compared /dev/tty
wait_for_line "ENDED-1-SAME"

echo "ok"
