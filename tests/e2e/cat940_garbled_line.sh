#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A garbled line, in a real terminal in tmux against ts940sim: while every reply comes with a
# digit of its frequency damaged, the panel shows none of them and keeps the last whole reply,
# even when the dial moves; once the line is clean again it follows the rig.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.sh"

build_dir=${1:?usage: cat940_garbled_line.sh BUILD_DIR}
build_dir="$(cd "$build_dir" && pwd)"
[[ -x "$build_dir/cat940" ]] || { echo "no program at $build_dir/cat940"; exit 1; }
source "$(dirname "$0")/lib/ts940sim.sh"

start_ts940sim
open_panel
# The offset is shown from the first status the main loop decodes: the start-up is over, and
# the VFO box follows each new frequency from then on.
wait_for_at 5 45 " 0.000"

echo "garbled replies are not shown"
echo "garble 19" >&3
echo "FA00007050000;" >&3
# The 1 MHz digit of 7 050.00 kHz with a bit dropped: "7" is sent as "'".
garbled="IF0000'050000"
wait_until "ts940sim sent no garbled reply" grep -qF "rig> LK0;HD0;MS0;$garbled" "$work/traffic.log"
count() { grep -cF "rig> LK0;HD0;MS0;$garbled" "$work/traffic.log" || true; }
first=$(count)
three_more() { (( $(count) >= first + 3 )); }
wait_until "no more garbled replies" three_more
# Still the last whole reply, in the frequency field and on VFO A's line of the VFO box.
wait_for_at 5 27 " 14.200.00"
wait_for_at 5 53 "V-A 14.200.00 US"

echo "a clean line again"
echo "garble off" >&3
wait_for_at 5 27 "  7.050.00"
wait_for_at 5 53 "V-A  7.050.00 US"

tm send-keys -t e2e Q
wait_for_end 0
echo "ok"
