#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cat940 --share --share-vfo against ts940sim, with what the station's programs send (tests/e2e/lib/
# station_clients.sh): CQRLOG's and Log4OM's own lines, Hamlib's Python bindings on both VFOs
# and split, and a chained rigctld -m 2 --vfo in front of the panel. The rig's line shows that
# VFO B is tuned by FB without switching VFOs; the panel's VFO box follows.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.sh"

build_dir=${1:?usage: cat940_share_clients.sh BUILD_DIR}
build_dir="$(cd "$build_dir" && pwd)"
[[ -x "$build_dir/cat940" ]] || { echo "no program at $build_dir/cat940"; exit 1; }
source "$(dirname "$0")/lib/ts940sim.sh"
source "$(dirname "$0")/lib/rigctl.sh"
source "$(dirname "$0")/lib/station_clients.sh"

e2e_more_on_failure() {
  echo "---- rigctld ----"
  tail -20 "$work/rigctld.out" 2>/dev/null || true
}
e2e_more_on_exit() { stop_chained_rigctld; }

echo "the virtual rig"
start_ts940sim
share_rig --share-vfo
wait_for_at 24 1 "Sharing on 127.0.0.1:$port, VFO mode"
# The start-up synchronisation has switched to VFO B and back; nothing after it may.
traffic_before=$(wc -l <"$work/traffic.log")

station_sequence 14200000 USB 7050000 LSB "V-A 14.200.00 US"

echo "the rig's line: VFO B by FB, never by switching to it"
for command in FB00007060000 FB00007074000 SP1 SP0 MD2; do
  [[ "$(computer_sent)" == *"$command;"* ]] || fail "$command; never went to the rig"
done
[[ "$(computer_sent_since "$((traffic_before + 1))")" == *FN* ]] &&
  fail "the panel switched VFOs to reach VFO B"

echo "ok"
