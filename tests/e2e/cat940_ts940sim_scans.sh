#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cat940's program scan in a real terminal against ts940sim: tmux at 80x25. F6 reads channels 9
# and 0 of bank 1 (14 000.00 and 14 350.00 kHz), shows the limits and starts the rig's scan; F8
# holds it; F6 stops it. The rig's state and its traffic log show SC1; and SC0;.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.sh"

build_dir=${1:?usage: cat940_ts940sim_scans.sh BUILD_DIR}
build_dir="$(cd "$build_dir" && pwd)"
program="$build_dir/cat940"
[[ -x "$program" ]] || { echo "no program at $program"; exit 1; }
source "$(dirname "$0")/lib/ts940sim.sh"

# Asks the rig for its state and waits for the line about the scans.
rig_scans_read() {
  local want=$1 deadline=$((SECONDS + 10))
  : >"$work/sim.out"
  echo "state" >&3
  until grep -qF "$want" "$work/sim.out"; do
    ((SECONDS < deadline)) || fail "the rig's state does not say '$want': $(cat "$work/sim.out")"
    sleep 0.1
  done
}

# True once the panel has polled the rig after the command. The handler that sent it has then
# returned and the main loop has discarded the keys typed meanwhile, so the next key counts.
polled_after() { [[ "$(computer_sent)" == *"$1"'\rLK;HD;MS;IF;\r'* ]]; }

start_ts940sim

open_panel
wait_for_at 8 23 "USB"

echo "F6 starts the program scan between channels 9 and 0"
tm send-keys -t e2e F6
wait_for_at 16 17 "Scanning between 14.000.00 Mhz and 14.350.00 Mhz."
wait_for_at 14 20 "Only F6 or F8 will be accepted at this time."
wait_for_at 7 50 "Pg.S"
wait_until "SC1; did not follow the two memory reads" \
  bash -c "sed -n 's/^ *[0-9.]* computer> //p' '$work/traffic.log' | tr -d '\n' | grep -qF 'MR0109;\rMR0100;\rSC1;\r'"
rig_scans_read "program scan on, hold off"
wait_until "no status query after SC1;: F6's handler does not return" polled_after 'SC1;'

echo "F8 holds it"
tm send-keys -t e2e F8
wait_for_at 7 55 "Hold"
rig_scans_read "program scan on, hold on"
wait_until "no status query after HD1;: F8's handler does not return" polled_after 'HD1;'

echo "F6 stops it"
tm send-keys -t e2e F6
wait_for_at 7 50 "          "
wait_for_gone "Scanning between"
wait_for_at 8 23 "USB"
rig_scans_read "program scan off, hold off"
[[ "$(computer_sent)" == *'HD1;\r'*'SC0;\r'* ]] || fail "no HD1; and SC0; on the line"
wait_until "no status query after SC0;: F6's handler does not return" polled_after 'SC0;'

tm send-keys -t e2e Q
wait_for_end 0
expect_main_screen

echo "ok"
