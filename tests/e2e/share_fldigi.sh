#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's fldigi, unmodified, on the shared rig: cat940 --share on ts940sim at its real 4800-baud
# timing, fldigi under xvfb-run with Hamlib's NET rigctl (model 2) on the panel's port and its
# default Hamlib time-out, its configuration in a HOME of its own. fldigi is driven for a minute
# through its XML-RPC interface as a station's scripts drive it (main.set_frequency, rig.set_mode,
# main.tx, main.rx), reading back main.get_frequency, rig.get_mode and main.get_trx_state: every
# call comes out right, the rig and the panel follow, and no answer of the panel takes longer
# than fldigi's time-out (200 ms), after which fldigi would give up on the command: fldigi talks
# to the panel through a relay of the test's own that times every answer (from the command's
# line end to the answer's first byte). Skipped, with a word, where fldigi or Xvfb is not installed
# (tools/install-build-deps --clients).
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.sh"

build_dir=${1:?usage: share_fldigi.sh BUILD_DIR}
build_dir="$(cd "$build_dir" && pwd)"
for program in fldigi xvfb-run xauth; do
  command -v "$program" >/dev/null ||
    { echo "SKIPPED: $program is not installed (tools/install-build-deps --clients)"; exit 77; }
done
source "$(dirname "$0")/lib/ts940sim.sh"
source "$(dirname "$0")/lib/rigctl.sh"

fldigi_pid=
e2e_more_on_exit() {
  if [[ -n "$fldigi_pid" ]]; then kill -- -"$fldigi_pid" >/dev/null 2>&1 || true; fi
}
e2e_more_on_failure() {
  echo "---- fldigi ----"
  tail -20 "$work/fldigi.out" 2>/dev/null || true
  cat "$work/driver.out" 2>/dev/null || true
}

echo "the virtual rig"
start_ts940sim
share_rig

echo "fldigi on Hamlib's NET rigctl"
home="$work/fldigi-home"
xmlrpc_port=$(free_port) || fail "no free port for fldigi's XML-RPC"
relay_port=$(free_port) || fail "no free port for the relay"
mkdir -p "$home/.fldigi"
# Hamlib on, rig model 2 at the panel's port, PTT by CAT; fldigi's other rig interfaces off.
cat >"$home/.fldigi/fldigi_def.xml" <<EOF
<FLDIGI_DEFS>
<MYCALL>N0CALL</MYCALL>
<CHKUSEHAMLIBIS>1</CHKUSEHAMLIBIS>
<HAMRIGMODEL>2</HAMRIGMODEL>
<HAMRIGNAME></HAMRIGNAME>
<HAMRIGDEVICE>127.0.0.1:$relay_port</HAMRIGDEVICE>
<HAMLIBCMDPTT>1</HAMLIBCMDPTT>
<CHKUSERIGCATIS>0</CHKUSERIGCATIS>
<CHKUSEXMLRPCIS>0</CHKUSEXMLRPCIS>
</FLDIGI_DEFS>
EOF

cat >"$work/driver.py" <<'PY'
import socket
import sys
import threading
import time
import xmlrpc.client

xmlrpc_port, relay_port, panel_port, traffic, ready = sys.argv[1:6]
fldigi = xmlrpc.client.ServerProxy(f"http://127.0.0.1:{xmlrpc_port}/RPC2")
TIME_OUT_S = 0.2  # fldigi's Hamlib time-out, its default
latencies = []


def relay():
    """Passes fldigi's connections on to the panel, timing each answer."""
    listener = socket.create_server(("127.0.0.1", int(relay_port)))
    open(ready, "w").close()
    while True:
        client, _ = listener.accept()
        panel = socket.create_connection(("127.0.0.1", int(panel_port)))
        asked = []  # the command waiting for its answer, and when it was sent

        def upstream(client=client, panel=panel, asked=asked):
            while data := client.recv(4096):
                if data.endswith(b"\n") and not asked:
                    asked.append((time.monotonic(), data.decode(errors="replace").strip()))
                panel.sendall(data)
            panel.shutdown(socket.SHUT_WR)

        def downstream(client=client, panel=panel, asked=asked):
            while data := panel.recv(4096):
                if asked:
                    sent, command = asked.pop()
                    latencies.append((time.monotonic() - sent, command))
                client.sendall(data)
            client.close()

        threading.Thread(target=upstream, daemon=True).start()
        threading.Thread(target=downstream, daemon=True).start()


threading.Thread(target=relay, daemon=True).start()


def until(what, condition, seconds=5.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            if condition():
                return
        except (OSError, xmlrpc.client.Error):
            pass  # fldigi still starting
        time.sleep(0.05)
    sys.exit(f"never: {what}")


until("fldigi answers on XML-RPC and reads the rig", lambda: fldigi.main.get_frequency() == 14200000.0, 30)
frequencies = [7074000, 14074000, 3573000, 21074000, 10136000, 18100000]
modes = ["USB", "LSB", "CW", "USB"]
calls = 0
end = time.monotonic() + 60
step = 0
while time.monotonic() < end:
    hz = frequencies[step % len(frequencies)]
    fldigi.main.set_frequency(float(hz))
    until(f"fldigi reads {hz}", lambda: fldigi.main.get_frequency() == float(hz))
    mode = modes[step % len(modes)]
    fldigi.rig.set_mode(mode)
    until(f"fldigi reads {mode}", lambda: fldigi.rig.get_mode() == mode)
    calls += 4
    if step % 3 == 0:
        fldigi.main.tx()
        until("fldigi transmits", lambda: fldigi.main.get_trx_state() == "TX")
        fldigi.main.rx()
        until("fldigi receives", lambda: fldigi.main.get_trx_state() == "RX", 10)
        calls += 4
    with open(traffic, errors="replace") as log:
        # What the computer sent, in one piece: the log may hold a command in pieces.
        sent = "".join(line.split("computer> ", 1)[1].rstrip("\n")
                       for line in log if "computer> " in line)
    if f"FA{hz:011d};" not in sent:
        sys.exit(f"the rig never got FA{hz:011d};")
    step += 1
latencies.sort()
late = [(t, command) for t, command in latencies if t > TIME_OUT_S]
print(f"{step} rounds, {calls} calls; {len(latencies)} answers to fldigi, the slowest "
      f"{latencies[-1][0] * 1000:.0f} ms, median {latencies[len(latencies) // 2][0] * 1000:.0f} ms")
if late:
    for t, command in late[-10:]:
        print(f"{t * 1000:.0f} ms: {command}")
    sys.exit(f"{len(late)} answers took longer than fldigi's time-out")
PY

echo "a minute of XML-RPC calls"
python3 "$work/driver.py" "$xmlrpc_port" "$relay_port" "$port" "$work/traffic.log" "$work/ready" \
  >"$work/driver.out" 2>&1 &
driver_pid=$!
wait_until "the relay never listened" test -e "$work/ready"
setsid env HOME="$home" xvfb-run -a fldigi --xmlrpc-server-port "$xmlrpc_port" \
  >"$work/fldigi.out" 2>&1 &
fldigi_pid=$!
wait "$driver_pid" || fail "the calls did not come out right"
cat "$work/driver.out"
sent=$(computer_sent)
[[ "$sent" == *"TX;"* ]] || fail "fldigi's PTT never reached the rig"
[[ "$sent" == *"RX;"* ]] || fail "fldigi's PTT off never reached the rig"
wait_for_at 11 7 "RCV"

echo "ok"
