#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Both panel programs in a window of 79 x 24, one row and one column short: the size notice
# stands in for the panel and no key acts unseen. The title is not passed from behind the
# notice; in cat940 against ts940sim "*" and F10 key nothing, the notice says when the rig
# transmits (keyed on its front panel) and scans, Q still quits and "LO;" is sent; in cat940demo
# "*" changes nothing. Keys typed at the notice are not kept for when the panel comes back.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.sh"

build_dir=${1:?usage: small_window.sh BUILD_DIR}
build_dir="$(cd "$build_dir" && pwd)"
for program in cat940 cat940demo; do
  [[ -x "$build_dir/$program" ]] || { echo "no program at $build_dir/$program"; exit 1; }
done
source "$(dirname "$0")/lib/ts940sim.sh"

readonly notice="The panel needs at least 80 x 25 characters; this window has 79 x 24."
screen_has() { screen_text | grep -qF -- "$1"; }

shrink() {
  tm resize-window -t e2e -x 79 -y 24
  wait_for_line "$notice"
}
grow() {
  tm resize-window -t e2e -x 80 -y 25
  wait_for_gone "$notice"
}
# Keys at the notice, then time for them to act if they were going to.
type_unseen() {
  local key
  for key in "$@"; do tm send-keys -t e2e "$key"; done
  sleep 1
}

echo "cat940demo: the title is not passed from behind the notice"
start_shell
run_in_shell "$build_dir/cat940demo"
wait_for_at 25 70 "Vers. 1.3"
shrink
type_unseen Space F11 x
grow
wait_for_at 25 70 "Vers. 1.3"
sleep 0.5
wait_for_at 14 39 "DEMO"
tm send-keys -t e2e Space
wait_for_at 11 7 "RCV"
echo "cat940demo: * at the notice does not transmit; the keys typed there stay unused"
shrink
type_unseen "*" F10 "*"
grow
sleep 0.5
wait_for_at 11 7 "RCV"
tm send-keys -t e2e Q
wait_for_end 0

echo "cat940 against the virtual rig"
start_ts940sim
start_shell
run_in_shell "$build_dir/cat940" "$work/rig"
wait_for_at 25 70 "Vers. 1.3"
shrink
type_unseen Space Home
grow
wait_for_at 25 70 "Vers. 1.3"
[[ -z "$(computer_sent)" ]] || fail "the title was passed unseen: $(computer_sent)"
tm send-keys -t e2e F12  # one of the keys the dispatch binds to nothing
wait_for_at 5 27 " 14.200.00"
wait_for_at 11 7 "RCV"

echo "* and F10 at the notice key nothing"
shrink
type_unseen "*" F10 "*"
[[ "$(rig_state 'function ')" == *receiving ]] || fail "the rig transmits: $(rig_state 'function ')"
[[ "$(computer_sent)" != *'TX;'* ]] || fail "TX; went out while the panel was hidden"

echo "the notice says when the rig transmits"
echo "TX;" >&3
wait_for_line "The transceiver is TRANSMITTING."
type_unseen "*"
[[ "$(rig_state 'function ')" == *transmitting ]] || fail "the rig went back to receive unseen"
echo "RX;" >&3
wait_for_gone "TRANSMITTING"

echo "and when a memory scan runs"
echo "MS1;" >&3
wait_for_line "A memory scan is running."
echo "MS0;" >&3
wait_for_gone "memory scan"

echo "Q quits, hidden or not"
tm send-keys -t e2e Q
wait_for_end 0
expect_main_screen
deadline=$((SECONDS + 10))
until [[ "$(computer_sent)" == *'LO;\r' ]]; do
  ((SECONDS < deadline)) || fail "the last thing sent is not LO;"
  sleep 0.1
done
echo "PASS"
