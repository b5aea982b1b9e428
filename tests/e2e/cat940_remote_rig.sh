#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cat940 with the rig far away, in tmux at 80x25: ts940sim's device served by ser2net 4 with
# the README's YAML, 60 +- 30 ms of round trip, socat with the README's line making the panel's
# local device of it (tools/lib/remote-chain.sh): across two network namespaces joined through
# vde_switch and wirefilter where they can be made (as root), otherwise through
# tools/delay-relay on the loopback, saying so. The VFO box right after the start (both lines as the rig holds
# them), changes at the rig reaching the screen, V and V again and the memory scan on and off
# leaving each line of the box with its own VFO's values; then ts940sim sends its answers in
# pieces as well. Throughout, read from both line logs: no status reply dropped whose pieces
# came whole. Skipped (status 77) where ser2net or socat is missing.
set -euo pipefail
source "$(dirname "$0")/../../tools/lib/remote-chain.sh"
missing=$(remote_chain_missing)
if [[ -n "$missing" ]]; then
  echo "SKIPPED: $missing missing (tools/install-build-deps --tests installs them)"
  exit 77
fi
source "$(dirname "$0")/lib/tmux_session.sh"

build_dir=${1:?usage: cat940_remote_rig.sh BUILD_DIR}
build_dir="$(cd "$build_dir" && pwd)"
program="$build_dir/cat940"
[[ -x "$program" ]] || { echo "no program at $program"; exit 1; }
source "$(dirname "$0")/lib/ts940sim.sh"
polls="$(dirname "$0")/../../tools/line-log-polls"

e2e_more_on_exit() { remote_chain_stop; }
e2e_more_on_failure() {
  echo "---- cat940's line log (last lines) ----"
  tail -40 "$work/cat940.log" 2>/dev/null || true
  echo "---- ser2net, the link, socat ----"
  cat "$work/ser2net.out" "$work/relay.err" "$work/vde.log" "$work/wirefilter.log" "$work/socat.err" 2>/dev/null || true
}

# The status polling so far, from both logs: fails if a whole reply was dropped.
expect_no_dropped_reply() {
  local figures
  figures=$("$polls" "$work/cat940.log" --rig-log "$work/traffic.log" --values) ||
    fail "the line logs could not be read"
  echo "$figures" | tr '\n' ' '
  echo
  eval "$figures"
  ((queries >= $1)) || fail "only $queries status queries went out, not $1 or more"
  ((rig_replies >= whole)) || fail "more whole replies arrived ($whole) than the rig sent ($rig_replies)"
  ((dropped == 0)) || fail "$dropped whole status replies were dropped (of $in_pieces in pieces)"
}

echo "the virtual rig, far away: 60 +- 30 ms of round trip"
start_ts940sim
remote_chain_start "$work" "$work/rig" 60 30 || fail "the chain did not come up"
if [[ $chain_kind == namespaces ]]; then
  echo "the chain: two network namespaces, vde_switch and wirefilter"
else
  echo "the chain: tools/delay-relay on the loopback (no namespaces: $chain_why)"
fi

start_shell
run_in_shell "$program" --log "$work/cat940.log" "$chain_device"
wait_for_at 25 70 "Vers. 1.3"
tm send-keys -t e2e Space

echo "the VFO box right after the start"
wait_for_at 5 27 " 14.200.00"
wait_for_at 4 25 " VFO-A"
wait_for_at 4 53 "V-B  7.050.00 LS"
wait_for_at 5 53 "V-A 14.200.00 US"

echo "changes at the rig reach the screen"
echo "FA00014210000;" >&3
wait_for_at 5 27 " 14.210.00"
wait_for_at 5 53 "V-A 14.210.00 US"
echo "MD3;" >&3
wait_for_at 9 23 "CW"
wait_for_at 5 53 "V-A 14.210.00 CW"

echo "V and V again: each line of the box keeps its own VFO"
tm send-keys -t e2e V
wait_for_at 4 25 " VFO-B"
wait_for_at 5 27 "  7.050.00"
wait_for_at 4 53 "V-A 14.210.00 CW"
wait_for_at 5 53 "V-B  7.050.00 LS"
tm send-keys -t e2e V
wait_for_at 4 25 " VFO-A"
wait_for_at 4 53 "V-B  7.050.00 LS"
wait_for_at 5 53 "V-A 14.210.00 CW"

echo "the memory scan on and off: the box as the rig holds it"
tm send-keys -t e2e F7
wait_for_at 4 25 "MEMORY BANK 1"
tm send-keys -t e2e F7
wait_for_at 4 25 " VFO-A"
wait_for_at 4 53 "V-B  7.050.00 LS"
wait_for_at 5 53 "V-A 14.210.00 CW"

echo "no whole status reply dropped over the network"
sleep 3
expect_no_dropped_reply 20

echo "ts940sim's answers in pieces as well: 16 characters, 40 ms apart"
echo "pieces 16 40" >&3
sleep 1
echo "FA00014220000;" >&3
wait_for_at 5 27 " 14.220.00"
wait_for_at 5 53 "V-A 14.220.00 CW"
sleep 4
expect_no_dropped_reply 30
((in_pieces > 0)) || fail "no status reply came in pieces: the test did not see what it tests"

echo "Q quits"
tm send-keys -t e2e Q
wait_for_end 0

echo "ok"
