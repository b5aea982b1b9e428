#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cat940 leaves the rig receiving on every way out when the panel keyed it, in a real terminal in
# tmux against ts940sim: `*` then Q, Ctrl-\, SIGTERM, SIGHUP, the terminal closed, Esc at the error
# prompt (the device reopened for it), and a --share client's `T 1` (Debian's rigctl) then Q; the
# rig gets RX; and the restored terminal says so. Where the device has gone the panel says the
# rig may still be transmitting; a transmission keyed at the rig itself is left alone.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.sh"

build_dir=${1:?usage: cat940_leaves_receiving.sh BUILD_DIR}
build_dir="$(cd "$build_dir" && pwd)"
program="$build_dir/cat940"
[[ -x "$program" ]] || { echo "no program at $program"; exit 1; }
source "$(dirname "$0")/lib/ts940sim.sh"
source "$(dirname "$0")/lib/rigctl.sh"

released="The rig was keyed from the panel: RX; went out to switch it back to receive."
not_released="The rig was keyed from the panel and RX; could not be sent: it may still be"

says() { screen_text | tr -d '\n' | grep -qF -- "$1"; }
rig_is() {
  local state
  state=$(rig_state function)
  [[ "$state" == *", $1" ]] || fail "the rig is not $1: $state"
}
# The panel in the shell of start_shell, its pid in $work/pid, past its title, with args.
start_panel() {
  local args="" word
  for word in "$@" "$work/rig"; do args+=" $(printf '%q' "$word")"; done
  start_shell
  tm send-keys -t e2e "clear; sh -c 'echo \$\$ > $work/pid; exec $program$args'; echo ENDED-\$?" Enter
  wait_for_at 25 70 "Vers. 1.3"
  tm send-keys -t e2e Space
  wait_for_at 5 27 " 14.200.00"
}
key_the_rig() {
  tm send-keys -t e2e '*'
  wait_for_at 7 7 "SEND"
  rig_is transmitting
}
expect_released() {
  rig_is receiving
  says "$released" || fail "the panel did not say it released the rig"
  [[ "$(computer_sent)" == *'TX;\r'*'RX;\r'* ]] || fail "no RX; after the TX;"
}

start_ts940sim

echo "Q"
start_panel
key_the_rig
tm send-keys -t e2e Q
wait_for_line "ENDED-0"
expect_released

echo "the break key"
start_panel
key_the_rig
tm send-keys -t e2e 'C-\'
wait_for_line "ENDED-130"
expect_released

for signal in TERM HUP; do
  echo "SIG$signal"
  start_panel
  key_the_rig
  kill -"$signal" "$(cat "$work/pid")"
  wait_for_line "ENDED-130"
  expect_released
done

echo "the terminal closed"
start_panel
key_the_rig
pid=$(cat "$work/pid")
tm kill-session -t e2e
wait_until "cat940 did not end with its terminal" test ! -e "/proc/$pid"
rig_is receiving

echo "Esc at the error prompt, the device back meanwhile"
start_panel
key_the_rig
echo "unplug" >&3
wait_for_at 25 20 "HIT ANY KEY TO RESUME  (ESC TO ABORT)"
echo "plug" >&3
wait_until "ts940sim made no new device" test -e "$work/rig"
tm send-keys -t e2e Escape
wait_for_line "ENDED-1"
expect_released

echo "Esc at the error prompt, the device gone"
start_panel
key_the_rig
echo "unplug" >&3
wait_for_at 25 20 "HIT ANY KEY TO RESUME  (ESC TO ABORT)"
tm send-keys -t e2e Escape
wait_for_line "ENDED-1"
says "$not_released" || fail "the panel did not say that the rig may still transmit"
echo "plug" >&3
wait_until "ts940sim made no new device" test -e "$work/rig"
rig_is transmitting
echo "RX;" >&3

echo "keyed at the rig: left alone"
start_panel
echo "TX;" >&3
wait_for_at 7 7 "SEND"
tm send-keys -t e2e Q
wait_for_line "ENDED-0"
rig_is transmitting
says "keyed from the panel" && fail "the panel spoke of a transmission it did not key"
echo "RX;" >&3

echo "keyed by a sharing client"
port=$(free_port) || fail "no free port found"
start_panel --share "$port"
wait_for_at 24 1 "Sharing on 127.0.0.1:$port"
# The client keys the rig, and the panel's end releases it.
open_kept_client
kept_client_says 'T 1' 'RPRT 0'
wait_for_at 7 7 "SEND"
tm send-keys -t e2e Q
wait_for_line "ENDED-0"
expect_released
exec 5<&-

echo "ok"
