#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cat940 --share on ts940sim, in tmux at 80x25, with Debian's rigctl (Hamlib's NET rigctl) and a
# client that sends what gpredict's Doppler tracking sends each cycle. While the rig transmits a
# client's frequency goes out (the F key stays locked); gpredict's pattern through a
# transmission draws no refusal. With the rig's interface off for 10 seconds, a client started
# once the panel reports it silent waits and is answered from the rig when it is back, within
# Hamlib's 10 s; in a longer outage a get is a time-out after 9 s, before Hamlib's own.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.sh"

build_dir=${1:?usage: cat940_share_outage_and_transmission.sh BUILD_DIR}
build_dir="$(cd "$build_dir" && pwd)"
program="$build_dir/cat940"
[[ -x "$program" ]] || { echo "no program at $program"; exit 1; }
source "$(dirname "$0")/lib/ts940sim.sh"
source "$(dirname "$0")/lib/rigctl.sh"

silent_notice() { screen_text | grep -qF "No answer from the transceiver"; }
wait_for_silence() { wait_until "the panel does not report the rig silent" silent_notice; }

e2e_more_on_failure() {
  show_rigctl_errors
  echo "---- tracker ----"
  cat "$work/tracker.out" 2>/dev/null || true
  echo "---- rigctl script ----"
  cat "$work/script.out" 2>/dev/null || true
}

start_ts940sim
share_rig

echo "a frequency set while the rig transmits goes out; the F key stays locked"
expect_client "14074500 1 0" T 1 F 14074500 f t T 0 t
sent=$(computer_sent)
[[ "$sent" == *'TX;'*'FA00014074500;'*'RX;'* ]] || fail "the rig did not get the frequency while it transmitted: $sent"
rig_state "VFO A" | grep -qF "VFO A 14.074500 MHz" || fail "the rig's VFO A: $(rig_state "VFO A")"
expect_client "" T 1
# (rigctl has ended: its transmission is released at the panel's next pass)
wait_for_at 7 7 "    "
tm send-keys -t e2e '*'
wait_for_at 7 7 "SEND"
tm send-keys -t e2e F
sleep 0.5
screen_text | grep -qF "Which VFO" && fail "the F key asked for a VFO while the rig transmits"
tm send-keys -t e2e '*'
wait_for_at 7 7 "    "

echo "gpredict's duplex and TRX cycles through a transmission: no refusal"
python3 - "$port" >"$work/tracker.out" 2>&1 <<'PY' || fail "the tracker's cycles were refused: $(cat "$work/tracker.out")"
import socket, sys
# gpredict (gtk-rig-ctrl.c) keeps one connection; each cycle of its duplex controller reads the
# downlink (f) and the uplink (i) and sets the uplink ("I %10.0f"), reading it back; its TRX
# controller asks for PTT (t) and sets the frequency ("F %10.0f"). Five failed cycles in a row
# disengage it.
s = socket.create_connection(("127.0.0.1", int(sys.argv[1])), timeout=5)
f = s.makefile("rwb", buffering=0)
def ask(line, lines=1):
    f.write(line.encode() + b"\n")
    got = [f.readline().decode().rstrip("\n") for _ in range(lines)]
    print(repr(line), "->", got)
    return got
assert ask("S 1 VFOB") == ["RPRT 0"]
assert ask("T 1") == ["RPRT 0"]
refused = 0
uplink = 14_075_000
for cycle in range(12):
    uplink += 30  # the Doppler correction
    answers = [ask("t"), ask("f"), ask("i"), ask("I %10.0f" % uplink), ask("i"),
               ask("F %10.0f" % (uplink - 1000)), ask("f")]
    refused += sum(a[0].startswith("RPRT -") for a in answers)
assert ask("T 0") == ["RPRT 0"]
assert ask("S 0 VFOA") == ["RPRT 0"]
print("refused", refused, "uplink", uplink)
sys.exit(1 if refused else 0)
PY
uplink=$(sed -n 's/^refused 0 uplink //p' "$work/tracker.out")
rig_state "VFO A" | grep -qF "VFO B $(awk -v h="$uplink" 'BEGIN {printf "%.6f", int(h / 10) * 10 / 1e6}') MHz" ||
  fail "the rig's VFO B is not at the last uplink $uplink: $(rig_state "VFO A")"

echo "the rig's interface off for 10 seconds: a get waits for it and is answered from it"
echo "off" >&3
off_at=$SECONDS
wait_for_silence
sleep 0.3
( start=$EPOCHREALTIME
  answer=$(client f)
  echo "$answer $(awk -v a="${start/,/.}" -v b="${EPOCHREALTIME/,/.}" 'BEGIN {printf "%.1f", b - a}')" ) >"$work/ride.out" &
ride=$!
sleep $((10 - (SECONDS - off_at)))
echo "FA00014200000;" >&3  # turned at the rig meanwhile
echo "on" >&3
wait "$ride" || fail "rigctl failed during the outage: $(cat "$work/ride.out")"
read -r freq seconds <"$work/ride.out"
echo "answered $freq after $seconds s"
[[ "$freq" == 14200000 ]] || fail "the get during the outage was answered '$freq', not the rig's 14200000"
awk -v s="$seconds" 'BEGIN {exit !(s < 10)}' || fail "the answer took $seconds s, past Hamlib's 10 s"
wait_for_gone "No answer from the transceiver"

echo "a longer outage: a time-out before Hamlib's own, on a connection opened before it"
mkfifo "$work/script"
stdbuf -oL rigctl -m 2 -r "127.0.0.1:$port" - <"$work/script" >"$work/script.out" 2>&1 &
script_client=$!
exec 4>"$work/script"
echo f >&4
wait_until "rigctl's script did not read the frequency" grep -q "^f 14200000$" "$work/script.out"
echo "off" >&3
wait_for_silence
start=$EPOCHREALTIME
echo f >&4
deadline=$((SECONDS + 15))
until grep -q "Communication timed out" "$work/script.out"; do
  ((SECONDS < deadline)) || fail "no time-out within 15 s: $(cat "$work/script.out")"
  sleep 0.05
done
elapsed=$(awk -v a="${start/,/.}" -v b="${EPOCHREALTIME/,/.}" 'BEGIN {printf "%.1f", b - a}')
echo "a time-out after $elapsed s"
awk -v s="$elapsed" 'BEGIN {exit !(s >= 8.5 && s < 10)}' ||
  fail "the time-out came after $elapsed s, not the panel's 9 s before Hamlib's 10 s"
echo "on" >&3
wait_for_gone "No answer from the transceiver"
start=$EPOCHREALTIME
echo f >&4
deadline=$((SECONDS + 30))
until (($(grep -c '^f 14200000$' "$work/script.out") >= 2)); do
  ((SECONDS < deadline)) || fail "the frequency was not read again after the outage"
  sleep 0.05
done
echo "read again after $(awk -v a="${start/,/.}" -v b="${EPOCHREALTIME/,/.}" 'BEGIN {printf "%.1f", b - a}') s"
exec 4>&-
wait "$script_client" || true

echo "Q quits"
tm send-keys -t e2e Q
wait_for_end 0

echo "ok"
