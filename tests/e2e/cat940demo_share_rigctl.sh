#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cat940demo sharing its simulated rig: Debian's rigctl (Hamlib model 2, NET rigctl) against
# cat940demo --share on a free loopback port, in tmux at 80x25. The client sets and reads
# frequency, mode, VFO, PTT and the RIT offset, and the panel's screen follows each set; a set
# the panel's key would refuse is rejected.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.sh"

build_dir=${1:?usage: cat940demo_share_rigctl.sh BUILD_DIR}
demo="$(cd "$build_dir" && pwd)/cat940demo"
[[ -x "$demo" ]] || { echo "no program at $demo"; exit 1; }
source "$(dirname "$0")/lib/rigctl.sh"

e2e_on_failure() { show_rigctl_errors; }

share_demo "$demo"

echo "Hamlib reads the rig's description whole"
expect_clean_open

echo "frequency"
expect_client "3762500" f
expect_client "" F 7074000
expect_client "7074000" f
wait_for_at 5 27 "  7.074.00"
wait_for_at 5 53 "V-A  7.074.00 LS"

echo "mode"
expect_client "" M CW 0
expect_client "CW 0" m
wait_for_at 9 23 "CW"
wait_for_at 7 23 "   "
wait_for_at 5 53 "V-A  7.074.00 CW"

echo "VFO"
expect_client "" V VFOB
expect_client "VFOB 14140000 USB 0" v f m
wait_for_at 4 25 " VFO-B"
wait_for_at 5 27 " 14.140.00"
expect_client "" V VFOA
expect_client "VFOA 7074000" v f
wait_for_at 4 25 " VFO-A"
wait_for_at 5 27 "  7.074.00"

echo "PTT; a mode while transmitting is refused, as the M key is"
# One connection: the transmission would be released when a client that keyed it goes. rigctl
# echoes each command of a script before its answer; the mode stays CW.
got=$(printf 'T 1\nt\nM USB 0\nm\nT 0\nt\n' | rigctl -m 2 -r "127.0.0.1:$port" - 2>>"$work/rigctl.err" | tr '\n' ' ')
[[ "$got" == " T 1  t 1  M USB 0  m CW 0  T 0  t 0 " ]] || fail "PTT and a mode while transmitting: '$got'"
wait_for_at 11 7 "RCV"

echo "RIT and its offset"
expect_client "" U RIT 1
expect_client "" J 120
expect_client "1 120" u RIT j
wait_for_at 5 45 " 0.120"
wait_for_at 5 27 "  7.074.12"
expect_client "" J 0
expect_client "0" j
wait_for_at 5 45 " 0.000"

echo "Q quits, and nothing listens any more"
tm send-keys -t e2e Q
wait_for_end 0
if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then fail "port $port still listens"; fi

echo "ok"
