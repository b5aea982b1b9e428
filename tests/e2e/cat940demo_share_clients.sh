#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cat940demo --share --share-vfo with what the station's programs send (tests/e2e/lib/station_clients.sh):
# the demo's simulated transceiver serves the same as cat940 on a rig.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.sh"

build_dir=${1:?usage: cat940demo_share_clients.sh BUILD_DIR}
demo="$(cd "$build_dir" && pwd)/cat940demo"
[[ -x "$demo" ]] || { echo "no program at $demo"; exit 1; }
source "$(dirname "$0")/lib/rigctl.sh"
source "$(dirname "$0")/lib/station_clients.sh"

e2e_on_failure() {
  echo "---- rigctld ----"
  tail -20 "$work/rigctld.out" 2>/dev/null || true
}
e2e_on_exit() { stop_chained_rigctld; }

share_demo "$demo" --share-vfo
wait_for_at 24 1 "Sharing on 127.0.0.1:$port, VFO mode"

station_sequence 3762500 LSB 14140000 USB "V-A  3.762.50 LS"
wait_for_at 5 53 "V-A  3.762.50 US"  # PKTUSB made it USB

echo "ok"
