#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cat940 sharing the rig: Debian's rigctl (Hamlib model 2, NET rigctl) against cat940 --share on
# a free loopback port, against ts940sim on a pseudo-terminal, in tmux at 80x25. The client sets
# and reads frequency, mode, VFO, PTT and the offset (one is killed amid its offset set); the
# answers, the panel's screen and the line traffic follow. A second program asking for the same
# port is told it is in use, before any title.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.sh"

build_dir=${1:?usage: cat940_share_rigctl.sh BUILD_DIR}
build_dir="$(cd "$build_dir" && pwd)"
program="$build_dir/cat940"
demo="$build_dir/cat940demo"
for binary in "$program" "$demo"; do
  [[ -x "$binary" ]] || { echo "no program at $binary"; exit 1; }
done
source "$(dirname "$0")/lib/ts940sim.sh"
source "$(dirname "$0")/lib/rigctl.sh"

e2e_more_on_failure() { show_rigctl_errors; }

echo "the virtual rig"
start_ts940sim

share_rig

echo "Hamlib reads the rig's description whole"
expect_clean_open

echo "another program cannot have the same port"
set +e
"$demo" --share "$port" </dev/null >"$work/second.out" 2>&1
status=$?
set -e
[[ $status == 1 ]] || fail "a second program on port $port ended with $status: $(cat "$work/second.out")"
grep -qF "cannot share the rig on 127.0.0.1:$port: another program uses that port already" "$work/second.out" ||
  fail "the second program said: $(cat "$work/second.out")"

echo "frequency"
expect_client "" F 7074000
expect_client "7074000" f
wait_for_at 5 27 "  7.074.00"
wait_for_at 5 53 "V-A  7.074.00 US"

echo "mode"
expect_client "" M CW 0
expect_client "CW 0" m
wait_for_at 9 23 "CW"
wait_for_at 8 23 "   "

echo "VFO"
expect_client "" V VFOB
expect_client "VFOB 7050000" v f
wait_for_at 4 25 " VFO-B"
wait_for_at 5 27 "  7.050.00"
expect_client "" V VFOA
expect_client "VFOA" v
wait_for_at 4 25 " VFO-A"

echo "PTT, within one connection"
expect_client "1 0" T 1 t T 0 t
wait_for_at 11 7 "RCV"

echo "a client that keys and goes has the transmission released"
expect_client "1" T 1 t
wait_for_at 11 7 "RCV"
wait_for_at 16 3 "A network client that keyed the transmitter has gone: transmission released."

echo "a script on rigctl's standard input, and a client that half-closes"
got=$(printf 'F 7074000\nf\nm\n' | rigctl -m 2 -r "127.0.0.1:$port" - 2>>"$work/rigctl.err" | tr '\n' ' ')
# (rigctl echoes each command of a script before its answer)
[[ "$got" == " F 7074000  f 7074000  m CW 0 " ]] || fail "rigctl's script answered '$got'"
got=$(python3 - "$port" <<'PY'
import socket, sys
with socket.create_connection(("127.0.0.1", int(sys.argv[1])), timeout=10) as s:
    s.sendall(b"F 7074000\nf\n")
    s.shutdown(socket.SHUT_WR)
    got = b""
    while chunk := s.recv(4096):
        got += chunk
print(got.decode().replace("\n", " "))
PY
)
[[ "$got" == "RPRT 0 7074000 " ]] || fail "a half-closed client got '$got'"

echo "a client killed amid its offset set: the steps go on to its end, and row 16 says so"
# J 4000 from 0 takes about 8 seconds at 4800 baud.
(timeout -s KILL 2.5 rigctl -m 2 -r "127.0.0.1:$port" J 4000 >/dev/null 2>&1 || true) 2>/dev/null
wait_for_at 16 11 "A network client has gone: its offset set goes on to 4.000."
row5=$(screen_text | sed -n 5p)
[[ "${row5:44:6}" != " 4.000" ]] || fail "the set was over when told"
wait_for_at 5 45 " 4.000"
expect_client "4000" j

echo "the commands the rig got"
sent=$(computer_sent)
for command in 'FA00007074000;\r' 'MD3;\r' 'FN1;\r' 'FN0;\r' 'TX;\r' 'RX;\r'; do
  [[ "$sent" == *"$command"* ]] || fail "the rig never got $command"
done
echo "state" >&3
deadline=$((SECONDS + 10))
until grep -qF "VFO A 7.074000 MHz CW" "$work/sim.out"; do
  ((SECONDS < deadline)) || fail "ts940sim's state: $(cat "$work/sim.out")"
  sleep 0.1
done

echo "Q quits, and nothing listens any more"
tm send-keys -t e2e Q
wait_for_end 0
if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then fail "port $port still listens"; fi

echo "ok"
